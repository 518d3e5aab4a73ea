// Menus: the room's pop-up menu (entries that post commands) and the
// balloons of the secretary's menus (her line and a pill for each answer).
#pragma once

#include <string_view>
#include <vector>

#include "resources/dialog_templates.h"

namespace pemi {

struct MenuEntryTemplate {
    int command;               // 0: a separator
    std::string_view caption;  // UTF-8 in the source; "&" marks the access key
};

struct MenuTemplate {
    int id;
    std::vector<MenuEntryTemplate> entries;
};

// Nothing when no pop-up menu has that id.
const MenuTemplate *FindMenuTemplate(int id);

// The secretary's menu balloons (registered with the other templates).
std::vector<DialogTemplate> MenuBalloonTemplates();

}  // namespace pemi
