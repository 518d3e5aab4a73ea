/*
 * Maps album entry numbers to TEXT_ALBAM labels, thumbnail resource names and pages, and decides
 * availability from the story flags. CAlbumPages takes the list of available labels once and
 * answers page questions by searching it, so its first and last pages are fixed at construction.
 */
#include "extras/album_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>

#include "text/scene_script.h"

namespace pemi {

std::string AlbumLabel(int entry) {
    if (entry <= 3) return "op" + std::to_string(entry);
    if (entry == 4) return "iv25";
    if (entry == 5) return "iv26";
    // Example: entry 6 gives iv1, entry 29 gives iv24, entry 30 gives iv90.
    return "iv" + std::to_string(entry <= 29 ? entry - 5 : entry + 60);
}

std::string AlbumThumbnail(int entry, bool picked) {
    const std::string label = AlbumLabel(entry);
    std::string upper = label;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Example: entry 8, not picked, gives ALBAM_IV3s_bmp.
    return "ALBAM_" + upper + (picked ? "g_bmp" : "s_bmp");
}

bool AlbumAvailable(std::string_view label, const std::function<bool(std::string_view)> &flag_set) {
    if (label == "op1" || label == "op2" || label == "op3") return true;
    if (label == "iv26") return flag_set("iv261") || flag_set("iv262");
    return flag_set(label);
}

std::vector<std::string> AvailableAlbumLabels(std::string_view script,
                                              const std::function<bool(std::string_view)> &flag_set) {
    std::vector<std::string> out;
    for (const ScriptRecord &r : ParseScript(script, {})) {
        if (out.size() >= 100) break;
        // Only records whose command matches case-insensitively and that carry a label count; the
        // limit of 100 counts kept labels, not records read.
        if (::strcasecmp(r.command.c_str(), "lavel") != 0 || r.arg1.empty()) continue;
        if (AlbumAvailable(r.arg1, flag_set)) out.push_back(r.arg1);
    }
    return out;
}

std::vector<int> AlbumPageEntries(int page) {
    if (page <= 0) return {1, 2, 3, 4, 5};
    std::vector<int> e;
    for (int i = 0; i < 6; ++i) e.push_back(6 * page + i);
    return e;
}

CAlbumPages::CAlbumPages(const std::vector<std::string> &available) : available_(available) {
    first_ = 0;
    while (first_ < kAlbumLastPage && !PageHasEntry(first_)) ++first_;
    last_ = first_;
    for (int p = first_; p <= kAlbumLastPage; ++p)
        if (PageHasEntry(p)) last_ = p;
}

bool CAlbumPages::Available(int entry) const {
    return std::find(available_.begin(), available_.end(), AlbumLabel(entry)) != available_.end();
}

bool CAlbumPages::PageHasEntry(int page) const {
    for (int e : AlbumPageEntries(page))
        if (Available(e)) return true;
    return false;
}

int CAlbumPages::Start(int remembered) const { return remembered >= first_ && remembered <= last_ ? remembered : first_; }

int CAlbumPages::Next(int page) const {
    // Example with entries on pages 0 and 2 only: Next(2) wraps to 0, and Previous(0) wraps to 2.
    for (int p = page + 1; p <= last_; ++p)
        if (PageHasEntry(p)) return p;
    return first_;
}

int CAlbumPages::Previous(int page) const {
    for (int p = page - 1; p >= first_; --p)
        if (PageHasEntry(p)) return p;
    return last_;
}

}  // namespace pemi
