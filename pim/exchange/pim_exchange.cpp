/*
 * Holds the helpers that the calendar and address book readers and writers share, and the step
 * that merges a read batch into the store. Text from a file goes through FieldFiller::Fill, which
 * turns control characters into spaces or CR LF, converts UTF-8 to Big5 and cuts the result to the
 * field, adding a note to the caller's vector for each change. UnfoldLines turns raw file bytes
 * into numbered logical lines, and ParseBirthday and ShortLabel check dates and shorten texts for
 * messages. ApplyImport takes byte keys of what the store already held, adds only records whose
 * key is new, and sorts the cards once at the end.
 */
#include "pim_exchange.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

constexpr char kReplacement[] = "\xA1\x48";  // ？ in Big5

// Length of the UTF-8 character at text[i]: 1 for ASCII and for a byte that
// does not start a whole sequence.
size_t Utf8Length(std::string_view text, size_t i) {
    // The lead byte sets the length: 0xF0-0xF4 gives four, 0xE0-0xEF three, 0xC2-0xDF two, and any
    // other byte one; e.g. a lead byte of 0xE4 gives n = 3.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
    // A sequence cut short by the end of the text, or one with a following byte that is not
    // 10xxxxxx, counts as a single byte, so callers still move forward.
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// A character for a message: itself, or \xNN for a byte that is not UTF-8.
std::string Shown(std::string_view ch) {
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) >= 0x80) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(ch[0]));
        return buf;
    }
    return "\"" + std::string(ch) + "\"";
}

// Control characters out: line breaks become CR LF (or spaces), tabs, other
// controls and DEL become spaces.
std::string CleanControls(std::string_view utf8, bool keep_breaks) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break, and so does a lone CR or LF: "a\r\n\nb" gives
            // "a\r\n\r\nb" with keep_breaks and "a  b" without.
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            out += keep_breaks ? "\r\n" : " ";
        } else if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Keys that tell whether two records are equal, whatever their slot or id.
std::string Key(const PimScheduleRecord &r) {
    // A record is compared as the raw bytes of the whole struct with only the slot zeroed.
    PimScheduleRecord k = r;
    k.slot = 0;
    return std::string(reinterpret_cast<const char *>(&k), sizeof k);
}
std::string Key(const PimToDoRecord &r) {
    PimToDoRecord k = r;
    k.slot = 0;
    return std::string(reinterpret_cast<const char *>(&k), sizeof k);
}
std::string Key(const PimAddressCard &c) {
    // A card is compared as CleanCard returns it, with its id zeroed.
    PimAddressCard k = CleanCard(c);
    k.id = 0;
    return std::string(reinterpret_cast<const char *>(&k), sizeof k);
}

}  // namespace

void FieldFiller::Fill(char *field, size_t size, std::string_view utf8, std::string_view field_name,
                       bool keep_breaks) {
    const std::string clean = CleanControls(utf8, keep_breaks);
    std::string big5;
    // The whole cleaned text is first converted in one call; it is taken apart only when that
    // fails.
    if (!Utf8ToBig5(clean, &big5)) {
        // Character by character: what Big5 holds goes over, the rest becomes ？.
        big5.clear();
        std::string replaced;
        // Each character is converted on its own; every one that fails becomes the replacement and
        // is listed in the field's single note.
        for (size_t i = 0; i < clean.size();) {
            const size_t n = Utf8Length(clean, i);
            const std::string_view ch(clean.data() + i, n);
            std::string one;
            if (Utf8ToBig5(ch, &one)) {
                big5 += one;
            } else {
                big5 += kReplacement;
                if (!replaced.empty()) replaced += ", ";
                replaced += Shown(ch);
            }
            i += n;
        }
        notes_->push_back(std::string(field_name) + ": " + replaced + " cannot be written in Big5, replaced by \"？\"");
    }
    // size - 1 leaves one byte free: a 9-byte field keeps at most 8 bytes of Big5, and the dropped
    // tail goes into the note as UTF-8.
    const std::string_view kept = CutText(big5, size - 1);
    if (kept.size() < big5.size()) {
        notes_->push_back(std::string(field_name) + ": cut to " + std::to_string(size - 1) + " bytes, left out " +
                          Quoted(FieldUtf8(std::string_view(big5).substr(kept.size()))));
    }
    CopyField(field, size, kept);
}

std::string FieldUtf8(std::string_view big5) {
    std::string utf8 = Big5ToUtf8(big5);
    std::string out;
    out.reserve(utf8.size());
    // Drops a CR only when an LF follows it; a lone CR stays.
    for (size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) out += utf8[i];
    return out;
}

