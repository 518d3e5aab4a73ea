// The story flags: one list ",a,b,c," of flag names, kept in "Event"/"Flag"
// and written through on every change.  Flags gate her story subjects, the
// album's pictures and the endings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pemi {

class CRegistryStore;

// A list in the shape every test relies on: a comma at both ends, each name
// once, no empty names ("a,,b,a" and "" become ",a,b," and ",").
std::string NormaliseFlagList(std::string_view list);

class CStoryFlags {
public:
    explicit CStoryFlags(CRegistryStore *registry = nullptr) : registry_(registry) {}

    // Reads the whole list, normalised (a value edited by hand or written by
    // an older version still tests right).
    void Load();
    // Without a loaded list every test is false and every change dropped
    // (the event table is missing).
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool on) { loaded_ = on; }

    // Sets each comma-separated name of `names` on its own; ignores empty
    // names, and "fend" (any case) once "goodend" is set.
    void SetFlag(std::string_view names);
    void ClearFlag(std::string_view names);
    // One name (no comma): whether it is set.  A list "a,b": whether every
    // non-empty name in it is set.  The empty text is false.
    bool TestFlags(std::string_view names) const;
    const std::string &List() const { return list_; }
    // Replaces the whole list (reset of the story); dropped when not loaded.
    void SetList(std::string_view list);

    // Told of every change with the new list (the monitor's 985).
    std::function<void(const std::string &list)> notify;

private:
    bool Has(std::string_view name) const;
    void Save();
    CRegistryStore *registry_;
    std::string list_ = ",";
    bool loaded_ = false;
};

// Calls `each` with every non-empty name of a comma-separated list, in order.
template <typename F>
void ForEachFlagName(std::string_view names, F &&each) {
    size_t start = 0;
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string_view::npos) comma = names.size();
        if (comma > start) each(names.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace pemi
