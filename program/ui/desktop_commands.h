// The commands that run without her window, from a terminal or a desktop
// action: bringing calendars and address books in (--import), writing the
// personal data out (--export-ics, --export-vcf), and starting with the
// desktop session (--autostart on|off).  Each prints what it did and
// answers the process exit code: 0 done, 1 failed (the reason printed), 2 a
// wrong command line.
#pragma once

#include <string>

namespace pemi {

struct DesktopCommand {
    enum class Kind { kNone, kImport, kExportICalendar, kExportVCard, kAutostart };
    Kind kind = Kind::kNone;
    std::string argument;  // the file, or on/off
};

// The command an option names ("--import", "--export-ics", "--export-vcf",
// "--autostart"), or kNone.
DesktopCommand::Kind DesktopCommandNamed(const std::string &option);

// Runs with a QCoreApplication (no display needed).
int RunDesktopCommand(const DesktopCommand &command);

}  // namespace pemi
