// 16-bit pictures: 5-5-5 RGB pixels (bit 15 unused), rows stored bottom-up
// and padded to four bytes.  A picture either owns its bits or uses the bytes
// of a resource in place (pictures from the banks are never copied).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/geometry.h"

namespace pemi {

class CImageBank;

// 0xFFFF is never a picture colour; as the transparent colour it means that
// nothing is transparent.
constexpr uint16_t kNoTransparency = 0xFFFF;

class CDIB {
public:
    CDIB();  // a 16 x 16 black picture
    virtual ~CDIB();
    CDIB(const CDIB &) = delete;
    CDIB &operator=(const CDIB &) = delete;
    // Moving keeps the bits where they are (the vector's buffer moves along).
    CDIB(CDIB &&) = default;
    CDIB &operator=(CDIB &&) = default;

    // A zeroed picture of the given size; false (nothing changes) for sizes
    // that are not positive.
    bool Create(int width, int height);
    // Path-like name -> resource name: every '\' and '.' becomes '_', upper
    // case ("BMPS\ICON_ADD.BMP" -> "BMPS_ICON_ADD_BMP").
    virtual bool Load(std::string_view name, CImageBank *banks = nullptr);
    // "DIB" resource: the program first, then picture banks 0 and 1 of
    // `banks` (none: the program only).  A picture found nowhere (or not a
    // 16-bit bottom-up bitmap) leaves this one unchanged and answers false.
    virtual bool LoadResource(std::string_view resource_name, CImageBank *banks = nullptr);
    // Uses the bytes of a BMP file in place (they must outlive the picture).
    bool Attach(const unsigned char *bmp, size_t size);

    virtual int GetWidth() const { return width_; }
    virtual int GetHeight() const { return height_; }
    virtual Rect GetRect() const { return {0, 0, GetWidth(), GetHeight()}; }
    const std::string &name() const { return name_; }

    // Pixels by top-down coordinates.
    uint16_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, uint16_t v) { MutableRow(y)[x] = v; }
    const uint16_t *Row(int y) const {
        return reinterpret_cast<const uint16_t *>(bits_ + static_cast<size_t>(height_ - 1 - y) * stride_);
    }
    uint16_t *MutableRow(int y) {
        return reinterpret_cast<uint16_t *>(owned_.data() + static_cast<size_t>(height_ - 1 - y) * stride_);
    }
    const unsigned char *Bits() const { return bits_; }
    int Stride() const { return stride_; }
    bool OwnsBits() const { return !owned_.empty(); }

    // Copies a rectangle of this picture into `dest` (which must own its
    // bits).  Without a transparent colour (kNoTransparency) the effect
    // darkens: 0 plain, 1-4 half, quarter, eighth, sixteenth, 5 black.  With
    // one, pixels of that colour are never written, and when `second` is
    // given the effect dissolves towards it: 1 takes `second` where the row
    // and column counters are both odd, 2 where neither is divisible by 3,
    // 3 where either is, 4 unless both are odd, 5 always.  The counters
    // count down from the rectangle's far edges (height ... 1, width ... 1).
    void CopyBits(CDIB &dest, int dx, int dy, int width, int height, int sx, int sy, int effect,
                  uint16_t transparent, const CDIB *second) const;

private:
    int width_ = 0, height_ = 0, stride_ = 0;
    const unsigned char *bits_ = nullptr;
    std::vector<unsigned char> owned_;
    std::string name_;
};

// Resource name of a path-like picture name.
std::string PictureResourceName(std::string_view name);

}  // namespace pemi
