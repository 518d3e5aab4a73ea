#include "text/story_flags.h"

#include <strings.h>

#include "character/settings.h"
#include "pemi/registry.h"

namespace pemi {

void CStoryFlags::Load() {
    list_.clear();
    if (registry_) registry_->ReadLongString(settings::kEvent, settings::kFlag, list_, 4096);
    if (list_.empty()) list_ = ",";
    loaded_ = true;
}

void CStoryFlags::Save() {
    if (registry_) registry_->WriteLongString(settings::kEvent, settings::kFlag, list_);
    if (notify) notify(list_);
}

void CStoryFlags::SetFlag(std::string_view name) {
    if (!loaded_ || name.empty()) return;
    if (name.size() == 4 && ::strncasecmp(name.data(), "fend", 4) == 0 && list_.find(",goodend,") != std::string::npos)
        return;
    const std::string enclosed = "," + std::string(name) + ",";
    if (list_.find(enclosed) != std::string::npos) return;
    if (list_.empty() || list_.back() != ',') list_ += ',';
    list_ += std::string(name) + ",";
    Save();
}

void CStoryFlags::ClearFlag(std::string_view name) {
    if (!loaded_ || name.empty()) return;
    const std::string enclosed = "," + std::string(name) + ",";
    size_t at = list_.find(enclosed);
    if (at == std::string::npos) return;
    list_.erase(at, enclosed.size() - 1);  // the name and one of its commas
    Save();
}

bool CStoryFlags::TestFlags(std::string_view names) const {
    if (!loaded_ || names.empty()) return false;
    if (names.find(',') == std::string_view::npos)
        return list_.find("," + std::string(names) + ",") != std::string::npos;
    size_t start = 0;
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string_view::npos) comma = names.size();
        std::string_view one = names.substr(start, comma - start);
        if (!one.empty()) {
            if (list_.find("," + std::string(one) + ",") == std::string::npos) return false;
        }
        start = comma + 1;
    }
    return true;  // every name of the list is set (a list of commas only names none)
}

void CStoryFlags::SetList(std::string list) {
    list_ = list.empty() ? "," : std::move(list);
    loaded_ = true;
    Save();
}

}  // namespace pemi
