/*
 * Keeps the user's XDG autostart entry in the config home's autostart folder. Turning autostart on
 * copies the embedded menu entry, with its Exec line pointed at the program to start and any line
 * that could switch it off replaced by X-GNOME-Autostart-enabled=true. Turning it off writes a
 * Hidden=true stub when a system folder has an entry of the same name, and otherwise deletes the
 * user file. Whether autostart is on is read only from the user file's [Desktop Entry] keys.
 * Writes go through QSaveFile, so a failed write leaves the previous file in place.
 */
#include "ui/autostart.h"

#include <unistd.h>

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "pemi/paths.h"
#include "pemi/resources.h"

namespace pemi {
namespace {

// The menu entry as installed (packaging/<id>.desktop), embedded in the
// program so that the autostart entry says the same.
std::string_view MenuEntry() { return ProgramResources().Find("DESKTOP", "ENTRY").view(); }

// realpath resolves symlinks and "..", so two paths to the same file compare equal. An empty
// result means the path could not be resolved, for example because it does not exist.
std::string RealPath(const std::string &path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// The program to start: the launcher <prefix>/bin/pemi when Pemi is
// installed and it leads here, else the program itself.
std::string ProgramToStart() {
    // The launcher is two folders above the program folder. For example, a program folder of
    // /opt/p/lib/pemi gives /opt/p/bin/pemi.
    const std::string self = JoinPath(ProgramFolder(), "Pemi");
    const std::string launcher = ProgramFolder() + "/../../bin/pemi";
    const std::string real_launcher = RealPath(launcher);
    // The launcher is used only when it resolves to this very binary. The empty check keeps two
    // unresolvable paths from matching as equal empty strings.
    if (!real_launcher.empty() && real_launcher == RealPath(self)) {
        // The prefix is resolved so that the Exec line carries no "..".
        const std::string prefix = RealPath(ProgramFolder() + "/../..");
        return JoinPath(prefix, "bin/pemi");
    }
    return self;
}

// Lines of the [Desktop Entry] group as key -> value (the last one wins).
std::string EntryValue(std::string_view entry, std::string_view key) {
    // The file is scanned line by line. A header line switches groups, so keys in any other group,
    // such as a [Desktop Action …] group, are ignored even when that group comes first.
    std::string value;
    bool in_group = false;
    size_t start = 0;
    while (start < entry.size()) {
        size_t end = entry.find('\n', start);
        if (end == std::string_view::npos) end = entry.size();
        std::string_view line = entry.substr(start, end - start);
        // The CR is stripped so that files with CRLF line ends give the same values.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (!line.empty() && line.front() == '[') {
            in_group = line == "[Desktop Entry]";
            continue;
        }
        if (!in_group) continue;
        // Lines with no '=', such as comments and blank lines, are skipped.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Spaces are trimmed before the '=' and after it, so "Hidden = true" reads as "true".
        // Trailing spaces in the value are kept.
        std::string_view k = line.substr(0, eq);
        while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
        if (k != key) continue;
        std::string_view v = line.substr(eq + 1);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        // A later line overwrites an earlier one. An absent key gives an empty string.
        value.assign(v);
    }
    return value;
}

// An entry of the same name in the system's autostart folders
// ($XDG_CONFIG_DIRS, /etc/xdg): only Hidden=true in ours switches it off.
bool SystemEntryExists() {
    const char *dirs = std::getenv("XDG_CONFIG_DIRS");
    // An unset or empty variable falls back to /etc/xdg.
    std::string list = dirs && *dirs ? dirs : "/etc/xdg";
    size_t start = 0;
    // The condition is `<=` so that the item after the last colon is also visited. Empty items, as
    // in "a::b" or a trailing colon, are skipped by the check below.
    while (start <= list.size()) {
        size_t colon = list.find(':', start);
        if (colon == std::string::npos) colon = list.size();
        const std::string dir = list.substr(start, colon - start);
        // Only existence is tested (F_OK); the system entry's content is not read.
        if (!dir.empty() && ::access(JoinPath(dir, std::string("autostart/") + DesktopId() + ".desktop").c_str(), F_OK) == 0)
            return true;
        start = colon + 1;
    }
    return false;
}

bool WriteEntry(const std::string &text, std::string *error) {
    const std::string folder = JoinPath(ConfigHome(), "autostart");
    if (!MakeFolders(folder)) {
        *error = "cannot create the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. On any failure
    // the old entry stays as it was.
    QSaveFile file(QString::fromStdString(AutostartPath()));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        *error = "cannot write " + AutostartPath() + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace

const char *DesktopId() { return PEMI_APP_ID; }

std::string AutostartPath() { return JoinPath(ConfigHome(), std::string("autostart/") + DesktopId() + ".desktop"); }

bool AutostartEnabled() {
    QFile file(QString::fromStdString(AutostartPath()));
    if (!file.open(QIODevice::ReadOnly)) return false;
    return AutostartEntryEnabled(file.readAll().toStdString());
}

bool SetAutostart(bool on, std::string *error) {
    if (on) return WriteEntry(AutostartEntry(MenuEntry(), ProgramToStart()), error);
    // Deleting the user file would let the system entry start the program again. A minimal entry
    // with Hidden=true shadows it instead.
    if (SystemEntryExists()) return WriteEntry("[Desktop Entry]\nType=Application\nName=Pemi\nHidden=true\n", error);
    // ENOENT counts as success, because a file that is already gone means autostart is already
    // off.
    if (::unlink(AutostartPath().c_str()) != 0 && errno != ENOENT) {
        *error = "cannot remove " + AutostartPath() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string AutostartEntry(std::string_view menu_entry, const std::string &program) {
    std::string out;
    size_t start = 0;
    while (start < menu_entry.size()) {
        size_t end = menu_entry.find('\n', start);
        if (end == std::string_view::npos) end = menu_entry.size();
        const std::string_view line = menu_entry.substr(start, end - start);
        start = end + 1;
        // rfind(prefix, 0) == 0 is a prefix test. TryExec, X-GNOME-Autostart-enabled and Hidden
        // lines are dropped, so the menu entry cannot carry an off switch into the copy.
        if (line.rfind("Exec=", 0) == 0) {
            out += "Exec=" + DesktopExecArgument(program) + "\n";
        } else if (line.rfind("TryExec=", 0) != 0 && line.rfind("X-GNOME-Autostart-enabled=", 0) != 0 &&
                   line.rfind("Hidden=", 0) != 0) {
            out.append(line);
            out += '\n';
        }
    }
    // The on switch is appended once, after every copied line.
    out += "X-GNOME-Autostart-enabled=true\n";
    return out;
}

bool AutostartEntryEnabled(std::string_view entry) {
    // An empty or missing Exec also counts as off. The Hidden stub written by SetAutostart has no
    // Exec, so it reads as off on two counts.
    return EntryValue(entry, "Hidden") != "true" && EntryValue(entry, "X-GNOME-Autostart-enabled") != "false" &&
           !EntryValue(entry, "Exec").empty();
}

std::string DesktopExecArgument(const std::string &path) {
    // A path with none of the reserved characters, such as /usr/bin/pemi, is written bare;
    // anything else is written in double quotes.
    const bool plain = path.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos;
    std::string out = plain ? "" : "\"";
    for (char c : path) {
        if (!plain && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        // A '%' is doubled whether or not the path is quoted, because '%' starts a field code in
        // Exec.
        if (c == '%') out += '%';
        out += c;
    }
    if (!plain) out += '"';
    // The desktop entry's own escape: a backslash is written twice.
    std::string escaped;
    // Example: /a$b gives "/a\$b" after the first pass and "/a\\$b" after this one. A reader
    // undoes the doubled backslash first and then the quoting escape.
    for (char c : out) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace pemi
