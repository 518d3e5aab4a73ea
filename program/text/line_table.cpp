/*
 * Loads the tab-separated message table into rows, where consecutive rows with the same key form a
 * category chained through Row::next, with one Head per such run. firstHead_ maps a key to its
 * first head. FindCategory turns a code into a head, following aliases held in the head row;
 * FindLine and FindLineExact gather up to kMaxCandidates matching rows of that category and Pick
 * chooses one at random, avoiding the index picked last time.
 */
#include "text/line_table.h"

#include "pemi/random.h"
#include "presentation/reactions.h"
#include "text/text_resources.h"

namespace pemi {
namespace {

// Stored widths of the columns (terminator included).  A longer value is
// cut, never half a character: the table's rows are all shorter.
constexpr size_t kAliasWidth = 12, kFilterWidth = 20, kNameWidth = 20;
// Only the first ten matching rows of a category are considered.
constexpr int kMaxCandidates = 10;
// An alias chain longer than this is a loop back to itself: not found.
constexpr int kMaxAliasDepth = 8;

// The buffer is trimmed at its first NUL, so the result holds only what was copied, not the full
// width.
std::string Cut(std::string_view v, size_t width) {
    std::string out(width, '\0');
    CopyBig5(out.data(), v, width);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

// The key of a code: after "[" up to "]" or the end, at most 5 bytes.
std::string_view CodeKey(std::string_view code) {
    // Drops the leading '[' the caller has checked: "[05X]" gives "05X", and "[abcdefg" gives
    // "abcde".
    std::string_view k = code.substr(1);
    size_t close = k.find(']');
    if (close != std::string_view::npos) k = k.substr(0, close);
    return k.substr(0, 5);
}

}  // namespace

std::string_view ConditionLabel(int value) {
    static constexpr std::string_view kBad = "\xB4\x63", kPlain = "\xB4\xB6", kGood = "\xA8\x7D";  // 惡 普 良
    // Chosen by sign alone: -2 and -1 give the first label, 0 the second, 1 the third.
    return value < 0 ? kBad : value == 0 ? kPlain : kGood;
}

bool CLineTable::Load() {
    auto text = LoadTextTable("TEXT_MESSAGE");
    if (!text) return false;
    return LoadFrom(std::move(*text));
}

bool CLineTable::LoadFrom(std::string text) {
    rows_.clear();
    heads_.clear();
    firstHead_.clear();
    text += "\r\n";
    FieldRows rows(text);
    std::string_view line;
    while (rows.Next(&line)) {
        FieldTokenizer t(line);
        std::optional<std::string_view> f[9];
        int n = 0;
        for (; n < 9; ++n) {
            f[n] = t.Next('\t');
            if (!f[n]) break;
        }
        if (n < 6) continue;  // fields 1 to 6 must all be there
        // Fewer than seven fields means no voice column at all.
        const bool noVoice = n < 7 || f[6]->empty();
        if (f[0]->empty() || (f[1]->empty() && f[5]->empty() && noVoice)) continue;

        Row row;
        row.key = FoldWidth(*f[0], 3);
        row.alias = Cut(*f[1], kAliasWidth);
        row.friendship = Cut(*f[3], kFilterWidth);
        row.mood = Cut(*f[4], kFilterWidth);
        row.text = std::string(*f[5]);
        if (n > 6) row.voice = FoldWidth(*f[6], 10);
        if (n > 7) row.reaction = Cut(*f[7], kNameWidth);
        if (n > 8) row.idle = Cut(*f[8], kNameWidth);

        const int index = static_cast<int>(rows_.size());
        // A row joins a category only when its key matches the head just before it; walking to the
        // end of the chain keeps table order.
        if (!heads_.empty() && rows_[heads_.back().row].key == row.key) {
            int r = heads_.back().row;
            while (rows_[r].next >= 0) r = rows_[r].next;
            rows_[r].next = index;
        } else {
            heads_.push_back({index, -1});
            firstHead_.emplace(row.key, static_cast<int>(heads_.size()) - 1);
        }
        rows_.push_back(std::move(row));
    }
    loaded_ = true;
    return true;
}

int CLineTable::FindCategory(std::string_view code, int depth) const {
    // The depth guard stops alias loops; more than eight steps answers -1.
    if (!loaded_ || code.empty() || code[0] != '[' || depth > kMaxAliasDepth) return -1;
    auto it = firstHead_.find(std::string(CodeKey(code)));
    if (it == firstHead_.end()) return -1;
    const Row &head = rows_[heads_[it->second].row];
    // The alias is wrapped back in brackets and resolved again, so A aliasing B aliasing C yields
    // C's head.
    if (!head.alias.empty()) return FindCategory("[" + head.alias + "]", depth + 1);
    return it->second;
}

int CLineTable::Pick(Head &head, const int *candidates, int count) {
    int chosen = 0;
    if (count >= 2) {
        chosen = Random::Next() % count;
        // With three candidates and a last pick of 2, a draw of 2 becomes 0, so the same index
        // never comes twice in a row; lastPick is an index among candidates, which may differ from
        // lookup to lookup.
        if (chosen == head.lastPick) chosen = (chosen + 1) % count;
    }
    head.lastPick = chosen;
    return candidates[chosen];
}

SpokenLine CLineTable::Result(const Row &row) const {
    SpokenLine s;
    s.text = row.text;
    s.voice = row.voice;
    s.reaction = ReactionIndex(row.reaction);
    s.idle = ReactionIndex(row.idle);
    return s;
}

SpokenLine CLineTable::FindLine(std::string_view code, int mood, int friendship) {
    const int h = FindCategory(code);
    if (h < 0) {
        SpokenLine s;
        // Only the text is set: no voice, and both expressions stay -1.
        s.text = std::string(code);
        return s;
    }
    const std::string_view moodLabel = ConditionLabel(mood), friendLabel = ConditionLabel(friendship);
    int candidates[kMaxCandidates];
    int count = 0;
    for (int r = heads_[h].row; r >= 0 && count < kMaxCandidates; r = rows_[r].next) {
        const Row &row = rows_[r];
        // An empty filter column matches any value; otherwise the column must contain the label,
        // so a column holding two labels matches both.
        if (!row.mood.empty() && row.mood.find(moodLabel) == std::string::npos) continue;
        if (!row.friendship.empty() && row.friendship.find(friendLabel) == std::string::npos) continue;
        candidates[count++] = r;
    }
    // When no row passes the filters, the first row of the category answers and lastPick is left
    // as it was.
    if (count == 0) return Result(rows_[heads_[h].row]);
    return Result(rows_[Pick(heads_[h], candidates, count)]);
}

std::optional<SpokenLine> CLineTable::FindLineExact(std::string_view code, std::string_view selector) {
    const int h = FindCategory(code);
    if (h < 0) return std::nullopt;
    int candidates[kMaxCandidates];
    int count = 0;
    for (int r = heads_[h].row; r >= 0 && count < kMaxCandidates; r = rows_[r].next)
        if (rows_[r].friendship == selector) candidates[count++] = r;
    if (count == 0) return std::nullopt;
    return Result(rows_[Pick(heads_[h], candidates, count)]);
}

}  // namespace pemi
