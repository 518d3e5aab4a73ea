/*
 * Keeps the story flags as one comma-enclosed string: Load reads and normalises it, and SetFlag,
 * ClearFlag and SetList change it only after a load, then call Save, which writes it back to the
 * registry and passes it to notify.
 */
#include "text/story_flags.h"

#include <strings.h>

#include <limits>

#include "character/settings.h"
#include "pemi/registry.h"

namespace pemi {

std::string NormaliseFlagList(std::string_view list) {
    std::string out = ",";
    ForEachFlagName(list, [&out](std::string_view name) {
        // Searching with both commas matches whole names only, so "a" is not found in ",ab,";
        // "a,,b,a" gives ",a,b,".
        const std::string enclosed = "," + std::string(name) + ",";
        if (out.find(enclosed) == std::string::npos) out.append(name).push_back(',');
    });
    return out;
}

void CStoryFlags::Load() {
    std::string stored;
    if (registry_) registry_->ReadLongString(settings::kEvent, settings::kFlag, stored, std::numeric_limits<size_t>::max());
    list_ = NormaliseFlagList(stored);
    loaded_ = true;
}

void CStoryFlags::Save() {
    if (registry_) registry_->WriteLongString(settings::kEvent, settings::kFlag, list_);
    if (notify) notify(list_);
}

bool CStoryFlags::Has(std::string_view name) const {
    return list_.find("," + std::string(name) + ",") != std::string::npos;
}

void CStoryFlags::SetFlag(std::string_view names) {
    if (!loaded_) return;
    bool changed = false;
    ForEachFlagName(names, [&](std::string_view name) {
        if (name.size() == 4 && ::strncasecmp(name.data(), "fend", 4) == 0 && Has("goodend")) return;
        if (Has(name)) return;
        list_.append(name).push_back(',');
        changed = true;
    });
    // However many names changed, there is one Save; a name repeated within one call is appended
    // once, because Has already sees the first copy.
    if (changed) Save();
}

void CStoryFlags::ClearFlag(std::string_view names) {
    if (!loaded_) return;
    bool changed = false;
    ForEachFlagName(names, [&](std::string_view name) {
        const size_t at = list_.find("," + std::string(name) + ",");
        if (at == std::string::npos) return;
        // at is the leading comma, so clearing "a" from ",a,b," erases two bytes from 0 and leaves
        // ",b,", whose former middle comma now leads.
        list_.erase(at, name.size() + 1);  // the name and one of its commas
        changed = true;
    });
    if (changed) Save();
}

bool CStoryFlags::TestFlags(std::string_view names) const {
    if (!loaded_ || names.empty()) return false;
    bool all = true;
    ForEachFlagName(names, [&](std::string_view name) { all = all && Has(name); });
    return all;  // a list of commas only names none and passes
}

void CStoryFlags::SetList(std::string_view list) {
    if (!loaded_) return;
    list_ = NormaliseFlagList(list);
    Save();
}

}  // namespace pemi
