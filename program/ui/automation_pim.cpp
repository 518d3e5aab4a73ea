/*
 * Checks and runs the script's dash-dated "pim" steps. CheckPimStep runs when the script is
 * parsed; it finds the sub-command in kForms and requires that sub-command's least word count.
 * RunPimStep runs later and hands each sub-command to a helper, which converts the script's UTF-8
 * to Big5 and calls the PIM library's exports to add, select, change, delete or finish records.
 * Texts with spaces come from the step's rest through WordsFrom, not from args. kCardFields gives
 * script names to byte ranges of PimAddressCard; AddCard writes through them and Dump reads
 * through them. Dump reads the data file into a pim::PimStore and writes one "record" transcript
 * line per record, closing with "end".
 */
#include "ui/automation_pim.h"

#include <QApplication>
#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "PemiPim.h"
#include "pemi/big5.h"
#include "pemi/paths.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_storage.h"
#include "pim_store.h"
#include "pim_text.h"
#include "ui/automation.h"
#include "ui/automation_util.h"

namespace pemi {
namespace {

// The card fields by the names the scripts use.
struct CardField {
    const char *name;
    // Byte offset of the member inside PimAddressCard and its size, so a field can be written or
    // read through the card's raw bytes.
    size_t offset, size;
};
#define PEMI_CARD_FIELD(n, f) {n, offsetof(PimAddressCard, f), sizeof(PimAddressCard::f)}
// The order here is the order in which Dump prints a card's fields.
const CardField kCardFields[] = {
    PEMI_CARD_FIELD("surname", surname),
    PEMI_CARD_FIELD("given", given_name),
    PEMI_CARD_FIELD("surname-reading", surname_reading),
    PEMI_CARD_FIELD("given-reading", given_name_reading),
    PEMI_CARD_FIELD("postal", postal_code),
    PEMI_CARD_FIELD("phone", phone),
    PEMI_CARD_FIELD("fax", fax),
    PEMI_CARD_FIELD("mobile", mobile),
    PEMI_CARD_FIELD("address", address),
    PEMI_CARD_FIELD("email", email),
    PEMI_CARD_FIELD("homepage", home_page),
    PEMI_CARD_FIELD("birthday", birthday),
    PEMI_CARD_FIELD("blood", blood_type),
    PEMI_CARD_FIELD("sex", sex),
    PEMI_CARD_FIELD("company", company),
    PEMI_CARD_FIELD("department", department),
    PEMI_CARD_FIELD("title", job_title),
    PEMI_CARD_FIELD("company-postal", company_postal_code),
    PEMI_CARD_FIELD("company-address", company_address),
    PEMI_CARD_FIELD("company-phone", company_phone),
    PEMI_CARD_FIELD("company-fax", company_fax),
    PEMI_CARD_FIELD("company-email", company_email),
    PEMI_CARD_FIELD("company-homepage", company_home_page),
};
#undef PEMI_CARD_FIELD

// A linear scan for an exact match; an unknown name gives nullptr, and so does the empty name
// taken from a word that starts with '='.
const CardField *FindCardField(std::string_view name) {
    for (const CardField &f : kCardFields)
        if (name == f.name) return &f;
    return nullptr;
}

// The sub-commands: their least number of words after the sub-command.
struct Form {
    const char *name;
    // The words needed after the sub-command itself; CheckPimStep compares this with args.size() -
    // 1.
    int minWords;
    const char *usage;
};
const Form kForms[] = {
    {"schedule", 4, "pim schedule YYYY-MM-DD HH:MM CATEGORY TEXT"},
    {"term", 4, "pim term YYYY-MM-DD YYYY-MM-DD CATEGORY TEXT"},
    {"anniversary", 4, "pim anniversary yearly M-D|monthly D|weekly W|daily HH:MM NOTICE TEXT"},
    {"card", 1, "pim card FIELD=VALUE ..."},
    {"todo", 3, "pim todo YYYY-MM-DD NOTICE TEXT"},
    {"finish", 1, "pim finish TEXT"},
    {"launcher", 1, "pim launcher PATH [shown] [NAME]"},
    {"categories", 1, "pim categories NAME,NAME,..."},
    {"select", 2, "pim select schedule|card|todo|launcher TEXT, or pim select slot N"},
    {"day", 2, "pim day YYYY-MM-DD month|day"},
    {"delete", 2, "pim delete schedule|card|todo TEXT"},
    {"change", 3, "pim change schedule|todo WORD NEW TEXT"},
    {"dump", 0, "pim dump"},
};

// The text after the first `n` words of the step (the sub-command counts).
std::string WordsFrom(const AutomationStep &s, size_t n) {
    size_t at = 0;
    const std::string &r = s.rest;
    for (size_t i = 0; i < n; ++i) {
        at = r.find_first_not_of(" \t", at);
        at = r.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    // Blanks between the last skipped word and the text are dropped; trailing blanks stay in the
    // returned text.
    at = r.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::string() : r.substr(at);
}

// Only checks that three numbers were read; their ranges are not checked here, and characters
// after the day are ignored.
bool Date(const std::string &s, int *y, int *m, int *d) {
    return std::sscanf(s.c_str(), "%d-%d-%d", y, m, d) == 3;
}

// Accepts H:MM as well as HH:MM; anything after the minute is ignored by sscanf.
bool Time(const std::string &s, int *h, int *m) { return std::sscanf(s.c_str(), "%d:%d", h, m) == 2; }

// UTF-8 of the script into Big5; false when Big5 cannot hold it.
bool ToBig5(const std::string &utf8, std::string *out, std::string *error) {
    // On failure, error already names the quoted UTF-8 text, so callers can return false at once.
    if (Utf8ToBig5(utf8, out)) return true;
    *error = "\"" + utf8 + "\" does not fit Big5";
    return false;
}

// The member's text as pim::FieldText reads it within size bytes, then converted from Big5 to
// UTF-8.
std::string Field(const char *field, size_t size) { return Big5ToUtf8(pim::FieldText(field, size)); }

// A multi-line text on one transcript line.
std::string OneLine(std::string text) {
    // Each CRLF pair becomes the two characters backslash and n; a lone CR or LF is left as it is.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\\n");
    return text;
}

std::string DateText(int32_t packed) {
    char buf[32];
    // packed holds year, month and day as decimal digits YYYYMMDD: 12340506 prints 1234-05-06.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", packed / 10000, packed / 100 % 100, packed % 100);
    return buf;
}

// A list of a PIM window, by the window's name in the scripts (the
// library's owner-drawn lists answer FindRow and PickRow).
QWidget *PimList(std::string_view kind) {
    const char *name = kind == "todo" ? "list15" : kind == "launcher" ? "list1081" : nullptr;
    if (!name) return nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = top->findChild<QWidget *>(name)) return list;
    return nullptr;
}

bool SelectInList(std::string_view kind, const std::string &utf8, std::string *error) {
    QWidget *list = PimList(kind);
    // A list that exists but is hidden within its window counts as not open, so FindRow is never
    // asked of it.
    if (!list || !list->isVisibleTo(list->window())) {
        *error = "the " + std::string(kind) + " window is not open";
        return false;
    }
    int row = -1;
    // FindRow and PickRow are called by name through Qt's meta-object system. If the widget has no
    // such invokable, row stays -1 and the step reports that no line matched.
    QMetaObject::invokeMethod(list, "FindRow", Qt::DirectConnection, Q_RETURN_ARG(int, row),
                              Q_ARG(QString, QString::fromStdString(utf8)));
    if (row < 0) {
        *error = "no line of the " + std::string(kind) + " window holds \"" + utf8 + "\"";
        return false;
    }
    QMetaObject::invokeMethod(list, "PickRow", Qt::DirectConnection, Q_ARG(int, row));  // as a click on the line
    return true;
}

bool Select(const AutomationStep &s, std::string *error) {
    const std::string &kind = s.args[1];
    const std::string text = WordsFrom(s, 2);
    std::string big5;
    if (!ToBig5(text, &big5, error)) return false;
    // The lists are searched with the UTF-8 text, not the Big5 copy.
    if (kind == "todo" || kind == "launcher") return SelectInList(kind, text, error);
    if (kind == "slot") {
        int slot = -1;
        // The slot number is shown directly; a word that is not a number and a slot the library
        // rejects give the same error.
        if (automation::ToInt(text, &slot) && ShowPimIDSchedule(slot)) return true;
        *error = "no schedule in slot " + text;
        return false;
    }
    if (kind == "schedule") {
        // At most ten hits are read, and only the first hit is shown.
        std::vector<PimScheduleInfo> found(10);
        const int n = SearchPimSchadule(big5.c_str(), "", found.data(), static_cast<int>(found.size()));
        if (n > 0 && ShowPimIDSchedule(found[0].slot)) return true;
    } else if (kind == "card") {
        std::vector<PimAddressCard> found(10);
        const int n = SearchPimAddress(big5.c_str(), found.data(), static_cast<int>(found.size()));
        if (n > 0 && ShowPimIDAddress(found[0].id)) return true;
    } else {
        *error = "select schedule, card, todo or launcher";
        return false;
    }
    *error = "no " + kind + " holds \"" + text + "\"";
    return false;
}

bool AddCard(const AutomationStep &s, std::string *error) {
    // Zero-initialized, so fields the step does not name stay empty.
    PimAddressCard card{};
    for (size_t i = 1; i < s.args.size(); ++i) {
        const std::string &word = s.args[i];
        const size_t eq = word.find('=');
        // A word without '=' finds no field, and its whole text is quoted in the error because
        // substr(0, npos) takes all of it.
        const CardField *f = eq == std::string::npos ? nullptr : FindCardField(std::string_view(word).substr(0, eq));
        if (!f) {
            *error = "no card field \"" + word.substr(0, eq) + "\"";
            return false;
        }
        std::string value;
        if (!ToBig5(word.substr(eq + 1), &value, error)) return false;
        // The Big5 value goes into the card's raw bytes at the field's offset, limited to the
        // field's size. A field named twice is written twice, and the later word wins.
        pim::CopyField(reinterpret_cast<char *>(&card) + f->offset, f->size, value);
    }
    // A nonzero result from the library counts as the card added.
    return AppendPimAddress(&card) != 0;
}

bool AddLauncher(const AutomationStep &s, std::string *error) {
    PimLaunchItem item{};
    std::string path, name;
    if (!ToBig5(s.args[1], &path, error)) return false;
    // PATH is the single word args[1]. A third word "shown" sets show_file and is not part of the
    // name.
    size_t nameAt = 2;
    if (s.args.size() > 2 && s.args[2] == "shown") {
        item.show_file = 1;
        nameAt = 3;
    }
    // The name is everything after PATH (or after "shown") and is empty when nothing follows.
    if (!ToBig5(WordsFrom(s, nameAt), &name, error)) return false;
    pim::CopyField(item.path, path);
    pim::CopyField(item.name, name);
    return AppendPimLaunchar(&item) != 0;
}

bool AddAnniversary(const AutomationStep &s, std::string *error) {
    const std::string &kind = s.args[1];
    int month = 0, day = 0, hour = 0, minute = 0, notice = 0, repeat = 0;
    // NOTICE is args[3] for every kind. ok collects each parse, so one usage error covers all of
    // them.
    bool ok = automation::ToInt(s.args[3], &notice);
    if (kind == "yearly") {
        // Parts a kind does not use stay 0: monthly and weekly put their number in day, daily sets
        // only hour and minute, and yearly sets no time.
        repeat = PIM_REPEAT_YEARLY;
        ok = ok && std::sscanf(s.args[2].c_str(), "%d-%d", &month, &day) == 2;
    } else if (kind == "monthly") {
        repeat = PIM_REPEAT_MONTHLY;
        ok = ok && automation::ToInt(s.args[2], &day);
    } else if (kind == "weekly") {
        repeat = PIM_REPEAT_WEEKLY;
        ok = ok && automation::ToInt(s.args[2], &day);
    } else if (kind == "daily") {
        repeat = PIM_REPEAT_DAILY;
        ok = ok && Time(s.args[2], &hour, &minute);
    } else {
        ok = false;
    }
    std::string text;
    if (!ok) {
        *error = "pim anniversary yearly M-D|monthly D|weekly W|daily HH:MM NOTICE TEXT";
        return false;
    }
    // The text starts after NOTICE, the fourth word.
    if (!ToBig5(WordsFrom(s, 4), &text, error)) return false;
    return AppendPimMemori(month, day, hour, minute, text.c_str(), repeat, notice) != 0;
}

// The first schedule (not an anniversary), open to-do or card whose text
// holds `key` (Big5), by the library's own searches.
bool FindSchedule(const std::string &key, PimScheduleInfo *found) {
    // Reads up to 100 hits and keeps the first whose repeat is 0, skipping the anniversaries the
    // search also returns.
    std::vector<PimScheduleInfo> hits(100);
    const int n = SearchPimSchadule(key.c_str(), "", hits.data(), static_cast<int>(hits.size()));
    for (int i = 0; i < n; ++i)
        if (hits[i].repeat == 0) {
            *found = hits[i];
            return true;
        }
    return false;
}

bool FindOpenToDo(const std::string &key, PimToDoInfo *found) {
    // Reads up to 1000 to-dos and matches key as a plain byte substring of each Big5 text; the
    // first in list order wins.
    std::vector<PimToDoInfo> open(1000);
    const int n = GetPimToDoList(0, 0, 0, open.data(), static_cast<int>(open.size()));
    for (int i = 0; i < n; ++i)
        if (std::strstr(open[i].text, key.c_str())) {
            *found = open[i];
            return true;
        }
    return false;
}

// `pim delete KIND TEXT` and `pim change KIND WORD NEW TEXT`: a record
// removed or its text replaced, as the windows' own commands do.
bool DeleteOrChange(const AutomationStep &s, std::string *error) {
    // For delete, the key is all the text after the kind; for change, it is the single WORD, and
    // the new text follows it.
    const bool change = s.args[0] == "change";
    const std::string &kind = s.args[1];
    std::string key, text;
    if (!ToBig5(change ? s.args[2] : WordsFrom(s, 2), &key, error)) return false;
    if (change && !ToBig5(WordsFrom(s, 3), &text, error)) return false;
    bool found = false, done = false;
    if (kind == "schedule") {
        PimScheduleInfo info{};
        found = FindSchedule(key, &info);
        // The found record keeps its other members, so replacing changes only its text.
        if (found && change) pim::CopyField(info.text, text);
        if (found) done = change ? ReplacePimSchadule(&info) != 0 : DeletePimSchadule(info.slot) != 0;
    } else if (kind == "todo") {
        PimToDoInfo info{};
        found = FindOpenToDo(key, &info);
        if (found && change) pim::CopyField(info.text, text);
        if (found) done = change ? ReplacePimToDo(&info) != 0 : DeletePimToDo(info.slot) != 0;
    } else if (kind == "card" && !change) {
        std::vector<PimAddressCard> hits(10);
        found = SearchPimAddress(key.c_str(), hits.data(), static_cast<int>(hits.size())) > 0;
        // The first of up to ten hits is deleted.
        done = found && DeletePimAddress(hits[0].id) != 0;
    } else {
        *error = change ? "change schedule or todo" : "delete schedule, card or todo";
        return false;
    }
    // The error quotes the script's UTF-8 key rather than its Big5 form.
    if (!found) *error = "no " + kind + " holds \"" + (change ? s.args[2] : WordsFrom(s, 2)) + "\"";
    else if (!done) *error = "the PIM library refused to " + s.args[0] + " the " + kind;
    // done stays false when nothing was found, so a missing record and a refused call both return
    // false, each with its own message.
    return done;
}

bool Finish(const AutomationStep &s, std::string *error) {
    std::string text;
    if (!ToBig5(WordsFrom(s, 1), &text, error)) return false;
    PimToDoInfo info{};
    // Finishes the first open to-do whose text holds the whole TEXT.
    if (FindOpenToDo(text, &info)) return FinishPimToDo(info.slot) != 0;
    *error = "no open to-do holds \"" + WordsFrom(s, 1) + "\"";
    return false;
}

// Everything the data file holds, one transcript line a record.
void Dump() {
    pim::PimStore store;
    // Reads the data file under DataHome into a fresh store rather than asking the library.
    pim::PimDataFile file(DataHome());
    file.Load(store);
    std::string categories;
    // Categories are joined with commas, the same way the categories step takes them.
    for (const std::string &c : store.Categories()) categories += (categories.empty() ? "" : ",") + Big5ToUtf8(c);
    Transcript("record", "categories " + categories);
    for (int slot = 0; slot < store.ScheduleSlotsUsed(); ++slot) {
        const PimScheduleRecord *r = store.Schedule(slot);
        // A slot that gives null is skipped.
        if (!r) continue;
        const std::string text = OneLine(Field(r->text, sizeof r->text));
        char time[16] = "--:--";  // a schedule without a time of day
        // time is packed as HHMM: 930 prints 09:30. A negative time keeps the --:-- text.
        if (r->time >= 0) std::snprintf(time, sizeof time, "%02d:%02d", r->time / 100, r->time % 100);
        const std::string category = Field(r->category, sizeof r->category);
        // Repeat values 1 to 4 index kRepeat. Any other value goes on to the term or
        // plain-schedule branches.
        if (r->repeat > 0 && r->repeat <= 4) {
            // As the steps give them: yearly M-D, monthly D, weekly W, daily HH:MM.
            static const char *const kRepeat[] = {"", "yearly", "monthly", "weekly", "daily"};
            // For monthly and weekly, start is the day number. For yearly it is MMDD: 1225 prints
            // 12-25.
            std::string when = std::to_string(r->start);
            if (r->repeat == PIM_REPEAT_YEARLY)
                when = std::to_string(r->start / 100) + "-" + std::to_string(r->start % 100);
            // A daily one shows its time in place of the day. Other kinds add the time only when
            // it is above 0, so a time of 0 or -1 is left out.
            if (r->repeat == PIM_REPEAT_DAILY) when = time;
            else if (r->time > 0) when += std::string(" at ") + time;  // a time only a daily one should keep
            Transcript("record", std::string("anniversary ") + kRepeat[r->repeat] + " " + when + " notice " +
                                     std::to_string(r->notice) + " " + text);
        } else if (r->end != 0) {
            Transcript("record", "term " + DateText(r->start) + " " + DateText(r->end) + " " + category + " " + text);
        } else {
            Transcript("record", "schedule " + DateText(r->start) + " " + time + " " + category + " " + text);
        }
    }
    for (int i = 0; i < store.CardCount(); ++i) {
        const PimAddressCard &card = store.Card(i);
        std::string line = "card";
        // Only non-empty fields print, as name=value in kCardFields order.
        for (const CardField &f : kCardFields) {
            const std::string v = Field(reinterpret_cast<const char *>(&card) + f.offset, f.size);
            if (!v.empty()) line += std::string(" ") + f.name + "=" + OneLine(v);
        }
        Transcript("record", line);
    }
    for (int slot = 0; slot < store.ToDoSlotsUsed(); ++slot) {
        const PimToDoRecord *r = store.ToDo(slot);
        if (!r) continue;
        // spare prints as "count" only when it is nonzero; finished to-dos are listed too, marked
        // "done".
        Transcript("record", "todo " + DateText(r->due) + " notice " + std::to_string(r->notice) +
                              (r->spare ? " count " + std::to_string(r->spare) : std::string()) +
                              (r->finished ? " done " : " open ") + OneLine(Field(r->text, sizeof r->text)));
    }
    for (int i = 0; i < store.LaunchCount(); ++i) {
        const PimLaunchItem &item = store.Launch(i);
        // "shown" appears only when show_file is set, the same word the launcher step reads.
        Transcript("record", "launcher " + Field(item.path, sizeof item.path) + (item.show_file ? " shown " : " ") +
                              Field(item.name, sizeof item.name));
    }
    // "end" follows the last record line.
    Transcript("record", "end");
}

}  // namespace

// Checks only the word count, at parse time; the words themselves are parsed when RunPimStep runs.
bool CheckPimStep(const AutomationStep &s, std::string *error) {
    for (const Form &f : kForms) {
        if (s.args[0] != f.name) continue;
        if (static_cast<int>(s.args.size()) - 1 >= f.minWords) return true;
        *error = std::string("wants ") + f.usage;
        return false;
    }
    *error = "unknown pim step \"" + s.args[0] + "\"";
    return false;
}

// Each branch either returns its own result or sets added. Helpers fill error when they fail, so
// the generic refusal at the end appears only while error is still empty.
bool RunPimStep(const AutomationStep &s, std::string *error) {
    const std::string &what = s.args[0];
    int y = 0, m = 0, d = 0, y2 = 0, m2 = 0, d2 = 0, h = 0, mi = 0, notice = 0;
    std::string category, text;
    bool added = false;
    if (what == "dump") {
        Dump();
        return true;
    }
    if (what == "select") return Select(s, error);
    if (what == "day") {
        // The calendar on that day, in its month or day view (as a click on
        // the day would leave it).
        if (!Date(s.args[1], &y, &m, &d) || (s.args[2] != "month" && s.args[2] != "day")) {
            *error = "pim day YYYY-MM-DD month|day";
            return false;
        }
        // 1 asks for the day view, 0 for the month view.
        return ShowPimCalendar(s.args[2] == "day" ? 1 : 0, y, m, d) != 0;
    }
    if (what == "delete" || what == "change") return DeleteOrChange(s, error);
    if (what == "card") {
        added = AddCard(s, error);
    } else if (what == "launcher") {
        added = AddLauncher(s, error);
    } else if (what == "anniversary") {
        added = AddAnniversary(s, error);
    } else if (what == "finish") {
        return Finish(s, error);
    } else if (what == "categories") {
        std::string list;
        if (!ToBig5(WordsFrom(s, 1), &list, error)) return false;
        struct Name {
            PimCategoryName text;
        };
        std::vector<Name> names;
        // Each pass takes the piece up to the next comma and stops after the piece with no comma
        // after it. Example: "A,,B" gives A, an empty name and B; an empty list gives one empty
        // name.
        for (size_t at = 0;; at = list.find(',', at) + 1) {
            names.emplace_back();
            pim::CopyField(names.back().text, std::string_view(list).substr(at, list.find(',', at) - at));
            if (list.find(',', at) == std::string::npos) break;
        }
        // The wrapper adds nothing to the struct, so the Name elements lie one PimCategoryName
        // apart, and &names[0].text can be passed as their array.
        static_assert(sizeof(Name) == sizeof(PimCategoryName));
        added = SetPimCategoryList(&names[0].text, static_cast<int>(names.size())) != 0;
    } else if (what == "schedule") {
        if (!Date(s.args[1], &y, &m, &d) || !Time(s.args[2], &h, &mi)) {
            *error = "pim schedule YYYY-MM-DD HH:MM CATEGORY TEXT";
            return false;
        }
        // A category of "-" is turned into an empty category text.
        if (!ToBig5(s.args[3] == "-" ? "" : s.args[3], &category, error) || !ToBig5(WordsFrom(s, 4), &text, error))
            return false;
        added = AppendPimSchedule(y, m, d, h, mi, category.c_str(), text.c_str()) != 0;
    } else if (what == "term") {
        if (!Date(s.args[1], &y, &m, &d) || !Date(s.args[2], &y2, &m2, &d2)) {
            *error = "pim term YYYY-MM-DD YYYY-MM-DD CATEGORY TEXT";
            return false;
        }
        if (!ToBig5(s.args[3] == "-" ? "" : s.args[3], &category, error) || !ToBig5(WordsFrom(s, 4), &text, error))
            return false;
        added = AppendPimTermSchedule(y, m, d, y2, m2, d2, category.c_str(), text.c_str()) != 0;
    } else if (what == "todo") {
        if (!Date(s.args[1], &y, &m, &d) || !automation::ToInt(s.args[2], &notice)) {
            *error = "pim todo YYYY-MM-DD NOTICE TEXT";
            return false;
        }
        if (!ToBig5(WordsFrom(s, 3), &text, error)) return false;
        added = AppendPimToDo(y, m, d, notice, text.c_str()) != 0;
    }
    // A failure that left no message of its own gets this one.
    if (!added && error->empty()) *error = "the PIM library refused the " + what;
    return added;
}

}  // namespace pemi
