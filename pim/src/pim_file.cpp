#include "pim_file.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstring>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_text.h"

namespace pemi::pim {

const char kEmptyFieldMark[] = "\x7F";
const char kUnfinishedMark[] = "-";

namespace {

constexpr std::string_view kHeader = "PemiData";
constexpr std::string_view kFinishedMark = "X";
// CR LF inside a schedule or to-do text travels as these two bytes.
constexpr char kLineBreakEscape[] = "\x81\xAB";

// Names of the repeat kinds in the file, Big5: 每年 每月 每週 每天.
constexpr std::array<std::string_view, 5> kRepeatNames = {
    "", "\xA8\x43\xA6\x7E", "\xA8\x43\xA4\xEB", "\xA8\x43\xB6\x67", "\xA8\x43\xA4\xD1"};

// Pairs of bytes that swap places: every byte with the byte it differs from
// in the key's bits, except pairs touching one of the four protected values,
// which stay as they are.  Swapping in pairs makes it self-inverse.
constexpr unsigned char kScrambleKey = 0x5A;
constexpr bool Protected(unsigned v) { return v == 0x00 || v == 0x0A || v == 0x0D || v == 0x1A; }
constexpr std::array<unsigned char, 256> MakeScrambleTable() {
    std::array<unsigned char, 256> t{};
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned y = x ^ kScrambleKey;
        t[x] = static_cast<unsigned char>(Protected(x) || Protected(y) ? x : y);
    }
    return t;
}
constexpr std::array<unsigned char, 256> kScramble = MakeScrambleTable();

void ScrambleInPlace(std::string &line) {
    for (char &c : line) c = static_cast<char>(kScramble[static_cast<unsigned char>(c)]);
}

// ---- writing -------------------------------------------------------------

class Writer {
public:
    // Lines go straight into `out`; each is scrambled when it ends.
    explicit Writer(std::string &out) : line_(out), start_(out.size()) {}

    void Number(int v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        line_.append(buf, r.ptr);
    }
    void Char(char c) { line_ += c; }
    void Raw(std::string_view s) { line_.append(s); }
    // Bytes that would cut a line apart or, as Ctrl-Z, end the file for a
    // text-mode reader.  They never occur inside a double-byte character.
    static bool Breaks(char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\x1A'; }

    // A field that has no line-break escape: tabs, line breaks and Ctrl-Z
    // become spaces.  Empty fields use the mark.
    void Plain(std::string_view s, bool mark_empty = true) {
        if (s.empty() && mark_empty) {
            line_.append(kEmptyFieldMark);
            return;
        }
        const size_t from = line_.size();
        line_.append(s);
        for (size_t i = from; i < line_.size(); ++i)
            if (Breaks(line_[i])) line_[i] = ' ';
    }
    // A schedule or to-do text: CR LF becomes the escape; so does a lone CR
    // or LF (it reads back as CR LF), which written raw would end the line
    // and, followed by the line's own break, the whole section.  Tabs and
    // Ctrl-Z become spaces.
    void Text(std::string_view s) {
        if (s.empty()) {
            line_.append(kEmptyFieldMark);
            return;
        }
        if (s.find_first_of("\t\r\n\x1A") == std::string_view::npos) {
            line_.append(s);
            return;
        }
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '\r' || c == '\n') {
                line_.append(kLineBreakEscape, 2);
                if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            } else {
                line_ += Breaks(c) ? ' ' : c;
            }
        }
    }
    void EndLine() {
        for (size_t i = start_; i < line_.size(); ++i)
            line_[i] = static_cast<char>(kScramble[static_cast<unsigned char>(line_[i])]);
        line_.append("\r\n");
        start_ = line_.size();
    }

private:
    std::string &line_;  // the whole file; the current line starts at start_
    size_t start_;
};

void WriteDate(Writer &w, int32_t packed) {
    w.Number(DateYear(packed));
    w.Char('/');
    w.Number(DateMonth(packed));
    w.Char('/');
    w.Number(DateDay(packed));
}

