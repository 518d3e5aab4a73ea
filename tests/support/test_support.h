#pragma once

#include <string>

namespace pemi::test {

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at a fresh temporary folder.
std::string IsolateUserFolders();
std::string TempFolder();
std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &bytes);

}  // namespace pemi::test
