// The tester automation's scripts: each line a step with its arguments,
// checked before the program starts; clock, seed and ctrl lines at the top
// take effect before anything else.
#include <cstdio>
#include <sstream>

#include "extras/monitor.h"
#include "pemi/calendar.h"
#include "pemi/clock.h"
#include "pemi/random.h"
#include "pemi/transcript.h"
#include "ui/automation.h"
#include "ui/automation_pim.h"
#include "ui/automation_pim_windows.h"
#include "ui/automation_util.h"

namespace pemi {
namespace {

using automation::ToInt;
using automation::ToWord;

struct CommandInfo {
    const char *name;
    int minArgs, maxArgs;  // -1: free text
};

// Looked up by exact command name; the count of arguments is checked against this table before the
// checks for each command.
const CommandInfo kCommands[] = {
    {"clock", 2, 2},  {"step", 1, 1},   {"wait", 1, 1},       {"idle", 0, 1},    {"click", 2, 2},
    {"rclick", 2, 2}, {"key", 1, 1},    {"text", 1, -1},      {"answer", 1, 2},  {"type", 1, -1},
    {"drop", 1, -1},  {"screenshot", 1, 2}, {"quit", 0, 0},   {"log", 1, -1},
    {"command", 1, 1}, {"next", 0, 1}, {"cpu", 0, 0},  {"move", 2, 2}, {"signal", 1, 1},
    {"memory", 0, 0},  {"dismiss", 0, 0},
    {"menu", 1, 1},    {"request", 1, 2}, {"message", 2, 2}, {"pim", 1, -1},
    {"window", 1, 1},  {"tray", 1, 1},
    {"dclick", 2, 2}, {"select", 2, 2}, {"activate", 2, 2}, {"pim-state", 0, 0},
    {"pick", 1, 2},    {"seed", 1, 1},
    {"ctrl", 0, 0},    {"monitor", 2, 2}, {"monitor-press", 1, 1}, {"monitor-pick", 1, -1}, {"bclick", 2, 2},
    {"random", 1, 1},  {"abort", 0, 0},  {"drop-url", 1, 1}, {"mkfile", 1, 1},
};

}  // namespace

bool ParseAutomationScript(const std::string &text, std::vector<AutomationStep> *steps, std::string *error,
                           const std::string &base_folder) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Strips a trailing CR so CRLF scripts parse like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        // Blank lines and '#' lines are skipped but still counted, so n stays the script's line
        // number in errors.
        if (start == std::string::npos || line[start] == '#') continue;
        AutomationStep s;
        s.line = n;
        std::istringstream words(line.substr(start));
        words >> s.command;
        // The first word is the command, so its first occurrence from start ends it; rest keeps
        // everything after it, blanks trimmed at the front, for texts with spaces.
        size_t restAt = line.find(s.command, start) + s.command.size();
        size_t restStart = line.find_first_not_of(" \t", restAt);
        s.rest = restStart == std::string::npos ? "" : line.substr(restStart);
        std::string w;
        while (words >> w) s.args.push_back(w);
        const CommandInfo *info = nullptr;
        for (const auto &c : kCommands)
            if (s.command == c.name) info = &c;
        if (!info) {
            *error = "line " + std::to_string(n) + ": unknown command \"" + s.command + "\"";
            return false;
        }
        const int count = static_cast<int>(s.args.size());
        // maxArgs -1 lifts the upper bound, so commands with free text only need minArgs.
        if (count < info->minArgs || (info->maxArgs >= 0 && count > info->maxArgs)) {
            *error = "line " + std::to_string(n) + ": wrong number of arguments for \"" + s.command + "\"";
            return false;
        }
        int v;
        // Each of these needs a number first. The count check above guarantees args[0] exists for
        // all of them, and for next only when it has an argument.
        if ((s.command == "step" || s.command == "wait" || s.command == "click" || s.command == "rclick" ||
             s.command == "move" || s.command == "menu" || s.command == "request" || s.command == "message" ||
             s.command == "answer" || s.command == "command" || s.command == "pick" || s.command == "seed" ||
             s.command == "monitor" || s.command == "monitor-press" || s.command == "bclick" ||
             (s.command == "next" && !s.args.empty())) &&
            !ToInt(s.args[0], &v)) {
            *error = "line " + std::to_string(n) + ": \"" + s.args[0] + "\" is not a number";
            return false;
        }
        if (s.command == "random" && s.args[0] != "off" && !ToInt(s.args[0], &v)) {
            *error = "line " + std::to_string(n) + ": random wants a number or off";
            return false;
        }
        long long word;
        // The message's second argument is read by ToWord into a long long.
        if (s.command == "message" && s.args.size() > 1 && !ToWord(s.args[1], &word)) {
            *error = "line " + std::to_string(n) + ": \"" + s.args[1] + "\" is not a number";
            return false;
        }
        // Slash-form pim steps are checked only when they run; the other form's words are counted
        // now.
        if (s.command == "pim" && !IsSlashPimStep(s.args) && !CheckPimStep(s, error)) {
            *error = "line " + std::to_string(n) + ": " + *error;
            return false;
        }
        if (s.command == "bclick" && !ToInt(s.args[1], &v)) {
            *error = "line " + std::to_string(n) + ": \"" + s.args[1] + "\" is not a number";
            return false;
        }
        if (s.command == "screenshot" && s.args.size() > 1 && s.args[1] != "monitor") {
            *error = "line " + std::to_string(n) + ": a screenshot is of the window, or of the \"monitor\"";
            return false;
        }
        if (s.command == "dclick" || s.command == "select" || s.command == "activate") {
            for (const std::string &a : s.args) {
                // Every argument must be a number, except that select may have "open" as its
                // second; &a == &s.args[1] tests the position, not the text.
                if (!ToInt(a, &v) && !(s.command == "select" && a == "open" && &a == &s.args[1])) {
                    *error = "line " + std::to_string(n) + ": \"" + a + "\" is not a number";
                    return false;
                }
            }
        }
        if (s.command == "clock") {
            int y, mo, d, h, mi;
            // The day must exist in its month by DaysInMonth, the hour must be 0-23 and the minute
            // 0-59, so ApplyLeadingSetup can parse the clock again without checks.
            if (std::sscanf(s.args[0].c_str(), "%d-%d-%d", &y, &mo, &d) != 3 ||
                std::sscanf(s.args[1].c_str(), "%d:%d", &h, &mi) != 2 || mo < 1 || mo > 12 || d < 1 ||
                d > calendar::DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 || mi > 59) {
                *error = "line " + std::to_string(n) + ": clock wants YYYY-MM-DD HH:MM";
                return false;
            }
        }
        // Files are named relative to where the tester started Pemi, not to
        // the program folder Pemi works in.
        if ((s.command == "screenshot" || s.command == "drop" || s.command == "mkfile") && !base_folder.empty()) {
            for (std::string &path : s.args)
                if (!path.empty() && path[0] != '/') path = base_folder + "/" + path;
        }
        steps->push_back(std::move(s));
    }
    return true;
}

