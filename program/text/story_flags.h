// The story flags: one list ",a,b,c," of flag names, kept in "Event"/"Flag"
// and written through on every change.  Flags gate her story subjects, the
// album's pictures and the endings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pemi {

class CRegistryStore;

class CStoryFlags {
public:
    explicit CStoryFlags(CRegistryStore *registry = nullptr) : registry_(registry) {}

    // Reads the list (at most 4096 characters); an empty value becomes ",".
    void Load();
    // Without a loaded list every test is false and every change dropped
    // (the event table is missing).
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool on) { loaded_ = on; }

    // Ignores an empty name, and "fend" (any case) once "goodend" is set.
    void SetFlag(std::string_view name);
    void ClearFlag(std::string_view name);
    // One name (no comma): whether it is set.  A list "a,b": whether every
    // non-empty name in it is set.  The empty text is false.
    bool TestFlags(std::string_view names) const;
    const std::string &List() const { return list_; }
    // Replaces the whole list (reset of the story).
    void SetList(std::string list);

    // Told of every change with the new list (the monitor's 985).
    std::function<void(const std::string &list)> notify;

private:
    void Save();
    CRegistryStore *registry_;
    std::string list_ = ",";
    bool loaded_ = false;
};

}  // namespace pemi
