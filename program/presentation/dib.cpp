/*
 * Loads 16-bit bitmaps into CDIB pictures and copies rectangles between them with darkening, a
 * colour key and dissolves. Attach checks a BMP header and either points at its pixel bytes or
 * copies them when misaligned. Row reads from bits_ whichever storage it is, but MutableRow writes
 * only into owned_, so CopyBits refuses a destination that does not own its bits. Loading runs
 * name, resource name, program or bank resource, then Attach.
 */
#include "presentation/dib.h"

#include <algorithm>
#include <cstring>

#include "pemi/big5.h"
#include "pemi/resources.h"
#include "presentation/image_bank.h"

namespace pemi {
namespace {


// Little-endian reads whatever the host order; the top byte is widened first so shifting it by 24
// never overflows int.
uint32_t Le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::string PictureResourceName(std::string_view name) {
    std::string out(name);
    // CharLength steps over whole characters, so only single-byte '\', '.' and '/' become '_'; a
    // byte inside a longer character is left as it is.
    for (size_t i = 0; i < out.size();) {
        size_t n = CharLength(out, i);
        if (n == 1 && (out[i] == '\\' || out[i] == '.' || out[i] == '/')) out[i] = '_';
        i += n;
    }
    return UpperAscii(out);
}


CDIB::CDIB() { Create(16, 16); }
CDIB::~CDIB() = default;

bool CDIB::Create(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // Rows are padded to four bytes: width 3 gives 6 bytes, rounded to 8.
    stride_ = (width * 2 + 3) & ~3;
    owned_.assign(static_cast<size_t>(stride_) * height, 0);
    bits_ = owned_.data();
    name_.clear();
    return true;
}

bool CDIB::Attach(const unsigned char *bmp, size_t size) {
    if (!bmp || size < 14 + 40 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    const uint32_t offset = Le32(bmp + 10);
    const unsigned char *info = bmp + 14;
    const uint32_t infoSize = Le32(info);
    const int32_t w = static_cast<int32_t>(Le32(info + 4));
    const int32_t h = static_cast<int32_t>(Le32(info + 8));
    // Accepted only: positive width and height up to 8192 (a negative height, meaning top-down
    // rows, is refused), one plane, 16 bits a pixel and no compression.
    if (infoSize < 40 || w <= 0 || h <= 0 || w > 8192 || h > 8192 || Le16(info + 12) != 1 ||
        Le16(info + 14) != 16 || Le32(info + 16) != 0)
        return false;
    const int stride = (w * 2 + 3) & ~3;
    // The pixels must start after both headers and fit in the buffer, the product taken in 64
    // bits; nothing is changed before these checks pass, so a refused file leaves the picture as
    // it was.
    if (offset < 14 + infoSize || offset > size || static_cast<uint64_t>(stride) * h > size - offset) return false;
    width_ = w;
    height_ = h;
    stride_ = stride;
    const unsigned char *bits = bmp + offset;
    if (reinterpret_cast<uintptr_t>(bits) % alignof(uint16_t) == 0) {
        // Emptying owned_ makes OwnsBits false, so this picture cannot be a CopyBits destination.
        owned_.clear();
        owned_.shrink_to_fit();
        bits_ = bits;
    } else {
        // Pixels are read as 16-bit words, which an odd address cannot
        // hold: such bits (an odd pixel offset in the file) are copied.
        owned_.assign(bits, bits + static_cast<size_t>(stride) * h);
        bits_ = owned_.data();
    }
    return true;
}

bool CDIB::Load(std::string_view name, CImageBank *banks) { return LoadResource(PictureResourceName(name), banks); }

bool CDIB::LoadResource(std::string_view resource_name, CImageBank *banks) {
    ResourceBytes bytes = ProgramResources().Find("DIB", resource_name);
    // Banks are tried only while nothing is found; a null banks pointer stops after the program's
    // own resources.
    for (int bank = 0; !bytes && bank < 2; ++bank) {
        if (!banks) break;
        ResourceModule m = banks->GetBankModule(bank);
        if (m.valid()) bytes = m.Find("DIB", resource_name);
    }
    if (!bytes || !Attach(bytes.data, bytes.size)) return false;
    name_ = std::string(resource_name);
    return true;
}

void CDIB::CopyBits(CDIB &dest, int dx, int dy, int width, int height, int sx, int sy, int effect,
                    uint16_t transparent, const CDIB *second) const {
    // MutableRow writes into owned_, so a picture using resource bytes in place is never written.
    if (!dest.OwnsBits()) return;
    // Clip to both pictures (and to the second one when it takes part).
    if (dx < 0) { sx -= dx; width += dx; dx = 0; }
    if (dy < 0) { sy -= dy; height += dy; dy = 0; }
    if (sx < 0) { dx -= sx; width += sx; sx = 0; }
    if (sy < 0) { dy -= sy; height += sy; sy = 0; }
    width = std::min({width, dest.width_ - dx, width_ - sx});
    height = std::min({height, dest.height_ - dy, height_ - sy});
    const bool useSecond = second && transparent != kNoTransparency;
    if (useSecond) {
        width = std::min(width, second->width_ - sx);
        height = std::min(height, second->height_ - sy);
    }
    if (width <= 0 || height <= 0) return;

    if (transparent == kNoTransparency) {
        static const struct { int shift; uint16_t mask; } kDark[] = {
            {0, 0x7FFF}, {1, 0x3DEF}, {2, 0x1CE7}, {3, 0x0C63}, {4, 0x0421}};
        for (int y = 0; y < height; ++y) {
            uint16_t *d = dest.MutableRow(dy + y) + dx;
            const uint16_t *s = Row(sy + y) + sx;
            if (effect == 5) {
                std::memset(d, 0, static_cast<size_t>(width) * 2);
            } else if (effect <= 0 || effect > 5) {
                std::memcpy(d, s, static_cast<size_t>(width) * 2);
            } else {
                const int k = kDark[effect].shift;
                const uint16_t m = kDark[effect].mask;
                for (int x = 0; x < width; ++x) d[x] = static_cast<uint16_t>((s[x] >> k) & m);
            }
        }
        return;
    }

    // With a transparent colour but no second picture, or an effect outside 1-5, only the colour
    // key applies.
    if (!useSecond || effect <= 0 || effect > 5) {
        for (int y = 0; y < height; ++y) {
            uint16_t *d = dest.MutableRow(dy + y) + dx;
            const uint16_t *s = Row(sy + y) + sx;
            for (int x = 0; x < width; ++x) {
                const uint16_t p = s[x];
                d[x] = p != transparent ? p : d[x];
            }
        }
        return;
    }

    // Which columns take the second picture, for the two kinds of row each
    // effect has (counter odd / even, or divisible by 3 / not).
    std::vector<uint8_t> colA(static_cast<size_t>(width)), colB(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const int c = width - x;  // column counter, counted down from the far edge
        const bool cOdd = c & 1, c3 = c % 3 == 0;
        switch (effect) {
            case 1: colA[x] = cOdd; colB[x] = 0; break;            // rows odd / even
            case 2: colA[x] = !c3; colB[x] = 0; break;              // rows not /3, /3
            case 3: colA[x] = c3; colB[x] = 1; break;               // rows not /3, /3
            case 4: colA[x] = !cOdd; colB[x] = 1; break;            // rows odd / even
            default: colA[x] = 1; colB[x] = 1; break;
        }
    }
    for (int y = 0; y < height; ++y) {
        const int r = height - y;  // row counter
        bool rowA;
        switch (effect) {
            case 1: case 4: rowA = r & 1; break;
            case 2: case 3: rowA = r % 3 != 0; break;
            default: rowA = true; break;
        }
        // Rows where rowA is true use colA, the others colB: for effect 4 odd rows take the second
        // picture in even columns and even rows in every column, so only cells with both counters
        // odd keep this picture.
        const uint8_t *use = rowA ? colA.data() : colB.data();
        uint16_t *d = dest.MutableRow(dy + y) + dx;
        const uint16_t *s = Row(sy + y) + sx;
        const uint16_t *t = second->Row(sy + y) + sx;
        for (int x = 0; x < width; ++x) {
            // The chosen pixel is still checked against the transparent colour, whichever picture
            // it came from.
            const uint16_t p = (use[x] && t[x] != s[x]) ? t[x] : s[x];
            d[x] = p != transparent ? p : d[x];
        }
    }
}

}  // namespace pemi
