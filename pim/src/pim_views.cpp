#include "pim_views.h"

#include <algorithm>
#include <cstdio>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

std::string Format(const char *format, auto... args) {
    // snprintf returns the untruncated length, so the min cuts the string to the 63 bytes the
    // buffer holds; a negative result yields an empty string.
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    return std::string(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

// "category:text" or "text" when the category is empty.
std::string CategoryAndText(const PimScheduleRecord &r) {
    std::string out(FieldText(r.category));
    if (!out.empty()) out += ':';
    out.append(FieldText(r.text));
    return out;
}

// "09:05", or "--:--" for a record without a time of day (which still sorts
// before every time, as "00:-1" would have).
std::string TimeText(int32_t time) {
    if (time < 0) return "--:--";
    return Format("%02d:%02d", TimeHour(time), TimeMinute(time));
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    // Stepping by CharLength keeps trail bytes that fall in 'A'-'Z' from being lowered.
    for (size_t i = 0; i < out.size(); i += CharLength(out, i))
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    return out;
}

}  // namespace

void ReplacePositive(CalendarDate &date, int year, int month, int day) {
    if (year > 0) date.year = year;
    if (month > 0) date.month = month;
    if (day > 0) date.day = day;
}

void ClampDate(CalendarDate &date) {
    date.year = std::clamp(date.year, kCalendarFirstYear, kCalendarLastYear);
    date.month = std::clamp(date.month, 1, 12);
    // The day is clamped with the year and month already clamped, so 2001-02-31 becomes
    // 2001-02-28.
    date.day = std::clamp(date.day, 1, DaysInMonth(date.year, date.month));
}

void MoveDays(CalendarDate &date, int days) {
    ClampDate(date);
    CalendarDate d = date;
    d.day += days;
    // Each borrow adds the length of the month stepped back into: 2000-03-01 minus one day gives
    // day 0, then February 2000, and day 0 + 29 = 29.
    while (d.day < 1) {
        // The walk stops at 1900-01-01 instead of leaving the calendar's years.
        if (d.year == kCalendarFirstYear && d.month == 1) {
            d.day = 1;
            break;
        }
        if (--d.month < 1) {
            d.month = 12;
            --d.year;
        }
        d.day += DaysInMonth(d.year, d.month);
    }
    while (d.day > DaysInMonth(d.year, d.month)) {
        // Past the last month of the calendar, the day is pinned to 31 December 2100.
        if (d.year == kCalendarLastYear && d.month == 12) {
            d.day = 31;
            break;
        }
        d.day -= DaysInMonth(d.year, d.month);
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    date = d;
}

void MoveMonths(CalendarDate &date, int months) {
    ClampDate(date);
    // Months become one index, year * 12 + month - 1, which is clamped and then split. For 2000-11
    // plus 3 months, 24010 + 3 = 24013 gives year 2001, month 2; the ClampDate below then fits the
    // day.
    const int index = std::clamp(date.year * 12 + (date.month - 1) + months, kCalendarFirstYear * 12,
                                 kCalendarLastYear * 12 + 11);
    date.year = index / 12;
    date.month = index % 12 + 1;
    ClampDate(date);
}

GridCell CellOfDay(int year, int month, int day) {
    // With the first on a Wednesday (3), day 10 falls in cell 12, so row 1, column 5.
    const int cell = day + DayOfWeek(year, month, 1) - 1;
    return {cell / 7, cell % 7};
}

int DayAtPoint(int year, int month, int x, int y) {
    if (x < 0 || y < 0) return 0;
    const int column = x / kGridCellWidth, row = y / kGridCellHeight;
    if (column > 6 || row > 5) return 0;
    const int cx = x - column * kGridCellWidth, cy = y - row * kGridCellHeight;
    // Clicks in the gaps between day pictures hit no day.
    if (cx < 2 || cx >= 38 || cy < 3 || cy >= 29) return 0;
    // The inverse of CellOfDay; cells before the first or after the month's end give 0.
    const int day = row * 7 + column - DayOfWeek(year, month, 1) + 1;
    return day >= 1 && day <= DaysInMonth(year, month) ? day : 0;
}

BarPiece BarPieceFor(bool previous, bool current, bool next) {
    if (!current) return BarPiece::kNone;
    if (previous == next) return BarPiece::kMiddle;
    return previous ? BarPiece::kEnd : BarPiece::kStart;
}

BarPiece MonthMarks::Piece(int day, int row) const {
    if (day < 1 || day > days) return BarPiece::kNone;
    // terms[d] belongs to day d, so its neighbours include the edge entries 0 and days + 1. A row
    // is present when more than row terms run through the day.
    return BarPieceFor(terms[day - 1] > row, terms[day] > row, terms[day + 1] > row);
}

MonthMarks BuildMonthMarks(const PimStore &store, int year, int month) {
    MonthMarks m;
    m.year = year;
    m.month = month;
    m.days = DaysInMonth(year, month);
    m.first_weekday = DayOfWeek(year, month, 1);
    const int32_t first = PackDate(year, month, 1), last = PackDate(year, month, m.days);
    // The neighbour days across the month's edges.
    const int32_t before = month == 1 ? PackDate(year - 1, 12, 31) : PackDate(year, month - 1, DaysInMonth(year, month - 1));
    const int32_t after = month == 12 ? PackDate(year + 1, 1, 1) : PackDate(year, month + 1, 1);
    for (int slot = 0; slot < store.ScheduleSlotsUsed(); ++slot) {
        const PimScheduleRecord *r = store.Schedule(slot);
        if (!r) continue;
        // A record with no end date marks only the day it starts on, and only within this month.
        if (r->end == 0) {
            if (r->start >= first && r->start <= last) m.timed[DateDay(r->start)] = true;
            continue;
        }
        // Terms that miss the month and both neighbour days are skipped.
        if (r->end < before || r->start > after) continue;
        auto count = [&](int index, int32_t day) {
            // The counts stop at kBarRows, so no more than three bars are ever counted for a day.
            if (r->start <= day && day <= r->end && m.terms[index] < kBarRows) ++m.terms[index];
        };
        count(0, before);
        count(m.days + 1, after);
        // The month's own days: packed dates of one month are consecutive.
        const int from = std::max(first, r->start) - first + 1, to = std::min(last, r->end) - first + 1;
        for (int d = from; d <= to; ++d)
            if (m.terms[d] < kBarRows) ++m.terms[d];
    }
    return m;
}

SpinStep StepSpin(int value, int delta, SpinRange range, bool carry_can_move) {
    const long next = static_cast<long>(value) + delta;
    // One carry step is taken however far the value overshoots. Day 31 of a 31-day range plus 1
    // gives {1, +1}; day 1 minus 1 gives {Wrap(), -1}.
    if (next > range.max) return carry_can_move ? SpinStep{range.min, 1} : SpinStep{range.max, 0};
    if (next < range.min) return carry_can_move ? SpinStep{range.Wrap(), -1} : SpinStep{range.min, 0};
    return {static_cast<int>(next), 0};
}

// std::max keeps clamp's lower bound from exceeding its upper bound, so an empty range yields min.
int ClampToRange(int value, SpinRange range) { return std::clamp(value, range.min, std::max(range.min, range.max)); }

SpinRange DaySpinRange(int year, int month) {
    const int previous = month == 1 ? DaysInMonth(year - 1, 12) : DaysInMonth(year, month - 1);
    return {1, DaysInMonth(year, month), previous};
}

void DayLists::Rebuild(const PimStore &store, const CalendarDate &date) {
    // The selection is read before the lists are cleared, because SelectedSlot indexes them.
    bool was_timed = false;
    const int selected = SelectedSlot(&was_timed);
    timed_.clear();
    terms_.clear();
    const int32_t d = PackDate(date.year, date.month, date.day);
    std::vector<std::pair<int32_t, ListLine>> terms;
    for (int slot = 0; slot < store.ScheduleSlotsUsed(); ++slot) {
        const PimScheduleRecord *r = store.Schedule(slot);
        if (!r) continue;
        if (r->start == d && r->end == 0) {
            timed_.push_back({TimeText(r->time) + "\t" + CategoryAndText(*r), slot});
        } else if (r->end != 0 && r->start <= d && d <= r->end) {
            std::string text = Format("%d/%d/%d-%d/%d/%d\t", DateYear(r->start), DateMonth(r->start),
                                      DateDay(r->start), DateYear(r->end), DateMonth(r->end), DateDay(r->end)) +
                               CategoryAndText(*r);
            terms.push_back({r->start, {std::move(text), slot}});
        }
    }
    // '-' sorts before digits, so "--:--" lines come first; the stable sort keeps slot order among
    // equal texts.
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const ListLine &a, const ListLine &b) { return a.text < b.text; });
    std::stable_sort(terms.begin(), terms.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &t : terms) terms_.push_back(std::move(t.second));
    sel_timed_ = sel_terms_ = -1;
    if (selected < 0) return;
    // The slot is looked for only in the list it was selected from; when it is gone, both
    // selections stay -1.
    const auto &list = was_timed ? timed_ : terms_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].slot == selected) (was_timed ? sel_timed_ : sel_terms_) = static_cast<int>(i);
}

