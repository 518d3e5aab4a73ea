// The application: one instance per user, the program folder as current
// directory, the main frame, and the tester automation when asked for; or,
// for the commands that need no window (import, export, autostart), only
// that command.
#pragma once

#include <string>
#include <vector>

#include "ui/desktop_commands.h"

namespace pemi {

class CPemuApp {
public:
    CPemuApp(int argc, char **argv);
    // Runs Pemi until its window closes; the process exit code.
    int Run();

    // The program's own options are taken out; what is left is the command
    // line compared as one text ("-test", "-First", ...).
    const std::string &CommandLine() const { return commandLine_; }
    const std::string &ProgramFolder() const { return programFolder_; }

private:
    int argc_;
    char **argv_;
    std::string commandLine_;
    std::string programFolder_;
    std::string script_, transcript_;
    bool help_ = false, usage_error_ = false;
    bool realTime_ = false;  // the automation in real time
    bool hotSpots_ = false;  // the room's hot spots outlined
    DesktopCommand command_;  // import, export, autostart: run without her window
};

}  // namespace pemi
