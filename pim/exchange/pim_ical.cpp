/*
 * Converts between iCalendar text and the store's schedule and to-do records, using libical.
 * Reading first cuts the unfolded lines into top-level components with CutIntoComponents. It then
 * parses the closed VTIMEZONEs into a shared zone table. Each remaining VEVENT or VTODO is parsed
 * on its own and handed to Reader, which uses Clockwork to move times into the computer's local
 * time. Reader fills an ImportBatch with kept records, notes and skipped components. Writing
 * builds one VCALENDAR holding a VEVENT per schedule and a VTODO per to-do, and lists the records
 * it cannot express with a reason.
 */
#include "pim_ical.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

#include "pemi/clock.h"
#include "pim_date.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

// Seconds in a day, used to turn second counts into whole days and into alarm offsets.
constexpr int kDay = 86400;

// Deleter so that a Component owns a libical component tree and frees it on every early return.
struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Deleter for time zones built from the file; the second argument also frees the VTIMEZONE
// component the zone took over.
struct ZoneFree {
    void operator()(icaltimezone *z) const { icaltimezone_free(z, 1); }
};
using Zones = std::map<std::string, std::unique_ptr<icaltimezone, ZoneFree>>;

// Deleter for the strings libical hands back from its *_as_string_r calls, which the caller must
// free.
struct StringFree {
    void operator()(char *s) const { icalmemory_free_buffer(s); }
};

// Bytes are cast to unsigned char before toupper, because a negative char value passed to toupper
// is undefined behaviour.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Turns a null C string from libical into an empty string, so callers can test emptiness instead
// of null.
std::string Text(const char *s) { return s ? s : ""; }

// ---- the file cut into its components ---------------------------------------------

// One component directly inside a VCALENDAR (or standing alone): its kind,
// the line it starts on and its lines, nested components included.
struct Chunk {
    std::string kind;
    int line = 0;
    std::string text;
    // Set only when the matching END line closed this chunk's outermost component; chunks left
    // open are reported as skipped rather than parsed.
    bool closed = false;
};

// "BEGIN:X" / "END:X" -> X in upper case, else empty.
std::string Marker(const std::string &line, std::string_view word) {
    // A line no longer than the marker itself, such as a bare "BEGIN:", yields empty and so counts
    // as an ordinary line; trailing blanks are trimmed, so "begin:vevent " gives "VEVENT".
    if (line.size() <= word.size() || Upper(line.substr(0, word.size())) != word) return {};
    std::string name = Upper(line.substr(word.size()));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    return name;
}

// Splits the lines into top-level chunks, keeping each chunk's text with CRLF endings so libical
// can parse it alone. VCALENDAR wrappers are not chunks, and lines outside any chunk are dropped.
// Components found without a calendar around them are kept as well. *saw_calendar reports whether
// any top-level BEGIN:VCALENDAR appeared.
std::vector<Chunk> CutIntoComponents(const std::vector<LogicalLine> &lines, bool *saw_calendar) {
    std::vector<Chunk> chunks;
    // Stack of the kinds begun and not yet ended; its front is the chunk's own kind.
    std::vector<std::string> open;  // nesting inside the current chunk
    bool in_calendar = false;
    *saw_calendar = false;
    auto append = [&](const std::string &line) {
        chunks.back().text += line;
        chunks.back().text += "\r\n";
    };
    for (const LogicalLine &l : lines) {
        const std::string begin = Marker(l.text, "BEGIN:");
        const std::string end = Marker(l.text, "END:");
        if (!begin.empty()) {
            // Only a VCALENDAR at top level is a wrapper; inside a chunk it is treated like any
            // other nested component.
            if (open.empty() && begin == "VCALENDAR") {
                in_calendar = *saw_calendar = true;
                continue;
            }
            // A second BEGIN of the chunk's own kind means the earlier one was never ended;
            // dropping the stack leaves that chunk unclosed and starts a new one.
            if (!open.empty() && begin == open.front()) open.clear();  // the one before never ended
            if (open.empty()) {
                chunks.push_back({begin, l.number, {}, false});
                open.push_back(begin);
                append(l.text);
                continue;
            }
            open.push_back(begin);
            append(l.text);
        } else if (!end.empty()) {
            if (open.empty()) {
                if (end == "VCALENDAR") in_calendar = false;
                continue;
            }
            // Searches from the innermost component outwards, so an END can also close components
            // whose own END lines are missing.
            const auto it = std::find(open.rbegin(), open.rend(), end);
            if (it == open.rend()) {
                // END:VCALENDAR that matches nothing open abandons the open chunk, which keeps
                // closed false; other unmatched END lines are ignored.
                if (end == "VCALENDAR") {  // the component never ended
                    open.clear();
                    in_calendar = false;
                }
                continue;
            }
            append(l.text);
            // Erases the matched kind and everything opened inside it. Example: with stack VEVENT,
            // VALARM, the line END:VEVENT empties the stack and closes the chunk.
            open.erase(std::prev(it.base()), open.end());
            if (open.empty()) chunks.back().closed = true;
        } else if (!open.empty()) {
            append(l.text);
        }
    }
    (void)in_calendar;
    return chunks;
}