// The date-time field of a schedule line.
void WriteDateTime(Writer &w, const PimScheduleRecord &r) {
    if (r.repeat >= PIM_REPEAT_YEARLY && r.repeat <= PIM_REPEAT_DAILY) {
        w.Raw("0/");
        w.Number(DateMonth(r.start));
        w.Char('/');
        w.Number(DateDay(r.start));
        w.Char(' ');
        w.Number(TimeHour(r.time));
        w.Char(':');
        w.Number(TimeMinute(r.time));
        w.Char('-');
        w.Raw(kRepeatNames[r.repeat]);
        w.Char(':');
        w.Number(r.notice);
    } else if (r.repeat == PIM_REPEAT_NONE && r.end != 0) {
        WriteDate(w, r.start);
        w.Char(' ');
        WriteDate(w, r.end);
    } else if (r.repeat == PIM_REPEAT_NONE && r.time == -1) {
        // No time, no end, no repeat (a date-only record of an older file, or
        // one given minute -1): the bare date shape the reader accepts.
        WriteDate(w, r.start);
    } else {
        WriteDate(w, r.start);
        w.Char(' ');
        w.Number(TimeHour(r.time));
        w.Char(':');
        w.Number(TimeMinute(r.time));
    }
}

void WriteSchedule(Writer &w, const PimScheduleRecord &r) {
    WriteDateTime(w, r);
    w.Char('\t');
    w.Plain(FieldText(r.category));
    w.Char('\t');
    w.Text(FieldText(r.text));
    w.EndLine();
}

// ---- reading -----------------------------------------------------------------

// Lines as a text-mode reader sees them: CR LF reads as LF and a Ctrl-Z ends
// the file.  Every line is read whole, however long (a reader with a fixed
// buffer would take the rest of a long line for a line of its own and lose
// its place in the sections).  Each line keeps its LF when it has one.
class LineReader {
public:
    explicit LineReader(std::string_view data) : data_(data) {
        const size_t eof = data_.find('\x1A');
        if (eof != std::string_view::npos) {
            hidden_ = eof + 1 < data_.size();
            data_ = data_.substr(0, eof);
        }
    }
    bool Next(std::string &line) {
        line.clear();
        if (pos_ >= data_.size()) return false;
        const std::string_view rest = data_.substr(pos_);
        const size_t nl = rest.find('\n');
        // The line's text: up to its LF, or its CR LF.
        size_t text = nl == std::string_view::npos ? rest.size() : nl;
        if (nl != std::string_view::npos && nl > 0 && rest[nl - 1] == '\r') --text;
        line.assign(rest.substr(0, text));
        if (nl != std::string_view::npos) line += '\n';
        pos_ += nl == std::string_view::npos ? rest.size() : nl + 1;
        if (scrambled_) ScrambleInPlace(line);
        return true;
    }
    void SetScrambled(bool on) { scrambled_ = on; }
    // Whether bytes follow a Ctrl-Z: a text-mode reader never sees them.
    bool HiddenAfterEnd() const { return hidden_; }

private:
    std::string_view data_;
    size_t pos_ = 0;
    bool scrambled_ = false;
    bool hidden_ = false;
};

bool IsEmptyLine(const std::string &line) { return line == "\n"; }

bool IsSeparator(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// Splits at tabs and line breaks, skipping empty fields; at most N fields.
// *more (when given) tells whether further fields follow those.
template <size_t N>
size_t SplitFields(std::string_view line, std::array<std::string_view, N> &fields, bool *more = nullptr) {
    size_t n = 0, i = 0;
    for (;;) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        if (i >= line.size() || n == N) break;
        size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
        fields[n++] = line.substr(start, i - start);
    }
    if (more) *more = i < line.size();
    return n;
}

std::string_view Unmarked(std::string_view field) { return field == kEmptyFieldMark ? std::string_view() : field; }

