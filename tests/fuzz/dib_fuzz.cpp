// The picture reader (the DIB resources of the picture banks and the
// program): any bytes attach or are refused without harm, and an attached
// picture can be read and drawn whole with every effect.
#include <cstdint>

#include "fuzz_check.h"
#include "presentation/dib.h"

using namespace pemi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CDIB picture;
    if (!picture.Attach(data, size)) return 0;
    FUZZ_CHECK(picture.GetWidth() > 0 && picture.GetHeight() > 0);
    unsigned sum = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) sum += picture.Pixel(x, y);
    CDIB canvas;
    FUZZ_CHECK(canvas.Create(40, 30));
    const uint16_t transparent = picture.Pixel(0, 0);
    for (int effect = 0; effect <= 5; ++effect) {
        picture.CopyBits(canvas, -3, -2, 50, 50, 1, 1, effect, kNoTransparency, nullptr);
        picture.CopyBits(canvas, 5, 4, 50, 50, 0, 0, effect, transparent, &canvas);
    }
    volatile unsigned sink = sum;  // every pixel was read
    (void)sink;
    return 0;
}
