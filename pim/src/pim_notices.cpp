/*
 * Builds the Big5 texts the character says about the data file, from what a PimDataFile recorded
 * during Load and from the errno of a failed save. LoadNotice tests in order: a file that could
 * not be read at all, a file read whole (nothing to say), and otherwise lists what was lost and
 * ends with where the original bytes are. Every path passes through PathForSpeech before it goes
 * into a text.
 */
#include "pim_notices.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pemi/big5.h"

namespace pemi::pim {
namespace {

// Why a read or a write failed, in her words.
std::string Reason(int error, bool writing) {
    // Several errnos share one text; any other falls to its system name.
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Big5("磁碟的空間不夠了");
        case EACCES:
        case EPERM: return Big5(writing ? "沒有寫入的權限" : "沒有讀取的權限");
        case EROFS: return Big5("那個磁碟只能讀、不能寫");
        case EISDIR: return Big5("那裡是一個資料夾，不是檔案");
        case ENOTDIR:
        case EEXIST: return Big5("放資料的資料夾建立不起來");
        case EIO: return Big5("磁碟讀寫出了錯");
        default: {
            // strerrorname_np gives the errno's symbolic name, or null for an unknown value, when
            // the number is said instead.
            const char *name = ::strerrorname_np(error);
            return Big5("系統回報了錯誤 ") + (name ? name : std::to_string(error));
        }
    }
}

std::string Count(int n) { return std::to_string(n); }

}  // namespace

std::string PathForSpeech(std::string_view path) {
    // The home folder as the shell writes it, which keeps her words short.
    std::string out;
    // An unset or empty HOME, or HOME "/", leaves the path unshortened.
    if (const char *home = std::getenv("HOME"); home && *home && home != std::string_view("/")) {
        const std::string_view h(home);
        // A '/' must follow the prefix: with HOME /home/u, "/home/u/x" becomes "~/x", while
        // "/home/ux" stays whole.
        if (path.size() > h.size() && path.substr(0, h.size()) == h && path[h.size()] == '/') {
            out = "~";
            path.remove_prefix(h.size());
        }
    }
    for (size_t i = 0; i < path.size();) {
        const auto c = static_cast<unsigned char>(path[i]);
        // The length comes from the UTF-8 lead byte; a continuation byte or an invalid lead counts
        // as one byte.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        std::string big5;
        if (i + len <= path.size() && Utf8ToBig5(path.substr(i, len), &big5)) out += big5;
        else out += '?';
        // A character cut short by the end advances a single byte, so its leftover bytes are taken
        // one at a time.
        i += i + len <= path.size() ? len : 1;
    }
    return out;
}

std::string LoadNotice(const PimDataFile &file) {
    const PimReadReport &r = file.Report();
    // Saving held back with no copy and a whole report arises only when Load found the primary
    // file unreadable, since the report was reset then.
    if (file.SavingHeldBack() && file.KeptCopy().empty() && r.Whole())
        return Big5("你的個人資料檔 ") + PathForSpeech(file.PrimaryPath()) + Big5(" 讀不出來（") +
               Reason(file.LoadError(), false) +
               Big5("）。為了不蓋掉它，這次的變更我都只記在心裡，不會存檔。");
    if (r.Whole()) return {};
    std::string what;
    // Joins the parts with a Big5 comma and puts none before the first.
    auto add = [&](const std::string &part) { what += (what.empty() ? "" : Big5("，")) + part; };
    if (r.ended_early) add(Big5("檔案在中途就斷掉了"));
    if (r.skipped_lines) add(Count(r.skipped_lines) + Big5(" 行看不懂"));
    if (r.over_capacity) add(Count(r.over_capacity) + Big5(" 筆超過了能存放的數量"));
    if (r.cut_records) add(Count(r.cut_records) + Big5(" 筆的文字太長，只留得下前面"));
    if (r.trailing) add(Big5("最後還多了一些看不懂的內容"));
    std::string text = Big5("你的個人資料檔 ") + PathForSpeech(file.LoadedFrom()) + Big5(" 有些地方不完整（") +
                       what + Big5("）。我讀到的是：行程 ") +
                       Count(r.schedules) + Big5(" 筆、通訊錄 ") + Count(r.cards) + Big5(" 筆、待辦事項 ") +
                       Count(r.todos) + Big5(" 件、常用程式 ") + Count(r.launchers) + Big5(" 個。");
    // The ending tells where the original bytes are: in the kept copy, still in place because the
    // copy failed and saving is held back, or untouched in the file read because saves go to the
    // primary path instead.
    if (!file.KeptCopy().empty())
        return text + Big5("原本的檔案我一個字也沒動，另外留了一份在 ") + PathForSpeech(file.KeptCopy()) +
               Big5("。");
    if (file.SavingHeldBack())
        return text + Big5("我想先把原本的檔案留一份，卻沒辦法（") + Reason(file.LoadError(), true) +
               Big5("）。為了不蓋掉它，這次的變更我都只記在心裡，不會存檔。");
    return text + Big5("原本的檔案還在那裡，我不會去動它，變更會存到 ") + PathForSpeech(file.PrimaryPath()) +
           Big5("。");
}

std::string SaveFailureNotice(const PimDataFile &file, int error) {
    // The held-back case was already told by LoadNotice.
    if (error == PimSaveResult::kSaveHeldBack) return {};
    return Big5("你的資料沒辦法存到 ") + PathForSpeech(file.PrimaryPath()) + Big5("（") + Reason(error, true) +
           Big5("）。變更我先記著，下次有變更或關掉的時候會再試一次。");
}

}  // namespace pemi::pim
