// pemi-art IN OUT.bmp [--size WxH] [--sprite] [--no-dither] [--renderer rsvg|qt]
// Turns an SVG (or PNG) picture into the 16-bit pictures the program draws:
// a BMP file with a 40-byte info header, 5-5-5 RGB pixels, bottom-up rows
// padded to four bytes.
//   --renderer  rsvg (default): SVG 1.1 through rsvg-convert (clip paths,
//               masks, blur filters); qt: QtSvg (SVG Tiny, no clip paths).
// A sprite's SVG may name the only rectangles it keeps, in an attribute of
// its root element: data-pemi-keep="x,y,w,h x,y,w,h ...".  Everything else
// becomes transparent after the picture has been drawn whole, so what is
// kept is exactly what the whole picture shows there (blink overlays).
//   --sprite    pixels less than half covered become the transparent colour,
//               which is written into the top-left pixel (the program takes
//               the transparent colour from there); no opaque pixel is ever
//               given that colour.
//   --no-dither plain rounding to 5 bits per channel (flat art, icons);
//               otherwise a 4 x 4 ordered dither keeps gradients smooth.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kKey = 0x7C1F;  // magenta: the transparent colour of sprites

const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The program shows a 5-bit channel c as (c << 3) | (c >> 2), so the 5-bit
// value nearest to an 8-bit v is round(v * 31 / 255): that keeps the
// program's text background colours (FF FF CE, FF E7 C6, D6 DE FF, ...)
// exact.  With dither the fraction decides against a 4 x 4 Bayer threshold.
uint16_t To555(int r, int g, int b, int x, int y, bool dither) {
    auto q = [&](int v) {
        int f = v * 31;                      // 5-bit value times 255
        int c = f / 255, frac = f % 255;     // floor and remainder
        if (dither) {
            if (frac * 16 > (2 * kBayer[y & 3][x & 3] + 1) * 255 / 2) ++c;
        } else if (frac * 2 >= 255) {
            ++c;
        }
        return c > 31 ? 31 : c;
    };
    return static_cast<uint16_t>(q(r) << 10 | q(g) << 5 | q(b));
}

void Put16(std::vector<unsigned char> &o, uint16_t v) {
    o.push_back(static_cast<unsigned char>(v & 0xFF));
    o.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char> &o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: pemi-art IN OUT.bmp [--size WxH] [--sprite] [--no-dither] [--renderer rsvg|qt]\n";
        return 2;
    }
    std::string in = argv[1], out = argv[2];
    int w = 0, h = 0;
    bool sprite = false, dither = true, rsvg = true;
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (!std::strcmp(argv[i], "--sprite")) sprite = true;
        else if (!std::strcmp(argv[i], "--no-dither")) dither = false;
        else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
            std::string r = argv[++i];
            if (r != "rsvg" && r != "qt") {
                std::cerr << "pemi-art: unknown renderer " << r << "\n";
                return 2;
            }
            rsvg = r == "rsvg";
        }
        else {
            std::cerr << "pemi-art: unknown option " << argv[i] << "\n";
            return 2;
        }
    }

    QImage img;
    if (in.size() > 4 && in.substr(in.size() - 4) == ".svg" && rsvg) {
        // rsvg-convert writes a PNG of the picture to its standard output.
        QStringList args;
        if (w > 0) args << "-w" << QString::number(w) << "-h" << QString::number(h);
        args << QString::fromStdString(in);
        QProcess p;
        p.start("rsvg-convert", args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::cerr << in << ": rsvg-convert failed: " << p.readAllStandardError().toStdString() << "\n";
            return 1;
        }
        if (!img.loadFromData(p.readAllStandardOutput(), "PNG")) {
            std::cerr << in << ": rsvg-convert gave no picture\n";
            return 1;
        }
        if (w > 0 && (img.width() != w || img.height() != h))
            img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (in.size() > 4 && in.substr(in.size() - 4) == ".svg") {
        // QtSvg needs a GUI application (fonts); rsvg-convert and PNG input do not.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
        QSvgRenderer svg(QString::fromStdString(in));
        if (!svg.isValid()) {
            std::cerr << in << ": not a valid SVG picture\n";
            return 1;
        }
        QSize size = w > 0 ? QSize(w, h) : svg.defaultSize();
        img = QImage(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    } else {
        img.load(QString::fromStdString(in));
        if (img.isNull()) {
            std::cerr << in << ": cannot be read as a picture\n";
            return 1;
        }
        if (w > 0) img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    img = img.convertToFormat(QImage::Format_ARGB32);
    w = img.width();
    h = img.height();

    const int stride = (w * 2 + 3) & ~3;
    std::vector<unsigned char> bmp;
    const uint32_t bitsOffset = 14 + 40;
    // File header
    bmp.push_back('B');
    bmp.push_back('M');
    Put32(bmp, bitsOffset + static_cast<uint32_t>(stride * h));
    Put32(bmp, 0);
    Put32(bmp, bitsOffset);
    // Info header
    Put32(bmp, 40);
    Put32(bmp, static_cast<uint32_t>(w));
    Put32(bmp, static_cast<uint32_t>(h));
    Put16(bmp, 1);
    Put16(bmp, 16);
    Put32(bmp, 0);  // no compression: 5-5-5
    Put32(bmp, static_cast<uint32_t>(stride * h));
    Put32(bmp, 2835);
    Put32(bmp, 2835);
    Put32(bmp, 0);
    Put32(bmp, 0);

    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = line[x];
            uint16_t v;
            if (sprite && qAlpha(c) < 128) {
                v = kKey;
            } else {
                // Blend what is left of transparency over white for rooms,
                // keep the colour as is for sprites.
                int a = sprite ? 255 : qAlpha(c);
                int r = (qRed(c) * a + 255 * (255 - a)) / 255;
                int g = (qGreen(c) * a + 255 * (255 - a)) / 255;
                int b = (qBlue(c) * a + 255 * (255 - a)) / 255;
                v = To555(r, g, b, x, y, dither);
                if (sprite && v == kKey) v = 0x7C1E;
            }
            px[static_cast<size_t>(y) * w + x] = v;
        }
    }
    if (sprite && in.size() > 4 && in.substr(in.size() - 4) == ".svg") {
        std::ifstream f(in);
        std::string head(4096, '\0');
        f.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(f.gcount()));
        std::smatch m;
        if (std::regex_search(head, m, std::regex("data-pemi-keep=\"([^\"]*)\""))) {
            std::vector<QRect> keep;
            std::istringstream rs(m[1].str());
            std::string item;
            while (rs >> item) {
                int x, y, kw, kh;
                if (std::sscanf(item.c_str(), "%d,%d,%d,%d", &x, &y, &kw, &kh) == 4) keep.emplace_back(x, y, kw, kh);
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool in_keep = false;
                    for (const QRect &r : keep) in_keep = in_keep || r.contains(x, y);
                    if (!in_keep) px[static_cast<size_t>(y) * w + x] = kKey;
                }
        }
    }
    if (sprite) px[0] = kKey;

    for (int y = h - 1; y >= 0; --y) {
        size_t before = bmp.size();
        for (int x = 0; x < w; ++x) Put16(bmp, px[static_cast<size_t>(y) * w + x]);
        while (bmp.size() - before < static_cast<size_t>(stride)) bmp.push_back(0);
    }
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char *>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    return o ? 0 : 1;
}
