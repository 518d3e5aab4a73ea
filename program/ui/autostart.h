// Starting with the desktop session (XDG autostart): an entry in
// <config home>/autostart/ named after the program's desktop id.  Whether
// Pemi starts with the session is read from that file, nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace pemi {

// The program's desktop id ("com.corvane.Pemi"): the names of its menu
// entry, icons and autostart entry.
const char *DesktopId();

std::string AutostartPath();

// Whether the autostart entry exists and is not switched off in it
// (Hidden=true, X-GNOME-Autostart-enabled=false).
bool AutostartEnabled();

// Writes or removes the autostart entry.  False, with a message for the
// user in *error and nothing changed, when the folder cannot be written.
bool SetAutostart(bool on, std::string *error);

// ---- the pieces, for tests ------------------------------------------------------

// The autostart entry: the menu entry with its Exec line starting `program`
// and autostart switched on.
std::string AutostartEntry(std::string_view menu_entry, const std::string &program);

// Whether an autostart entry's text leaves it switched on.
bool AutostartEntryEnabled(std::string_view entry);

// A program path as the Exec key wants it: quoted when it holds anything
// but plain characters, with ", `, $ and \ escaped, and % doubled.
std::string DesktopExecArgument(const std::string &path);

}  // namespace pemi