void DayLists::SelectTimedRow(int row) {
    sel_timed_ = row >= 0 && row < static_cast<int>(timed_.size()) ? row : -1;
    sel_terms_ = -1;
}

void DayLists::SelectTermRow(int row) {
    sel_terms_ = row >= 0 && row < static_cast<int>(terms_.size()) ? row : -1;
    sel_timed_ = -1;
}

bool DayLists::SelectSlot(int slot) {
    for (size_t i = 0; i < timed_.size(); ++i) {
        if (timed_[i].slot == slot) {
            SelectTimedRow(static_cast<int>(i));
            return true;
        }
    }
    for (size_t i = 0; i < terms_.size(); ++i) {
        if (terms_[i].slot == slot) {
            SelectTermRow(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

int DayLists::SelectedSlot(bool *in_timed) const {
    if (in_timed) *in_timed = sel_timed_ >= 0;
    // Rows are kept in range by SelectTimedRow, SelectTermRow and Rebuild.
    if (sel_timed_ >= 0) return timed_[sel_timed_].slot;
    if (sel_terms_ >= 0) return terms_[sel_terms_].slot;
    return -1;
}

ToDoUrgency UrgencyOf(const ToDoLine &line, int32_t today) {
    // Being finished outranks any due date.
    if (line.finished) return ToDoUrgency::kFinished;
    if (line.due == today) return ToDoUrgency::kToday;
    return line.due < today ? ToDoUrgency::kOverdue : ToDoUrgency::kLater;
}

void ToDoList::Rebuild(const PimStore &store) {
    lines_.clear();
    for (int slot = 0; slot < store.ToDoSlotsUsed(); ++slot) {
        const PimToDoRecord *r = store.ToDo(slot);
        if (!r) continue;
        ToDoLine line;
        line.text = Format("%d/%d/%d\t", DateYear(r->due), DateMonth(r->due), DateDay(r->due)) +
                    std::string(FieldText(r->text));
        line.slot = slot;
        line.due = r->due;
        line.finished = r->finished != 0;
        lines_.push_back(std::move(line));
    }
    std::stable_sort(lines_.begin(), lines_.end(), [](const ToDoLine &a, const ToDoLine &b) { return a.due < b.due; });
    // The stored slot survives the re-sort; it is dropped only when that slot no longer holds a
    // to-do.
    if (selected_slot_ >= 0 && !store.ToDo(selected_slot_)) selected_slot_ = -1;
}

// The row is found by slot, because rows shift each time Rebuild sorts.
int ToDoList::SelectedRow() const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].slot == selected_slot_) return static_cast<int>(i);
    return -1;
}

void ToDoList::SelectRow(int row) {
    selected_slot_ = row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[row].slot : -1;
}

std::string LaunchLabel(const PimLaunchItem &item) {
    std::string name(FieldText(item.name));
    if (!item.show_file) return name;
    const std::string_view path = FieldText(item.path);
    size_t start = 0;
    // Walking by character keeps a trail byte equal to a backslash from being taken for a
    // separator.
    for (size_t i = 0; i < path.size(); i += CharLength(path, i))
        if (path[i] == '/' || path[i] == '\\') start = i + 1;
    const std::string file = LowerAscii(path.substr(start));
    return name + " (" + file + ")";
}


std::vector<std::string> CardViewLines(const PimAddressCard &c) {
    // The labelled fields in the order the card shows them.
    struct Labelled {
        const char *utf8_label;
        std::string_view (*value)(const PimAddressCard &);
    };
// Each entry's captureless lambda converts to the function pointer in Labelled.
#define PIM_FIELD(label, field) {label, [](const PimAddressCard &card) { return FieldText(card.field); }}
    static const Labelled kFields[] = {
        PIM_FIELD("性別", sex),
        PIM_FIELD("郵遞區號", postal_code),
        PIM_FIELD("地址", address),
        PIM_FIELD("電話", phone),
        PIM_FIELD("FAX", fax),
        PIM_FIELD("行動電話", mobile),
        PIM_FIELD("e-mail", email),
        PIM_FIELD("HomePage", home_page),
        PIM_FIELD("生日", birthday),
        PIM_FIELD("血型", blood_type),
        PIM_FIELD("公司", company),
        PIM_FIELD("單位", department),
        PIM_FIELD("職稱", job_title),
        PIM_FIELD("公司郵遞區號", company_postal_code),
        PIM_FIELD("公司地址", company_address),
        PIM_FIELD("公司TEL", company_phone),
        PIM_FIELD("公司FAX", company_fax),
        PIM_FIELD("公司e-mail", company_email),
        PIM_FIELD("公司HomePage", company_home_page),
    };
#undef PIM_FIELD
    // Converted to Big5 once, on the first call; labels[i] belongs to kFields[i].
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> out;
        for (const Labelled &f : kFields) out.push_back(Big5(f.utf8_label) + "\t");
        return out;
    }();
    std::vector<std::string> lines;
    // The name line is always present, even when both names are empty.
    lines.push_back(" \t" + std::string(FieldText(c.surname)) + " " + std::string(FieldText(c.given_name)));
    if (!FieldText(c.surname_reading).empty() || !FieldText(c.given_name_reading).empty())
        lines.push_back(" \t(" + std::string(FieldText(c.surname_reading)) + " " +
                        std::string(FieldText(c.given_name_reading)) + ")");
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const std::string_view value = kFields[i].value(c);
        if (value.empty()) continue;
        lines.push_back(labels[i] + std::string(value));
    }
    return lines;
}

