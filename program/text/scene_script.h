// Scene scripts: a story scene as lines of commands ("lavel", "txt", "sel",
// "bmp", "BGM", "wait", ...), from a TEXT table (TEXT_ALBAM, TEXT_OPENING)
// or built from the memorial table.  Rows are split at any run of CR and LF
// (empty rows vanish); a row's command runs to the first TAB or ":", its two
// arguments are the next runs of non-TAB characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pemi {

struct ScriptRecord {
    std::string command;  // compared without regard to case
    std::string arg1;     // file name, value, label, text or voice reference
    std::string arg2;     // the text of a voiced line, or a label's title
};

// Parses a script; the text ends at its first zero byte.  A row without
// argument 1 is kept only when its command is "wait".  With a substitution
// name, every "%s" of argument 1 becomes the name (and its "↓" stay);
// otherwise every "↓" of argument 1 becomes CR LF.  Every "↓" of argument
// 2 becomes CR LF.  Nothing is cut: fields keep their whole text.
std::vector<ScriptRecord> ParseScript(std::string_view text, std::string_view substitution_name = {});

}  // namespace pemi