void ApplyLeadingSetup(std::vector<AutomationStep> *steps) {
    size_t n = 0;
    // Only clock, ctrl and seed lines at the very top are applied; the first other step ends the
    // scan, and later setup lines stay as steps.
    for (; n < steps->size(); ++n) {
        const AutomationStep &s = (*steps)[n];
        if (s.command == "clock") {
            int y, mo, d, h, mi;
            // The return values are not read, because ParseAutomationScript has already checked
            // both words.
            std::sscanf(s.args[0].c_str(), "%d-%d-%d", &y, &mo, &d);
            std::sscanf(s.args[1].c_str(), "%d:%d", &h, &mi);
            SetClock(y, mo, d, h, mi);
            Transcript("clock", s.args[0] + " " + s.args[1]);
        } else if (s.command == "ctrl") {
            HoldCtrlForTester();
            Transcript("ctrl", "held at the start");
        } else if (s.command == "seed") {
            // The seed word is read in base 10 and cast to 32 bits.
            Random::Seed(static_cast<uint32_t>(std::strtoul(s.args[0].c_str(), nullptr, 10)));
            Transcript("seed", s.args[0]);
        } else {
            break;
        }
    }
    // The applied steps are removed, so the run starts at the first other step.
    steps->erase(steps->begin(), steps->begin() + static_cast<long>(n));
}

}  // namespace pemi
