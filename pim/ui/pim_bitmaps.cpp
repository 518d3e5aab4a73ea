#include "pim_bitmaps.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <string>

#include "pemi/resources.h"

// The library's resource module, laid down by the build from the set PIM.
extern "C" const PemiResourceDirectory pemi_pim_resources;

namespace pemi::pim {
namespace {

ResourceModule Module() { return ResourceModule(&pemi_pim_resources); }

// A BMP file as 32-bit pixels.  Qt widens 5-bit channels by shifting only
// (31 becomes 248); the pictures' colours are meant with the high bits
// repeated below (31 becomes 255, 0xCE stays 0xCE), as the room draws them.
QImage Decode(const ResourceBytes &bytes) {
    QImage image = QImage::fromData(bytes.data, static_cast<int>(bytes.size), "BMP").convertToFormat(QImage::Format_RGB32);
    const bool sixteen_bits = bytes.size > 29 && bytes.data[28] == 16 && bytes.data[29] == 0;
    if (image.isNull() || !sixteen_bits) return image;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            const auto widen = [](int v) { return v | (v >> 5); };
            row[x] = qRgb(widen(qRed(c)), widen(qGreen(c)), widen(qBlue(c)));
        }
    }
    return image;
}

QImage StandIn(QSize size) {
    QImage pix(size.isValid() && !size.isEmpty() ? size : QSize(1, 1), QImage::Format_RGB32);
    pix.fill(QColor(0xF0, 0xE8, 0xEC));
    {
        QPainter p(&pix);
        p.setPen(QColor(0xB0, 0x98, 0xA4));
        p.drawRect(pix.rect().adjusted(0, 0, -1, -1));
    }
    return pix;
}

}  // namespace

bool HasPimBitmap(std::string_view name) { return static_cast<bool>(Module().Find("BITMAP", name)); }

const QImage &PimBitmap(std::string_view name, QSize size) {
    static std::map<std::string, QImage, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    QImage pix;
    if (const ResourceBytes bytes = Module().Find("BITMAP", name)) pix = Decode(bytes);
    if (pix.isNull()) pix = StandIn(size);
    return cache.emplace(std::string(name), std::move(pix)).first->second;
}

const QImage &PimBitmap(int number, QSize size) { return PimBitmap(std::to_string(number), size); }

}  // namespace pemi::pim
