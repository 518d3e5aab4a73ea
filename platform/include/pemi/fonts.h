// Text measuring.  Balloons and panels lay their Big5 text out in the face
// 細明體 at 9 points (12 pixels); on Linux "AR PL UMing TW" stands in for it,
// drawn without antialiasing so the embedded bitmaps give crisp text.
// Layout code measures through this interface, so tests can use a fake.
#pragma once

#include <memory>
#include <string_view>

namespace pemi {

struct TextSize {
    int width = 0;
    int height = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size of a single line of Big5 text (line breaks are not interpreted).
    virtual TextSize Measure(std::string_view big5) const = 0;
};

// The measurer of the balloon face; needs a QGuiApplication.
const TextMeasurer &BalloonFaceMeasurer();

// Fixed metrics for tests: every double-byte character `wide` pixels, every
// single-byte character `narrow` pixels, lines `height` pixels high.
class FixedMeasurer : public TextMeasurer {
public:
    FixedMeasurer(int wide = 12, int narrow = 6, int height = 12) : wide_(wide), narrow_(narrow), height_(height) {}
    TextSize Measure(std::string_view big5) const override;

private:
    int wide_, narrow_, height_;
};

}  // namespace pemi
