/*
 * Converts between Big5 text and Qt strings through UTF-8, and builds the 12-pixel, unantialiased
 * balloon font, whose family name is mapped once to an installed substitute. Two TextMeasurer
 * implementations size Big5 text: one uses Qt font metrics of that font, and the other counts
 * two-byte characters as wide and all others as narrow.
 */
#include "pemi/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "pemi/big5.h"
#include "pemi/qt_bridge.h"

namespace pemi {

QString ToQString(std::string_view big5) { return QString::fromStdString(Big5ToUtf8(big5)); }

bool FromQString(const QString &text, std::string *out) { return Utf8ToBig5(text.toStdString(), out); }

QFont BalloonFont() {
    // The substitution is registered on the first call only; later fonts rely on it already being
    // in place.
    static bool substituted = false;
    if (!substituted) {
        QFont::insertSubstitution(QStringLiteral("細明體"), QStringLiteral("AR PL UMing TW"));
        substituted = true;
    }
    QFont f(QStringLiteral("細明體"));
    f.setPixelSize(12);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

namespace {

class QtMeasurer : public TextMeasurer {
public:
    // Metrics are taken once, when BalloonFaceMeasurer first constructs its shared instance.
    QtMeasurer() : metrics_(BalloonFont()) {}
    TextSize Measure(std::string_view big5) const override {
        QString s = ToQString(big5);
        return {metrics_.horizontalAdvance(s), metrics_.height()};
    }

private:
    QFontMetrics metrics_;
};

}  // namespace

const TextMeasurer &BalloonFaceMeasurer() {
    static QtMeasurer m;
    return m;
}

TextSize FixedMeasurer::Measure(std::string_view big5) const {
    int w = 0;
    for (size_t i = 0; i < big5.size();) {
        // CharLength gives the byte length of the character at i. With wide 12 and narrow 6, one
        // Big5 character followed by "A" measures 18.
        size_t n = CharLength(big5, i);
        w += n == 2 ? wide_ : narrow_;
        i += n;
    }
    return {w, height_};
}

}  // namespace pemi