int SliderThumbX(int position, int minimum, int maximum) {
    if (maximum <= minimum) return 4;
    // Position 5 in 0..10 gives 5 * 230 / 10 + 4 = 119; the thumb spans 4 to 234.
    return static_cast<int>((static_cast<long>(std::clamp(position, minimum, maximum)) - minimum) * 230 /
                            (static_cast<long>(maximum) - minimum)) +
           4;
}

int CardPositionForNumber(int number, int count) {
    if (count <= 0) return -1;
    // Numbers below 1 show the first card, and numbers above count show the last.
    return std::clamp(number, 1, count) - 1;
}

std::vector<ListLine> ScheduleSearchLines(const PimStore &store, std::string_view keyword) {
    std::vector<ListLine> lines;
    if (keyword.empty()) return lines;
    for (int slot = 0; slot < store.ScheduleSlotsUsed(); ++slot) {
        const PimScheduleRecord *r = store.Schedule(slot);
        // Only single-day, non-repeating schedules are searched.
        if (!r || r->end != 0 || r->repeat != PIM_REPEAT_NONE || !ContainsText(FieldText(r->text), keyword)) continue;
        lines.push_back({Format("%d/%d/%d ", DateYear(r->start), DateMonth(r->start), DateDay(r->start)) +
                             TimeText(r->time) + "\t" + std::string(FieldText(r->text)),
                         slot});
    }
    return lines;
}

std::vector<ListLine> AddressSearchLines(const PimStore &store, std::string_view keyword) {
    std::vector<ListLine> lines;
    if (keyword.empty()) return lines;
    for (const PimAddressCard &c : store.SearchCards(keyword, kCardCapacity)) {
        // The number shown is the position plus one, and the line's slot holds the position
        // itself.
        const int position = store.CardPosition(c.id);
        lines.push_back({Format("%d:", position + 1) + std::string(FieldText(c.surname)) + " " +
                             std::string(FieldText(c.given_name)) + "\t" + std::string(FieldText(c.phone)),
                         position});
    }
    return lines;
}

}  // namespace pemi::pim
