// The album's pages, as rules without windows: the entries (numbered from
// 1), their labels in TEXT_ALBAM and thumbnails, which sections are
// available by the story flags, and how the pages turn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pemi {

// "op1".."op3", "iv25", "iv26", "iv1".."iv24" (entries 6-29), then "iv90", ...
std::string AlbumLabel(int entry);
// The thumbnail's resource name ("ALBAM_IV3s_bmp", or "...g_bmp" picked).
std::string AlbumThumbnail(int entry, bool picked);

// Whether a section of that label may be shown: the prologue always, "iv26"
// by "iv261" or "iv262", any other by the flag of its own name.
bool AlbumAvailable(std::string_view label, const std::function<bool(std::string_view)> &flag_set);
// The labels of TEXT_ALBAM's sections ("lavel" records) available, in
// table order, at most 100.
std::vector<std::string> AvailableAlbumLabels(std::string_view script,
                                              const std::function<bool(std::string_view)> &flag_set);

constexpr int kAlbumLastPage = 4;
// Page 0 holds entries 1-5, page p the six entries 6p to 6p + 5.
std::vector<int> AlbumPageEntries(int page);

// The pages that hold an available entry: the first from page 0 up, the
// last up to page 4 (at least the first); the page to show from a
// remembered one; the next and previous page with wrap-around.
class CAlbumPages {
public:
    explicit CAlbumPages(const std::vector<std::string> &available);
    bool Available(int entry) const;
    int First() const { return first_; }
    int Last() const { return last_; }
    int Start(int remembered) const;
    int Next(int page) const;
    int Previous(int page) const;

private:
    bool PageHasEntry(int page) const;
    std::vector<std::string> available_;
    int first_ = 0, last_ = 0;
};

}  // namespace pemi