bool IsRealDate(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool ParseBirthday(std::string_view text, int *year, int *month, int *day) {
    int v[3];
    const char *p = text.data(), *end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // Each number must start with a digit, so signs and spaces are refused; from_chars fails
        // on a value too large for int.
        if (p == end || *p < '0' || *p > '9') return false;
        auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc()) return false;
        p = next;
        if (i < 2) {
            if (p == end || *p != '/') return false;
            ++p;
        }
    }
    if (p != end) return false;
    *year = v[0];
    *month = v[1];
    *day = v[2];
    // The outputs are written before the date check, so they hold the parsed numbers even when
    // false is returned; a year of 0 is checked as 2000, a leap year, so "0/2/29" is accepted.
    return IsRealDate(v[0] == 0 ? 2000 : v[0], v[1], v[2]);
}

std::string ShortLabel(std::string_view utf8) {
    const size_t nl = utf8.find_first_of("\r\n");
    std::string_view first = utf8.substr(0, nl);
    size_t i = 0, chars = 0;
    // Counts characters, not bytes; a byte that is not valid UTF-8 counts as one character.
    while (i < first.size() && chars < 40) {
        i += Utf8Length(first, i);
        ++chars;
    }
    std::string out(first.substr(0, std::min(i, first.size())));
    // The ellipsis is added whenever anything was left out, whether a cut first line or further
    // lines: "abc\ndef" gives "abc…".
    if (i < utf8.size()) out += "…";
    return out;
}

std::vector<LogicalLine> UnfoldLines(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::vector<LogicalLine> lines;
    int number = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(i, end - i);
        ++number;
        // A CR LF pair, a lone CR and a lone LF each end one physical line, so number counts
        // physical lines in all three styles.
        if (end < bytes.size()) end += (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
        i = end;
        // A continuation joins the last kept line even across blank lines, and one with no line
        // before it is kept as is; e.g. "A:1\r\n 23\r\nB" gives {1, "A:123"} and {3, "B"}.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back().text.append(line.substr(1));
            continue;
        }
        // Blank lines are dropped but still counted.
        if (line.empty()) continue;
        lines.push_back({number, std::string(line)});
    }
    return lines;
}

ImportCounts ApplyImport(const ImportBatch &batch, PimStore &store) {
    ImportCounts counts;
    // Keys of what the store held before the import; batch records are never added to this set, so
    // two equal records in one batch are both added.
    std::set<std::string> before;
    for (int s = 0; s < store.ScheduleSlotsUsed(); ++s)
        if (const PimScheduleRecord *r = store.Schedule(s)) before.insert(Key(*r));
    for (int s = 0; s < store.ToDoSlotsUsed(); ++s)
        if (const PimToDoRecord *r = store.ToDo(s)) before.insert(Key(*r));
    for (int i = 0; i < store.CardCount(); ++i) before.insert(Key(store.Card(i)));

    bool cards_added = false;
    for (const ImportedRecord &item : batch.records) {
        if (const auto *r = std::get_if<PimScheduleRecord>(&item.record)) {
            if (before.count(Key(*r))) {
                ++counts.already_there;
            } else if (store.AppendSchedule(*r) < 0) {
                ++counts.schedules_refused;
            } else {
                ++counts.schedules;
                // Only non-repeating schedules with a category feed the category list, and the
                // default categories are filled in first when the list is empty.
                if (r->repeat == PIM_REPEAT_NONE && r->category[0]) {
                    store.FillDefaultCategoriesIfEmpty();
                    store.AddCategory(FieldText(r->category));
                }
            }
        } else if (const auto *t = std::get_if<PimToDoRecord>(&item.record)) {
            if (before.count(Key(*t))) ++counts.already_there;
            else if (store.AppendToDo(*t) < 0) ++counts.todos_refused;
            else ++counts.todos;
        } else if (const auto *c = std::get_if<PimAddressCard>(&item.record)) {
            // Appended as they come and sorted once at the end: inserting a
            // thousand cards one by one into the sorted list would move
            // megabytes for nothing.  The order comes out the same.
            if (before.count(Key(*c))) ++counts.already_there;
            else if (CardIsEmpty(*c) || !store.AppendLoadedCard(*c)) ++counts.cards_refused;
            else {
                ++counts.cards;
                cards_added = true;
            }
        }
    }
    // A single sort after all the cards are in, done only when at least one card was added.
    if (cards_added) store.SortCards();
    return counts;
}

}  // namespace pemi::pim