// A leading decimal number: an optional sign, then digits (none reads as 0).
// The writer writes numbers with "%d", so a negative minute or notice reads
// back as itself.  Values beyond 32 bits saturate.
int LeadingNumber(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > INT32_MAX) v = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return static_cast<int>(v);
}

// "y/m/d": three numbers; false without two slashes.
bool ParseDate(std::string_view s, int *y, int *m, int *d) {
    const size_t a = s.find('/');
    if (a == std::string_view::npos) return false;
    const size_t b = s.find('/', a + 1);
    if (b == std::string_view::npos) return false;
    *y = LeadingNumber(s);
    *m = LeadingNumber(s.substr(a + 1));
    *d = LeadingNumber(s.substr(b + 1));
    return true;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t len = CharLength(text, i);
        if (len == 2 && text[i] == kLineBreakEscape[0] && text[i + 1] == kLineBreakEscape[1]) out += "\r\n";
        else out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

// Only the first bytes of a date-time field count.
constexpr size_t kDateTimeBytes = 39;

// The date-time field of a schedule line; false when the line is to be
// skipped.
bool ParseDateTime(std::string_view field, PimScheduleRecord *r) {
    field = field.substr(0, kDateTimeBytes);
    std::string_view date = field, time;
    const size_t space = field.find(' ');
    if (space != std::string_view::npos) {
        date = field.substr(0, space);
        const size_t t = field.find_first_not_of(' ', space);
        if (t != std::string_view::npos) time = field.substr(t);
    }
    int y, m, d;
    if (!ParseDate(date, &y, &m, &d)) return false;
    r->end = 0;
    r->time = -1;
    r->repeat = PIM_REPEAT_NONE;
    r->notice = 0;
    r->start = PackDate(y, m, d);
    if (time.empty()) return true;  // date only (trailing spaces count as no time)
    const size_t colon = time.find(':');
    if (colon == std::string_view::npos) {
        int ey, em, ed;
        if (!ParseDate(time, &ey, &em, &ed)) return false;
        r->end = PackDate(ey, em, ed);
        return true;
    }
    const int hour = LeadingNumber(time.substr(0, colon));
    const std::string_view rest = time.substr(colon + 1);
    if (rest.find('-') == std::string_view::npos && y != 0) {
        r->time = PackTime(hour, LeadingNumber(rest));
        return true;
    }
    // Repeat: "minute-kind:notice".  The dash is the one that introduces a
    // kind name followed by a colon, so that a negative minute is no dash.
    for (size_t dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-', dash + 1)) {
        const size_t colon2 = rest.find(':', dash + 1);
        if (colon2 == std::string_view::npos) return false;
        const std::string_view name = rest.substr(dash + 1, colon2 - dash - 1);
        for (int kind = PIM_REPEAT_YEARLY; kind <= PIM_REPEAT_DAILY; ++kind) {
            if (name != kRepeatNames[kind]) continue;
            r->start = PackDate(0, m, d);  // wraps like the packing does, for any month
            r->time = PackTime(hour, LeadingNumber(rest.substr(0, dash)));
            r->repeat = kind;
            r->notice = LeadingNumber(rest.substr(colon2 + 1));
            return true;
        }
    }
    return false;
}

bool ReadSchedules(LineReader &in, PimStore &store, PimReadReport &report) {
    std::string line;
    std::array<std::string_view, 30> fields;
    for (;;) {  // category lines up to the first empty line
        if (!in.Next(line)) return false;
        if (IsEmptyLine(line)) break;
        // All names of the line, however many (the list refuses a 13th).
        std::string_view rest = line;
        while (!rest.empty()) {
            const size_t n = SplitFields(rest, fields);
            for (size_t i = 0; i < n; ++i) {
                char name[kCategoryBytes];
                if (!CopyRecordText(name, fields[i], false)) ++report.cut_records;
                if (name[0] != '\0' && !store.AddCategory(FieldText(name))) ++report.over_capacity;
            }
            if (n < fields.size()) break;
            rest = rest.substr(static_cast<size_t>(fields[n - 1].data() + fields[n - 1].size() - rest.data()));
        }
        if (store.Categories().empty())
            for (const std::string &name : DefaultCategoriesOnRead()) store.AddCategory(name);
    }
    std::array<std::string_view, 3> f;
    for (;;) {
        if (!in.Next(line)) return false;
        if (IsEmptyLine(line)) return true;
        bool more = false;
        PimScheduleRecord r{};
        if (SplitFields(line, f, &more) < 3 || !ParseDateTime(f[0], &r)) {
            ++report.skipped_lines;
            continue;
        }
        bool whole = !more && f[0].size() <= kDateTimeBytes;
        whole = CopyRecordText(r.category, Unmarked(f[1]), false) && whole;
        whole = CopyRecordText(r.text, UnescapeText(Unmarked(f[2])), true) && whole;
        if (store.ScheduleSlotsUsed() >= kScheduleSlots) {
            ++report.over_capacity;
        } else if (store.AppendSchedule(r) < 0) {
            ++report.skipped_lines;  // no written form would bring it back
        } else {
            ++report.schedules;
            if (!whole) ++report.cut_records;
        }
    }
}

bool ReadCards(LineReader &in, PimStore &store, PimReadReport &report) {
    std::string line;
    std::array<std::string_view, 30> fields;
    bool ended = false;
    while (in.Next(line)) {
        if (IsEmptyLine(line)) {
            ended = true;
            break;
        }
        bool more = false;
        const size_t n = SplitFields(line, fields, &more);
        PimAddressCard card{};
        char *base = reinterpret_cast<char *>(&card);
        const auto &tokens = CardFieldsInFileOrder();
        bool whole = !more && n <= tokens.size();
        for (size_t k = 0; k < n && k < tokens.size(); ++k)
            whole = CopyRecordText(base + tokens[k].offset, tokens[k].size, Unmarked(fields[k]), false) && whole;
        if (CardIsEmpty(card)) {
            ++report.skipped_lines;
        } else if (!store.AppendLoadedCard(card)) {
            ++report.over_capacity;
        } else {
            ++report.cards;
            if (!whole) ++report.cut_records;
        }
    }
    // Sorted once, also when the file ended early: the list is always kept
    // in order.
    store.SortCards();
    return ended;
}

bool ReadToDos(LineReader &in, PimStore &store, PimReadReport &report) {
    std::string line;
    std::array<std::string_view, 5> f;
    while (in.Next(line)) {
        if (IsEmptyLine(line)) return true;
        bool more = false;
        const size_t n = SplitFields(line, f, &more);
        int y, m, d;
        if (n < 3 || !ParseDate(f[0], &y, &m, &d)) {
            ++report.skipped_lines;
            continue;
        }
        PimToDoRecord r{};
        r.due = PackDate(y, m, d);
        r.finished = f[1] == kFinishedMark ? 1 : 0;
        const bool whole = CopyRecordText(r.text, UnescapeText(Unmarked(f[2])), true) && !more;
        r.notice = n > 3 ? LeadingNumber(f[3]) : 0;
        r.spare = n > 4 ? LeadingNumber(f[4]) : 0;
        if (store.AppendToDo(r) < 0) {
            ++report.over_capacity;
        } else {
            ++report.todos;
            if (!whole) ++report.cut_records;
        }
    }
    return false;
}

bool ReadLaunchers(LineReader &in, PimStore &store, PimReadReport &report) {
    std::string line;
    std::array<std::string_view, 3> f;
    while (in.Next(line)) {
        if (IsEmptyLine(line)) return true;
        bool more = false;
        const size_t n = SplitFields(line, f, &more);
        PimLaunchItem item{};
        bool whole = !more;
        if (n >= 2) {
            whole = CopyRecordText(item.name, Unmarked(f[0]), false) && whole;
            whole = CopyRecordText(item.path, Unmarked(f[1]), false) && whole;
        }
        if (item.path[0] == '\0') {
            ++report.skipped_lines;  // an entry needs a path
            continue;
        }
        item.show_file = n > 2 && LeadingNumber(f[2]) > 0 ? 1 : 0;
        if (!store.AppendLaunch(item)) {  // names a nameless entry
            ++report.over_capacity;
        } else {
            ++report.launchers;
            if (!whole) ++report.cut_records;
        }
    }
    return false;
}

}  // namespace