// ---- times -------------------------------------------------------------------------

// A time as the computer's clock shows it (or a date).  Floating times stay
// as they are; times in UTC or a named zone are moved to local time.
struct Local {
    // Zone stays null; timed values are stored already moved to local time or left floating, and
    // date values have is_date set.
    icaltimetype t = icaltime_null_time();  // zone null
    bool valid = false;
    long long Seconds() const { return static_cast<long long>(icaltime_as_timet(t)); }
    // Floor division, so times before 1970 fall on the earlier day. Example: Seconds() of -1 gives
    // -((1 + 86399) / 86400) = -1 rather than 0.
    long long Day() const {
        const long long s = Seconds();
        return s >= 0 ? s / kDay : -((-s + kDay - 1) / kDay);
    }
};

// Turns iCalendar times into Local values. It resolves TZID parameters against the file's zones,
// then against libical's built-in zones. It appends a note when a zone cannot be found.
class Clockwork {
public:
    Clockwork(const Zones &zones, std::vector<std::string> *notes) : zones_(zones), notes_(notes) {}

    Local Of(icaltimetype t, icalproperty *prop) {
        Local l;
        // Returns an invalid Local for null times, years outside 1..9999 and impossible dates such
        // as 30 February.
        if (icaltime_is_null_time(t) || t.year < 1 || t.year > 9999 || !IsRealDate(t.year, t.month, t.day))
            return l;
        l.valid = true;
        // Dates carry no time or zone, so only the year, month and day are copied.
        if (t.is_date) {
            l.t = icaltime_null_date();
            l.t.year = t.year;
            l.t.month = t.month;
            l.t.day = t.day;
            return l;
        }
        const icaltimezone *zone = nullptr;
        if (icaltime_is_utc(t)) {
            zone = icaltimezone_get_utc_timezone();
        } else if (icalparameter *p = prop ? icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER) : nullptr) {
            // Zones defined in the file take precedence. Then libical's built-in zones are tried,
            // first by TZID and then by location name.
            const std::string tzid = Text(icalparameter_get_tzid(p));
            if (auto it = zones_.find(tzid); it != zones_.end()) zone = it->second.get();
            if (!zone) zone = icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str());
            if (!zone) zone = icaltimezone_get_builtin_timezone(tzid.c_str());
            // With no zone found, the wall-clock fields are copied unchanged below, as a floating
            // time would be.
            if (!zone) notes_->push_back("time zone \"" + tzid + "\" unknown: its times are taken as local times");
        }
        l.t = icaltime_null_time();
        if (zone) {
            const time_t when = icaltime_as_timet_with_zone(t, zone);
            // localtime_r converts to the machine's own time zone; seconds are dropped because
            // only hour and minute are copied.
            struct tm tm {};
            localtime_r(&when, &tm);
            l.t.year = tm.tm_year + 1900;
            l.t.month = tm.tm_mon + 1;
            l.t.day = tm.tm_mday;
            l.t.hour = tm.tm_hour;
            l.t.minute = tm.tm_min;
        } else {
            l.t.year = t.year;
            l.t.month = t.month;
            l.t.day = t.day;
            l.t.hour = t.hour;
            l.t.minute = t.minute;
        }
        return l;
    }

    // Reads the first property of `kind`. A missing property or value gives an invalid Local,
    // which callers use to tell "absent" from "present".
    Local Of(icalcomponent *c, icalproperty_kind kind) {
        icalproperty *p = icalcomponent_get_first_property(c, kind);
        if (!p) return {};
        icalvalue *v = icalproperty_get_value(p);
        if (!v) return {};
        return Of(icalvalue_get_datetime(v), p);
    }

private:
    const Zones &zones_;
    std::vector<std::string> *notes_;
};

