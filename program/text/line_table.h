// The line table: everything she says, chosen by a category code such as
// "[05X]" and filtered by her mood and friendship (TEXT_MESSAGE).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pemi {

// The result of a lookup.
struct SpokenLine {
    std::string text;   // what the balloon shows
    std::string voice;  // voice code, at most 10 characters; empty: none
    int reaction = -1;  // expression while speaking, -1: none
    int idle = -1;      // expression handed to the balloon for afterwards, -1: none
};

// Mood and friendship run from -2 to 1 and are read through their sign.
std::string_view ConditionLabel(int value);  // "惡", "普", "良" in Big5

class CLineTable {
public:
    // Reads TEXT_MESSAGE; false (the table stays unloaded) when it is missing.
    [[nodiscard]] bool Load();
    // Loads from Big5 table bytes instead (tests, tools).
    bool LoadFrom(std::string text);
    bool IsLoaded() const { return loaded_; }

    // A line of the category chosen by mood and friendship.  An unknown
    // category (or an unloaded table) answers with the code itself as text.
    SpokenLine FindLine(std::string_view code, int mood, int friendship);
    // A line of the category whose friendship column equals `selector`
    // byte for byte; nothing when there is none.
    std::optional<SpokenLine> FindLineExact(std::string_view code, std::string_view selector);

    size_t RowCount() const { return rows_.size(); }
    size_t CategoryCount() const { return heads_.size(); }

private:
    struct Row {
        std::string key, alias, friendship, mood, text, voice, reaction, idle;
        int next = -1;  // next row of the category
    };
    struct Head {
        int row;           // first row of the category
        int lastPick = -1;  // index within the candidates of the last lookup
    };

    // The head answering a code, following aliases; -1 when none.
    int FindCategory(std::string_view code, int depth = 0) const;
    int Pick(Head &head, const int *candidates, int count);
    SpokenLine Result(const Row &row) const;

    bool loaded_ = false;
    std::vector<Row> rows_;
    std::vector<Head> heads_;
    // The first head of each key; a later block of the same key is never
    // reached, as always.
    std::unordered_map<std::string, int> firstHead_;
};

}  // namespace pemi
