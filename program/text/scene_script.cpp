/*
 * Turns script text into records: it cuts the text at its first zero byte, splits rows with
 * ScriptRows, then takes each row's command and up to two arguments with ScriptTokenizer before
 * the name or arrow replacement.
 */
#include "text/scene_script.h"

#include <strings.h>

#include "pemi/big5.h"
#include "text/text_resources.h"

namespace pemi {

std::vector<ScriptRecord> ParseScript(std::string_view text, std::string_view substitution_name) {
    static const std::string kArrow = Big5("↓");
    text = text.substr(0, text.find('\0'));
    std::vector<ScriptRecord> records;
    for (std::string_view row : ScriptRows(text)) {
        ScriptTokenizer tokens(row);
        // The command stops at TAB or colon, so "lavel:x" gives command "lavel" and argument "x";
        // the arguments stop only at TAB, so a colon inside a text stays.
        auto command = tokens.Next("\t:");
        if (!command) continue;
        auto arg1 = tokens.Next("\t");
        auto arg2 = arg1 ? tokens.Next("\t") : std::nullopt;
        ScriptRecord r;
        r.command = *command;
        if (!arg1) {
            if (::strcasecmp(r.command.c_str(), "wait") == 0) records.push_back(std::move(r));
            continue;
        }
        if (!substitution_name.empty() && FindCharacters(*arg1, "%s") != std::string_view::npos)
            r.arg1 = ReplaceCharacters(*arg1, "%s", substitution_name);
        else
            r.arg1 = ReplaceCharacters(*arg1, kArrow, "\r\n");
        if (arg2) r.arg2 = ReplaceCharacters(*arg2, kArrow, "\r\n");
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace pemi