// The latest advance notice of the component's alarms before `anchor` (the
// start, or the due date of a to-do): whole days between the alarm's day and
// the anchor's day, or minutes when `in_minutes`.  0 without alarms.
int NoticeFromAlarms(icalcomponent *c, const Local &start, const Local &due, const Local &anchor, bool in_minutes,
                     Clockwork &clock) {
    // Starts at 0, so alarms that fire after the anchor never raise the result.
    long long best = 0;
    for (icalcomponent *a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        icalproperty *tp = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!tp) continue;
        const icaltriggertype trigger = icalproperty_get_trigger(tp);
        long long when;
        // An absolute trigger (a date-time) is read like any other time. Otherwise the trigger is
        // a duration relative to the start or the end.
        if (!icaltime_is_null_time(trigger.time)) {
            const Local at = clock.Of(trigger.time, tp);
            if (!at.valid) continue;
            when = at.Seconds();
        } else {
            const icalparameter *rel = icalproperty_get_first_parameter(tp, ICAL_RELATED_PARAMETER);
            const bool to_end = rel && icalparameter_get_related(rel) == ICAL_RELATED_END;
            // RELATED=END refers to the due time. Otherwise the start is used, falling back to the
            // due time for to-dos without a start.
            const Local &base = to_end ? due : (start.valid ? start : due);
            if (!base.valid) continue;
            when = base.Seconds() + icaldurationtype_as_int(trigger.duration);
        }
        // Example in minutes: start 10:00 with trigger -PT1H30M gives when = 08:30 and before =
        // 90. In days: anchor 10 March with an alarm on 9 March at 23:00 gives 1.
        const long long before = in_minutes ? (anchor.Seconds() - when) / 60
                                            : anchor.Day() - (when >= 0 ? when / kDay : -((-when + kDay - 1) / kDay));
        best = std::max(best, before);
    }
    // Capped so that the conversion to int cannot overflow on far-off triggers.
    return static_cast<int>(std::min<long long>(best, 1000000));
}

// A property's X value ("X-PEMI-SPARE").
std::string XValue(icalcomponent *c, std::string_view name) {
    // Names are compared in upper case, so callers must pass the name upper case; the first match
    // wins and absence gives an empty string.
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (Upper(Text(icalproperty_get_x_name(p))) == name) return Text(icalproperty_get_x(p));
    return {};
}

// Joins the X-LIC-ERROR properties libical adds for parts it could not parse, separated by "; ",
// or returns empty when there are none.
std::string Errors(icalcomponent *c) {
    std::string out;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        if (!out.empty()) out += "; ";
        out += Text(icalproperty_get_xlicerror(p));
    }
    return out;
}

// ---- repetitions ---------------------------------------------------------------------

bool NoList(const short *a) { return a[0] == ICAL_RECURRENCE_ARRAY_MAX; }
// libical ends each BY* array with ICAL_RECURRENCE_ARRAY_MAX, so NoList means the part is absent
// and Only means it holds exactly v.
bool Only(const short *a, int v) { return a[0] == v && a[1] == ICAL_RECURRENCE_ARRAY_MAX; }

// The repeat kind and the record's start for a rule Pemi can keep, else 0.
int RepeatKind(const icalrecurrencetype &r, const icaltimetype &first, int *start) {
    // Only plain rules are kept: an interval above 1, or any BYSECOND, BYMINUTE, BYHOUR,
    // BYYEARDAY, BYWEEKNO or BYSETPOS, makes the rule one the store cannot hold.
    if (r.interval > 1) return 0;
    if (!NoList(r.by_second) || !NoList(r.by_minute) || !NoList(r.by_hour) || !NoList(r.by_year_day) ||
        !NoList(r.by_week_no) || !NoList(r.by_set_pos))
        return 0;
    // A BYMONTH part is acceptable for yearly rules only when it names the single month the first
    // occurrence already falls in.
    const bool one_month = NoList(r.by_month) || (r.by_month[1] == ICAL_RECURRENCE_ARRAY_MAX &&
                                                  icalrecurrencetype_month_month(r.by_month[0]) == first.month);
    switch (r.freq) {
        case ICAL_YEARLY_RECURRENCE:
            if (!NoList(r.by_day) || !one_month || !(NoList(r.by_month_day) || Only(r.by_month_day, first.day))) return 0;
            *start = first.month * 100 + first.day;
            // The yearly start packs month and day; 14 February becomes 2 * 100 + 14 = 214.
            return PIM_REPEAT_YEARLY;
        case ICAL_MONTHLY_RECURRENCE:
            if (!NoList(r.by_day) || !NoList(r.by_month) || !(NoList(r.by_month_day) || Only(r.by_month_day, first.day)))
                return 0;
            *start = first.day;
            return PIM_REPEAT_MONTHLY;
        case ICAL_WEEKLY_RECURRENCE:
            if (!NoList(r.by_month) || !NoList(r.by_month_day)) return 0;
            if (NoList(r.by_day)) {
                *start = DayOfWeek(first.year, first.month, first.day);
            } else {
                // Only a single weekday without an ordinal (BYDAY=MO, not 2MO) is kept. libical
                // numbers Sunday as 1, so the result runs from 0 for Sunday to 6 for Saturday.
                if (r.by_day[1] != ICAL_RECURRENCE_ARRAY_MAX || icalrecurrencetype_day_position(r.by_day[0]) != 0) return 0;
                *start = static_cast<int>(icalrecurrencetype_day_day_of_week(r.by_day[0])) - 1;  // 1 = Sunday
            }
            return PIM_REPEAT_WEEKLY;
        case ICAL_DAILY_RECURRENCE:
            if (!NoList(r.by_day) || !NoList(r.by_month) || !NoList(r.by_month_day)) return 0;
            *start = 0;
            return PIM_REPEAT_DAILY;
        default:
            return 0;
    }
}

