// Folders and file names.  The program folder (where Pemi and its banks are)
// is the current directory while Pemi runs, so the relative names of the
// texts ("Voices\rain.wav", "Bmps\op1.bmp") resolve against it.
#pragma once

#include <string>
#include <string_view>

namespace pemi {

// Folder of the running executable (no trailing slash).  Tests and tools may
// override it.
std::string ProgramFolder();
void SetProgramFolder(std::string folder);

// Per-user folders following the XDG base directory rules.
std::string ConfigHome();  // $XDG_CONFIG_HOME or ~/.config
std::string DataHome();    // $XDG_DATA_HOME or ~/.local/share

std::string JoinPath(std::string_view a, std::string_view b);

// Turns a name written the Windows way ("Voices\nock.wav") into a local path
// relative to the current directory, resolving each part without regard to
// letter case when the exact spelling does not exist ("BMPS" finds "Bmps").
// Returns the exact path when nothing matches, so opening it simply fails.
std::string LocalPath(std::string_view windows_name);

[[nodiscard]] bool MakeFolders(const std::string &path);

}  // namespace pemi