unsigned char ScrambleByte(unsigned char byte) { return kScramble[byte]; }

std::string WritePimFile(PimStore &store) {
    std::string out;
    out.reserve(64 * 1024);
    // The header went through a text-mode writer as "PemiData\r\n", which
    // put CR CR LF on disk; files keep that form.
    out.append(kHeader);
    out.append("\r\r\n");
    Writer w(out);

    store.FillDefaultCategoriesIfEmpty();
    for (const std::string &name : store.Categories()) {
        w.Plain(name, false);
        w.Char('\t');
    }
    w.EndLine();
    w.EndLine();
    for (int slot = 0; slot < store.ScheduleSlotsUsed(); ++slot)
        if (const PimScheduleRecord *r = store.Schedule(slot)) WriteSchedule(w, *r);
    w.EndLine();

    for (int i = 0; i < store.CardCount(); ++i) {
        const char *base = reinterpret_cast<const char *>(&store.Card(i));
        for (const CardField &f : CardFieldsInFileOrder()) {
            w.Plain(FieldText(base + f.offset, f.size));
            w.Char('\t');
        }
        w.EndLine();
    }
    w.EndLine();

    for (int slot = 0; slot < store.ToDoSlotsUsed(); ++slot) {
        const PimToDoRecord *r = store.ToDo(slot);
        if (!r) continue;
        WriteDate(w, r->due);
        w.Char('\t');
        w.Raw(r->finished ? kFinishedMark : std::string_view(kUnfinishedMark));
        w.Char('\t');
        w.Text(FieldText(r->text));
        w.Char('\t');
        w.Number(r->notice);
        w.Char('\t');
        w.Number(r->spare);
        w.EndLine();
    }
    w.EndLine();

    for (int i = 0; i < store.LaunchCount(); ++i) {
        const PimLaunchItem &item = store.Launch(i);
        w.Plain(FieldText(item.name));
        w.Char('\t');
        w.Plain(FieldText(item.path));
        w.Char('\t');
        w.Char(item.show_file ? '1' : '0');
        w.EndLine();
    }
    w.EndLine();
    return out;
}