// The rule as RRULE text, for the import notes.
std::string RuleText(icalrecurrencetype r) {
    std::unique_ptr<char, StringFree> s(icalrecurrencetype_as_string_r(&r));
    return s ? s.get() : "";
}

// ---- reading ---------------------------------------------------------------------------

class Reader {
public:
    Reader(const Zones &zones, ImportBatch *batch) : zones_(zones), batch_(batch) {}

    void Event(icalcomponent *c, int line) {
        ImportedRecord item = Begin(c, line);
        const std::string text = TextOf(c);
        Clockwork clock(zones_, &item.notes);
        FieldFiller fill(&item.notes);
        // Overrides of single occurrences are skipped; the master event with the same UID carries
        // the repetition.
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            return Skip(line, "a changed day of a repeating event (RECURRENCE-ID): the repeating event is imported instead");
        if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) return Skip(line, "cancelled (STATUS:CANCELLED)");
        const Local start = clock.Of(c, ICAL_DTSTART_PROPERTY);
        if (!start.valid) return Skip(line, Why("no start that can be read (DTSTART)", c));
        if (text.empty()) return Skip(line, "no summary or description");

        PimScheduleRecord r{};
        const icaltimetype &s = start.t;
        int repeat = 0, repeat_start = 0;
        if (icalproperty *rp = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(rp);
            // A COUNT=1 rule has one occurrence, so it is imported as a one-off without any note.
            if (rule.count != 1) {
                repeat = RepeatKind(rule, s, &repeat_start);
                if (!repeat) {
                    item.notes.push_back("repeats in a way Pemi cannot keep (" + RuleText(rule) +
                                         "): imported once, on its first day");
                } else if (rule.count > 1 || !icaltime_is_null_time(rule.until)) {
                    item.notes.push_back("the end of its repetition (" + RuleText(rule) +
                                         ") is not kept: anniversaries repeat for ever");
                }
                if (repeat && icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY))
                    item.notes.push_back("the days left out of its repetition (EXDATE) are not kept");
            }
        }
        fill.Fill(r.text, text, "summary", true);
        if (repeat) {
            r.repeat = repeat;
            r.start = repeat_start;
            r.time = s.is_date ? 0 : PackTime(s.hour, s.minute);
            // For an anniversary, the start, the base and the anchor are all the first occurrence.
            // Only daily repeats count notice in minutes, matching the unit EventOf writes back.
            r.notice = NoticeFromAlarms(c, start, start, start, repeat == PIM_REPEAT_DAILY, clock);
            CopyField(r.category, kAnniversaryCategory);
        } else {
            r.start = PackDate(s.year, s.month, s.day);
            if (icalproperty *cp = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY)) {
                const std::string category = Text(icalproperty_get_categories(cp));
                // Only the first of comma-separated categories is kept.
                fill.Fill(r.category, category.substr(0, category.find(',')), "category");
            }
            Local end = clock.Of(c, ICAL_DTEND_PROPERTY);
            if (!end.valid) {
                if (icalproperty *dp = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
                    const int seconds = icaldurationtype_as_int(icalproperty_get_duration(dp));
                    end = start;
                    // DURATION stands in for a missing DTEND. Example: 90000 seconds adds 1 day
                    // and 3600 seconds.
                    icaltime_adjust(&end.t, seconds / kDay, 0, 0, seconds % kDay);
                }
            }
            if (s.is_date) {
                // All day: one day is a date-only schedule, more a term.
                r.time = -1;
                // DTEND of an all-day event is exclusive. DTSTART 1 May with DTEND 3 May gives 2
                // days, so the term is stored as ending on 2 May.
                const long long days = end.valid ? end.Day() - start.Day() : 0;
                if (days > 1 || (days == 1 && !XValue(c, "X-PEMI-TERM").empty())) {
                    icaltime_adjust(&end.t, -1, 0, 0, 0);
                    r.end = PackDate(end.t.year, end.t.month, end.t.day);
                }
            } else {
                // A day or more that reaches into a later day is a term;
                // anything shorter keeps its start time.
                Local last = end;
                // An end at exactly midnight belongs to the day before, so last steps back one
                // day. 1 May 09:00 to 3 May 00:00 gives last = 2 May.
                if (end.valid && end.t.hour == 0 && end.t.minute == 0) icaltime_adjust(&last.t, -1, 0, 0, 0);
                // A term needs both a span of at least a day and a last day after the start day. 1
                // May 22:00 to 2 May 02:00 keeps its start time instead.
                if (end.valid && end.Seconds() - start.Seconds() >= kDay && last.Day() > start.Day()) {
                    r.time = -1;
                    r.end = PackDate(last.t.year, last.t.month, last.t.day);
                    item.notes.push_back("runs over several days: kept as a term schedule, without its times");
                } else {
                    r.time = PackTime(s.hour, s.minute);
                }
            }
        }
        Keep(std::move(item), r, c);
    }

    void ToDo(icalcomponent *c, int line) {
        ImportedRecord item = Begin(c, line);
        const std::string text = TextOf(c);
        Clockwork clock(zones_, &item.notes);
        FieldFiller fill(&item.notes);
        if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) return Skip(line, "cancelled (STATUS:CANCELLED)");
        if (text.empty()) return Skip(line, "no summary or description");
        const Local start = clock.Of(c, ICAL_DTSTART_PROPERTY);
        // A DUE property that is present but cannot be read skips the to-do; only a missing DUE
        // falls back to the start, and then to today.
        Local due = clock.Of(c, ICAL_DUE_PROPERTY);
        if (!due.valid && icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY))
            return Skip(line, Why("a due date that cannot be read (DUE)", c));
        if (!due.valid) due = start;
        if (!due.valid) {
            const LocalTime now = Now();
            due.valid = true;
            due.t = icaltime_null_date();
            due.t.year = now.year;
            due.t.month = now.month;
            due.t.day = now.day;
            item.notes.push_back("no due date: due today");
        }
        PimToDoRecord t{};
        t.due = PackDate(due.t.year, due.t.month, due.t.day);
        const icalproperty *pc = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY);
        // Any one of these counts as done: STATUS:COMPLETED, a COMPLETED time, or PERCENT-COMPLETE
        // of 100 or more.
        t.finished = icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED ||
                     icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY) ||
                     (pc && icalproperty_get_percentcomplete(pc) >= 100);
        Local due_day = due;
        // The anchor is midnight of the due day, so notice counts whole days back from the due
        // date whatever time DUE holds.
        due_day.t.hour = due_day.t.minute = due_day.t.second = 0;
        t.notice = NoticeFromAlarms(c, start, due, due_day, false, clock);
        // atoi gives 0 for a missing or non-numeric value.
        t.spare = std::atoi(XValue(c, "X-PEMI-SPARE").c_str());
        fill.Fill(t.text, text, "summary", true);
        Keep(std::move(item), t, c);
    }

    void Skip(int line, std::string reason) { batch_->skipped.push_back({line, std::move(reason)}); }

