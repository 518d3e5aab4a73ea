/*
 * Handles "pim" steps written in the slash form. IsSlashPimStep decides at parse time whether a
 * step belongs here. RunPimCommand parses each sub-command's words, converts texts to Big5 and
 * calls the PIM library's append and finish exports; it returns an empty text on success or a
 * message on failure. Dates are Y/M/D, "-" gives an empty text, and "--:--" gives no time of day.
 * Dump lists through the library's own queries: schedules and terms, anniversaries, cards, the
 * to-dos from GetPimToDoList, and the launcher count, as pim-* transcript lines.
 */
#include "ui/automation_pim_windows.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "PemiPim.h"
#include "pemi/big5.h"
#include "pemi/transcript.h"
#include "ui/automation_util.h"

namespace pemi {
namespace {

// The words after the first `skip` ones of `rest` (a text may hold spaces).
std::string Tail(const std::string &rest, size_t skip) {
    // rest here begins with the sub-command, so skip counts it: Tail(rest, 4) of "schedule D T C
    // some text" is "some text".
    size_t at = 0;
    for (size_t i = 0; i < skip; ++i) {
        at = rest.find_first_not_of(" \t", at);
        at = rest.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = rest.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::string() : rest.substr(at);
}

// Y/M/D with any number of digits, such as 1/2/3; the ranges are not checked here.
bool Date(const std::string &s, int *y, int *m, int *d) { return std::sscanf(s.c_str(), "%d/%d/%d", y, m, d) == 3; }

// "H:MM", or "--:--" for no time of day (minute -1).
bool Time(const std::string &s, int *h, int *m) {
    // minute -1 marks no time of day, and TimeText turns it back into --:--.
    if (s == "--:--") {
        *h = 0;
        *m = -1;
        return true;
    }
    return std::sscanf(s.c_str(), "%d:%d", h, m) == 2;
}

// UTF-8 from the script to Big5; "-" is the empty text.
bool Big5Text(const std::string &utf8, std::string *out) {
    // Any word other than "-" goes through Utf8ToBig5, which returns false when Big5 cannot hold
    // it.
    if (utf8 == "-") {
        out->clear();
        return true;
    }
    return Utf8ToBig5(utf8, out);
}

template <size_t N>
void Put(char (&field)[N], const std::string &big5) {
    // snprintf copies at most N-1 bytes and always ends the field with a terminator, so a longer
    // text is cut.
    std::snprintf(field, N, "%s", big5.c_str());
}

struct CardField {
    const char *name;
    // Each entry reaches its member through a captureless lambda turned into a plain function
    // pointer, not by offset.
    char *(*field)(PimAddressCard &);
    size_t size;
};
#define PEMI_CARD_FIELD(name, member) \
    {name, [](PimAddressCard &c) -> char * { return c.member; }, sizeof(PimAddressCard::member)}
// The names reading, home and spare, and every name with '_', are what IsSlashPimStep uses to
// claim a card step for this form.
const CardField kCardFields[] = {
    PEMI_CARD_FIELD("surname", surname), PEMI_CARD_FIELD("given", given_name),
    PEMI_CARD_FIELD("reading", surname_reading), PEMI_CARD_FIELD("given_reading", given_name_reading),
    PEMI_CARD_FIELD("postal", postal_code), PEMI_CARD_FIELD("phone", phone), PEMI_CARD_FIELD("fax", fax),
    PEMI_CARD_FIELD("mobile", mobile), PEMI_CARD_FIELD("address", address), PEMI_CARD_FIELD("email", email),
    PEMI_CARD_FIELD("home", home_page), PEMI_CARD_FIELD("spare", spare), PEMI_CARD_FIELD("birthday", birthday),
    PEMI_CARD_FIELD("blood", blood_type), PEMI_CARD_FIELD("sex", sex), PEMI_CARD_FIELD("company", company),
    PEMI_CARD_FIELD("department", department), PEMI_CARD_FIELD("title", job_title),
    PEMI_CARD_FIELD("company_postal", company_postal_code), PEMI_CARD_FIELD("company_address", company_address),
    PEMI_CARD_FIELD("company_phone", company_phone), PEMI_CARD_FIELD("company_fax", company_fax),
    PEMI_CARD_FIELD("company_email", company_email), PEMI_CARD_FIELD("company_home", company_home_page),
};
#undef PEMI_CARD_FIELD

// Indexed by repeat value; Dump also prints "none" for any value outside 0 to 4.
const char *const kRepeatNames[] = {"none", "yearly", "monthly", "weekly", "daily"};

std::string TimeText(int hour, int minute) {
    // A negative minute gives --:--, so the marker that Time reads comes back out unchanged.
    if (minute < 0) return "--:--";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

std::string DateText(int y, int m, int d) {
    // No zero padding, in the same Y/M/D shape that Date reads.
    return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
}

void Dump() {
    // static, so the 1000-element arrays do not sit on the stack.
    static PimScheduleInfo schedules[1000];
    // Asks for every schedule from 1900/1/1 to 2100/12/31, at most 1000 of them.
    const int n = SearchPimScheduleTerm(1900, 1, 1, 2100, 12, 31, schedules, 1000);
    for (int i = 0; i < n; ++i) {
        const PimScheduleInfo &s = schedules[i];
        std::string line = std::to_string(s.slot) + " " + DateText(s.start_year, s.start_month, s.start_day) + " ";
        // A nonzero end year marks a term, printed as "- end" in place of the time.
        if (s.end_year) line += "- " + DateText(s.end_year, s.end_month, s.end_day);
        else line += TimeText(s.hour, s.minute);
        TranscriptBig5("pim-schedule", line + " " + s.category + " | " + s.text);
    }
    // Anniversaries are read one by one by index; an index that GetPimMemori rejects is skipped.
    for (int i = 0; i < GetPimMemoriCount(); ++i) {
        PimScheduleInfo m{};
        if (!GetPimMemori(&m, i)) continue;
        const int kind = m.repeat >= 0 && m.repeat <= 4 ? m.repeat : 0;
        TranscriptBig5("pim-memori", std::to_string(m.slot) + " " + kRepeatNames[kind] + " " +
                                         std::to_string(m.start_month) + "/" + std::to_string(m.start_day) + " " +
                                         TimeText(m.hour, m.minute) + " " + std::to_string(m.notice) + " | " +
                                         m.text);
    }
    static PimAddressCard cards[1000];
    const int count = SearchPimAddress("", cards, 1000);
    for (int i = 0; i < count; ++i) {
        std::string line = std::to_string(cards[i].id);
        for (const CardField &f : kCardFields) {
            const char *value = f.field(cards[i]);
            // Only non-empty members print, as name=value.
            if (*value) line += std::string(" ") + f.name + "=" + value;
        }
        TranscriptBig5("pim-card", line);
    }
    static PimToDoInfo todos[1000];
    const int unfinished = GetPimToDoList(0, 0, 0, todos, 1000);
    for (int i = 0; i < unfinished; ++i) {
        const PimToDoInfo &t = todos[i];
        TranscriptBig5("pim-todo", std::to_string(t.slot) + " " + DateText(t.due_year, t.due_month, t.due_day) + " " +
                                       std::to_string(t.notice) + " | " + t.text);
    }
    // Launchers print as a count only, not one by one.
    Transcript("pim-launch", std::to_string(GetPimLauncharCount()));
}

}  // namespace

bool IsSlashPimStep(const std::vector<std::string> &a) {
    if (a.empty()) return false;
    const std::string &what = a[0];
    if (what == "memori" || what == "launch") return true;
    if ((what == "schedule" || what == "term" || what == "todo") && a.size() > 1)
        return a[1].find('/') != std::string::npos;
    if (what == "finish" && a.size() == 2)
        return !a[1].empty() && a[1].find_first_not_of("0123456789") == std::string::npos;
    if (what == "card") {
        // Fields only this form knows (with underscores, the short names).
        for (size_t i = 1; i < a.size(); ++i) {
            const std::string name = a[i].substr(0, a[i].find('='));
            // A card that uses only names both forms know, such as surname or phone, stays with
            // the other form.
            if (name.find('_') != std::string::npos || name == "reading" || name == "home" || name == "spare")
                return true;
        }
    }
    return false;
}

std::string RunPimCommand(const std::vector<std::string> &a, const std::string &rest) {
    const std::string &what = a[0];
    // Most parse failures return this one message.
    const std::string bad = "pim " + what + ": bad arguments";
    int y, m, d, y2, m2, d2, h, mi, n;
    std::string category, text;
    if (what == "dump") {
        Dump();
        return {};
    }
    if (what == "schedule") {
        // a.size() < 5 is tested first, so a[1] to a[3] are in range; the text comes from Tail, so
        // it may hold spaces.
        if (a.size() < 5 || !Date(a[1], &y, &m, &d) || !Time(a[2], &h, &mi) || !Big5Text(a[3], &category) ||
            !Big5Text(Tail(rest, 4), &text))
            return bad;
        // A zero from the library becomes the refusal message.
        return AppendPimSchedule(y, m, d, h, mi, category.c_str(), text.c_str()) ? "" : "pim schedule refused";
    }
    if (what == "term") {
        if (a.size() < 5 || !Date(a[1], &y, &m, &d) || !Date(a[2], &y2, &m2, &d2) || !Big5Text(a[3], &category) ||
            !Big5Text(Tail(rest, 4), &text))
            return bad;
        return AppendPimTermSchedule(y, m, d, y2, m2, d2, category.c_str(), text.c_str()) ? "" : "pim term refused";
    }
    if (what == "memori") {
        int kind = 0;
        // kind becomes the index of the repeat word in kRepeatNames, 1 to 4; "none" is never
        // matched, so kind 0 means the word was not known.
        for (int k = 1; k <= 4; ++k)
            if (a.size() > 1 && a[1] == kRepeatNames[k]) kind = k;
        // The date is M/D for every kind, the time may be --:--, and NOTICE is the fifth word.
        if (a.size() < 6 || !kind || std::sscanf(a[2].c_str(), "%d/%d", &m, &d) != 2 || !Time(a[3], &h, &mi) ||
            !automation::ToInt(a[4], &n) || !Big5Text(Tail(rest, 5), &text))
            return bad;
        return AppendPimMemori(m, d, h, mi, text.c_str(), kind, n) ? "" : "pim memori refused";
    }
    if (what == "card") {
        PimAddressCard card{};
        for (size_t i = 1; i < a.size(); ++i) {
            const size_t eq = a[i].find('=');
            std::string value;
            // The value may itself hold '='; only the first '=' splits the word.
            if (eq == std::string::npos || !Big5Text(a[i].substr(eq + 1), &value)) return bad;
            const CardField *field = nullptr;
            for (const CardField &f : kCardFields)
                if (a[i].compare(0, eq, f.name) == 0 && std::strlen(f.name) == eq) field = &f;
            if (!field) return "pim card: no field " + a[i].substr(0, eq);
            // Copies at most size-1 bytes and terminates, so a long value is cut to the field.
            std::snprintf(field->field(card), field->size, "%s", value.c_str());
        }
        return AppendPimAddress(&card) ? "" : "pim card refused";
    }
    if (what == "todo") {
        if (a.size() < 4 || !Date(a[1], &y, &m, &d) || !automation::ToInt(a[2], &n) || !Big5Text(Tail(rest, 3), &text))
            return bad;
        return AppendPimToDo(y, m, d, n, text.c_str()) ? "" : "pim todo refused";
    }
    if (what == "finish") {
        // finish takes the slot number itself rather than matching a to-do's text.
        if (a.size() != 2 || !automation::ToInt(a[1], &n)) return bad;
        return FinishPimToDo(n) ? "" : "pim finish refused";
    }
    if (what == "launch") {
        // pim launch SHOW NAME PATH…: SHOW 1 shows the file name after the label.
        PimLaunchItem item{};
        std::string name, path;
        // SHOW goes straight into show_file. The name is one word, and the path is everything
        // after it, so it may hold spaces.
        if (a.size() < 4 || !automation::ToInt(a[1], &item.show_file) || !Big5Text(a[2], &name) ||
            !Big5Text(Tail(rest, 3), &path))
            return bad;
        Put(item.name, name);
        Put(item.path, path);
        return AppendPimLaunchar(&item) ? "" : "pim launch refused";
    }
    return "pim: unknown \"" + what + "\"";
}

}  // namespace pemi