PimReadReport ReadPimFile(std::string_view bytes, PimStore &store) {
    PimReadReport report;
    LineReader in(bytes);
    std::string line;
    if (!in.Next(line)) return report;
    // The first line decides: the header means scrambled lines follow,
    // anything else is the first line of an older plain file.
    if (line.compare(0, kHeader.size(), kHeader) == 0) {
        in.SetScrambled(true);
    } else {
        // Re-read from the start, unscrambled.
        in = LineReader(bytes);
    }
    report.ended_early = !ReadSchedules(in, store, report) || !ReadCards(in, store, report) ||
                         !ReadToDos(in, store, report) || !ReadLaunchers(in, store, report);
    // Whatever follows the last section is no part of the data.
    while (!report.ended_early && !report.trailing && in.Next(line)) report.trailing = !IsEmptyLine(line);
    if (in.HiddenAfterEnd()) report.trailing = true;
    return report;
}

bool ScheduleSurvivesFile(const PimScheduleRecord &record) {
    std::string field;
    Writer w(field);
    WriteDateTime(w, record);
    PimScheduleRecord back{};
    return field.size() <= kDateTimeBytes && ParseDateTime(field, &back) && back.start == record.start &&
           back.end == record.end && back.time == record.time && back.repeat == record.repeat &&
           back.notice == record.notice;
}

}  // namespace pemi::pim