private:
    // The text of an event or to-do: its summary, else its description.
    static std::string TextOf(icalcomponent *c) {
        const std::string summary = Text(icalcomponent_get_summary(c));
        return summary.empty() ? Text(icalcomponent_get_description(c)) : summary;
    }

    static ImportedRecord Begin(icalcomponent *c, int line) {
        ImportedRecord item;
        item.line = line;
        const std::string text = TextOf(c);
        // The label is taken before any skip check, so skipped components can still be named.
        item.label = text.empty() ? "(no summary)" : ShortLabel(text);
        return item;
    }

    template <typename Record>
    void Keep(ImportedRecord item, const Record &record, icalcomponent *c) {
        // The record is kept even when libical dropped parts of it; the dropped parts are listed
        // in its notes.
        if (const std::string errors = Errors(c); !errors.empty())
            item.notes.push_back("parts that cannot be read were left out: " + errors);
        item.record = record;
        batch_->records.push_back(std::move(item));
    }

    static std::string Why(const std::string &what, icalcomponent *c) {
        const std::string errors = Errors(c);
        return errors.empty() ? what : what + ": " + errors;
    }

    const Zones &zones_;
    ImportBatch *batch_;
};

// ---- writing -------------------------------------------------------------------------------

icaltimetype MakeDate(int y, int m, int d) {
    icaltimetype t = icaltime_null_date();
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

icaltimetype MakeDateTime(int y, int m, int d, int hour, int minute) {
    icaltimetype t = icaltime_null_time();
    t.year = y;
    t.month = m;
    t.day = d;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// The UID joins the kind, the slot and a 32-bit hash that folds in each byte of the record with
// xor then multiply. An unchanged record therefore gets the same UID on each export.
std::string Uid(const char *kind, int slot, const void *record, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char *>(record)[i]) * 16777619u;
    char buf[64];
    std::snprintf(buf, sizeof buf, "pemi-%s%d-%08x@pemi.local", kind, slot, h);
    return buf;
}

void AddAlarm(icalcomponent *owner, const std::string &text, int seconds_before, bool related_end) {
    icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    // A negative duration places the alarm before its base; zero notice gives an alarm at the base
    // itself.
    trigger.duration = icaldurationtype_from_int(-seconds_before);
    icalproperty *tp = icalproperty_new_trigger(trigger);
    if (related_end) icalproperty_add_parameter(tp, icalparameter_new_related(ICAL_RELATED_END));
    icalcomponent_add_property(alarm, tp);
    icalcomponent_add_component(owner, alarm);
}

void AddX(icalcomponent *c, const char *name, const std::string &value) {
    icalproperty *p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

// The first day in 2000 of an anniversary: its month and day, its day of the
// month in January, its weekday in the first week (2 January 2000 is a
// Sunday), or 1 January for a daily one.  False when the record holds no such
// day.
bool FirstDay(const PimScheduleRecord &r, int *month, int *day) {
    switch (r.repeat) {
        case PIM_REPEAT_YEARLY:
            *month = DateMonth(r.start);
            *day = DateDay(r.start);
            // Checked against 2000, a leap year, so a 29 February anniversary is accepted.
            return IsRealDate(2000, *month, *day);
        case PIM_REPEAT_MONTHLY:
            *month = 1;
            *day = r.start;
            return r.start >= 1 && r.start <= 31;
        case PIM_REPEAT_WEEKLY:
            *month = 1;
            *day = 2 + r.start;
            // Weekday 0 maps to 2 January 2000, a Sunday, matching the numbering RepeatKind
            // produces.
            return r.start >= 0 && r.start <= 6;
        case PIM_REPEAT_DAILY:
            *month = 1;
            *day = 1;
            return true;
        default:
            return false;
    }
}

// A packed time is real only when non-negative with hour at most 23 and minute at most 59.
bool RealTime(int32_t time) { return time >= 0 && TimeHour(time) <= 23 && TimeMinute(time) <= 59; }

std::string Describe(const PimScheduleRecord &r) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", DateYear(r.start), DateMonth(r.start), DateDay(r.start));
    return std::string(buf) + " \"" + ShortLabel(FieldUtf8(r.text)) + "\"";
}

// A schedule as a VEVENT, or null (with the reason) when its dates are none
// a calendar can hold.
icalcomponent *EventOf(const PimScheduleRecord &r, const icaltimetype &stamp, std::string *why) {
    const std::string text = FieldUtf8(r.text);
    icalcomponent *e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // The guard frees the event on each rejection below; release() hands ownership to the caller
    // only on success.
    Component guard(e);
    icalcomponent_add_property(e, icalproperty_new_uid(Uid("s", r.slot, &r, sizeof r).c_str()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
    const int y = DateYear(r.start), m = DateMonth(r.start), d = DateDay(r.start);
    if (r.repeat != PIM_REPEAT_NONE) {
        int fm, fd;
        if (!FirstDay(r, &fm, &fd) || (r.time != 0 && r.time != -1 && !RealTime(r.time))) {
            *why = "an anniversary on no real day or time";
            return nullptr;
        }
        // Daily repeats are always written with a time. Others are written with a date-only start
        // when their time is 0 or -1.
        const bool timed = r.repeat == PIM_REPEAT_DAILY || (r.time != 0 && r.time != -1);
        const int time = r.time < 0 ? 0 : r.time;
        icalcomponent_add_property(e, icalproperty_new_dtstart(timed ? MakeDateTime(2000, fm, fd, TimeHour(time), TimeMinute(time))
                                                                   : MakeDate(2000, fm, fd)));
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        // Indexed by the repeat kind; FirstDay has already rejected any kind outside the four
        // repeating ones.
        static const icalrecurrencetype_frequency kFreq[] = {ICAL_NO_RECURRENCE, ICAL_YEARLY_RECURRENCE,
                                                              ICAL_MONTHLY_RECURRENCE, ICAL_WEEKLY_RECURRENCE,
                                                              ICAL_DAILY_RECURRENCE};
        rule.freq = kFreq[r.repeat];
        icalcomponent_add_property(e, icalproperty_new_rrule(rule));
        const int unit = r.repeat == PIM_REPEAT_DAILY ? 60 : kDay;
        // Notice is in minutes for daily anniversaries and in days otherwise, the same units
        // Reader::Event uses when reading alarms back.
        AddAlarm(e, text, std::max(0, r.notice) * unit, false);
    } else if (!IsRealDate(y, m, d) || y < 1 || y > 9999) {
        *why = "no real date";
        return nullptr;
    } else if (r.end != 0) {
        const int ey = DateYear(r.end), em = DateMonth(r.end), ed = DateDay(r.end);
        if (!IsRealDate(ey, em, ed) || r.end < r.start || ey > 9999) {
            *why = "a term that ends on no real day, or before it starts";
            return nullptr;
        }
        // DTEND is exclusive, so a term ending 2 May is written with DTEND 3 May.
        icaltimetype after = MakeDate(ey, em, ed);
        icaltime_adjust(&after, 1, 0, 0, 0);
        icalcomponent_add_property(e, icalproperty_new_dtstart(MakeDate(y, m, d)));
        icalcomponent_add_property(e, icalproperty_new_dtend(after));
        // A one-day term would read back as a date-only schedule.
        if (r.end == r.start) AddX(e, "X-PEMI-TERM", "1");
    } else if (r.time == -1) {
        // A date-only schedule is one whole day: DTSTART d with DTEND d + 1.
        icaltimetype after = MakeDate(y, m, d);
        icaltime_adjust(&after, 1, 0, 0, 0);
        icalcomponent_add_property(e, icalproperty_new_dtstart(MakeDate(y, m, d)));
        icalcomponent_add_property(e, icalproperty_new_dtend(after));
    } else {
        if (!RealTime(r.time)) {
            *why = "no real time of day";
            return nullptr;
        }
        icalcomponent_add_property(e, icalproperty_new_dtstart(MakeDateTime(y, m, d, TimeHour(r.time), TimeMinute(r.time))));
    }
    icalcomponent_add_property(e, icalproperty_new_summary(text.c_str()));
    if (r.category[0]) icalcomponent_add_property(e, icalproperty_new_categories(FieldUtf8(r.category).c_str()));
    return guard.release();
}

icalcomponent *ToDoOf(const PimToDoRecord &t, const icaltimetype &stamp, std::string *why) {
    const int y = DateYear(t.due), m = DateMonth(t.due), d = DateDay(t.due);
    if (!IsRealDate(y, m, d) || y < 1 || y > 9999) {
        *why = "no real due date";
        return nullptr;
    }
    const std::string text = FieldUtf8(t.text);
    icalcomponent *c = icalcomponent_new(ICAL_VTODO_COMPONENT);
    // Validation happens before the component is created, so no guard is needed here.
    icalcomponent_add_property(c, icalproperty_new_uid(Uid("t", t.slot, &t, sizeof t).c_str()));
    icalcomponent_add_property(c, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(c, icalproperty_new_due(MakeDate(y, m, d)));
    icalcomponent_add_property(c, icalproperty_new_summary(text.c_str()));
    icalcomponent_add_property(c, icalproperty_new_status(t.finished ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    if (t.finished) icalcomponent_add_property(c, icalproperty_new_completed(stamp));
    if (t.spare) AddX(c, "X-PEMI-SPARE", std::to_string(t.spare));
    AddAlarm(c, text, std::max(0, t.notice) * kDay, true);
    return c;
}

}  // namespace

ImportBatch ReadICalendar(std::string_view bytes) {
    // Turns off libical's fatal-error mode, so bad input is reported instead of stopping the
    // program.
    icalerror_set_errors_are_fatal(0);
    ImportBatch batch;
    bool saw_calendar = false;
    const std::vector<Chunk> chunks = CutIntoComponents(UnfoldLines(bytes), &saw_calendar);
    if (!saw_calendar && chunks.empty()) {
        batch.skipped.push_back({1, "not an iCalendar file (no BEGIN:VCALENDAR)"});
        return batch;
    }
    // Time zones first: events may name them before they are defined.
    Zones zones;
    // Only closed VTIMEZONE chunks are used. If two define the same TZID, the later one replaces
    // the earlier one, which is then freed.
    for (const Chunk &ch : chunks) {
        if (ch.kind != "VTIMEZONE" || !ch.closed) continue;
        icalcomponent *tz = icalparser_parse_string(ch.text.c_str());
        if (!tz) continue;
        std::unique_ptr<icaltimezone, ZoneFree> zone(icaltimezone_new());
        // On success the zone takes over tz and frees it with itself. On failure tz is still owned
        // here and freed.
        if (!icaltimezone_set_component(zone.get(), tz)) {
            icalcomponent_free(tz);
            continue;
        }
        const std::string tzid = Text(icaltimezone_get_tzid(zone.get()));
        zones[tzid] = std::move(zone);
    }
    Reader reader(zones, &batch);
    for (const Chunk &ch : chunks) {
        if (ch.kind == "VTIMEZONE") continue;
        if (!ch.closed) {
            reader.Skip(ch.line, "BEGIN:" + ch.kind + " without END:" + ch.kind);
            continue;
        }
        if (ch.kind != "VEVENT" && ch.kind != "VTODO") {
            reader.Skip(ch.line, "a " + ch.kind + " component: Pemi keeps schedules, anniversaries and to-dos");
            continue;
        }
        // Each chunk is parsed alone. The kind check rejects results that are not the expected
        // component, such as a parse of broken text.
        Component c(icalparser_parse_string(ch.text.c_str()));
        if (!c || icalcomponent_isa(c.get()) != (ch.kind == "VEVENT" ? ICAL_VEVENT_COMPONENT : ICAL_VTODO_COMPONENT)) {
            reader.Skip(ch.line, "cannot be read as iCalendar");
            continue;
        }
        if (ch.kind == "VEVENT") reader.Event(c.get(), ch.line);
        else reader.ToDo(c.get(), ch.line);
    }
    // Skips come from both the cutting and the reading pass, so they are sorted by starting line
    // for the report.
    std::sort(batch.skipped.begin(), batch.skipped.end(),
              [](const SkippedRecord &a, const SkippedRecord &b) { return a.line < b.line; });
    return batch;
}

ExportResult WriteICalendar(const PimStore &store) {
    icalerror_set_errors_are_fatal(0);
    ExportResult result;
    Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Corvane//Pemi//ZH-TW"));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
    // One UTC stamp is shared by every component's DTSTAMP and by the COMPLETED time of finished
    // to-dos.
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    // Slots without a record are passed over; records that cannot be written are listed with their
    // reason rather than stopping the export.
    for (int s = 0; s < store.ScheduleSlotsUsed(); ++s) {
        const PimScheduleRecord *r = store.Schedule(s);
        if (!r) continue;
        std::string why;
        if (icalcomponent *e = EventOf(*r, stamp, &why)) {
            icalcomponent_add_component(cal.get(), e);
            ++result.written;
        } else {
            result.left_out.push_back("schedule " + Describe(*r) + ": " + why);
        }
    }
    for (int s = 0; s < store.ToDoSlotsUsed(); ++s) {
        const PimToDoRecord *t = store.ToDo(s);
        if (!t) continue;
        std::string why;
        if (icalcomponent *c = ToDoOf(*t, stamp, &why)) {
            icalcomponent_add_component(cal.get(), c);
            ++result.written;
        } else {
            result.left_out.push_back("to-do \"" + ShortLabel(FieldUtf8(t->text)) + "\": " + why);
        }
    }
    // The serialized calendar is owned by the StringFree pointer and copied into the result before
    // it is freed.
    std::unique_ptr<char, StringFree> text(icalcomponent_as_ical_string_r(cal.get()));
    result.bytes = text ? text.get() : "";
    return result;
}

}  // namespace pemi::pim
