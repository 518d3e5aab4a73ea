#include <gtest/gtest.h>

#include <vector>

#include "presentation/dib.h"
#include "presentation/osb_view.h"
#include "presentation/sprite.h"

namespace pemi {
namespace {

CDIB Filled(int w, int h, uint16_t v) {
    CDIB d;
    d.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) d.SetPixel(x, y, v);
    return d;
}

TEST(CopyBits, DarkensAndBlacksOut) {
    struct Case {
        int effect;
        uint16_t out;
    } cases[] = {{0, 0x7FFF}, {1, 0x3DEF}, {2, 0x1CE7}, {3, 0x0C63}, {4, 0x0421}, {5, 0x0000}};
    CDIB white = Filled(4, 3, 0x7FFF);
    for (const Case &c : cases) {
        CDIB dest = Filled(4, 3, 0x1234);
        white.CopyBits(dest, 0, 0, 4, 3, 0, 0, c.effect, kNoTransparency, nullptr);
        EXPECT_EQ(dest.Pixel(2, 1), c.out) << "effect " << c.effect;
    }
}

TEST(CopyBits, ADissolveEndsInTheSecondPictureAndNeverWritesTheKey) {
    const uint16_t key = 0x7C1F, a = 0x001F, b = 0x03E0, bg = 0x4210;
    CDIB pa, pb;
    pa.Create(7, 5);
    pb.Create(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            pa.SetPixel(x, y, (x + y) % 4 == 0 ? key : a);  // some transparent pixels in A
            pb.SetPixel(x, y, x == 3 ? key : x == 5 ? a : b);  // B transparent in column 3, equal to A in 5
        }
    std::vector<int> changedAt;
    CDIB dest = Filled(7, 5, bg);
    int secondCount[6] = {};
    for (int effect = 1; effect <= 5; ++effect) {
        dest = Filled(7, 5, bg);
        pa.CopyBits(dest, 0, 0, 7, 5, 0, 0, effect, key, &pb);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                EXPECT_NE(dest.Pixel(x, y), key);
                if (pb.Pixel(x, y) != pa.Pixel(x, y) && dest.Pixel(x, y) == pb.Pixel(x, y)) {
                ++secondCount[effect];
            }
            }
    }
    // More and more of B shows as the effect rises ...
    for (int e = 1; e < 5; ++e) EXPECT_LE(secondCount[e], secondCount[e + 1]);
    // ... and at 5, B wherever A and B differ (the key of B leaves the background).
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint16_t want = pb.Pixel(x, y) == key ? bg : pb.Pixel(x, y);
            if (pa.Pixel(x, y) != pb.Pixel(x, y)) {
                EXPECT_EQ(dest.Pixel(x, y), want) << x << "," << y;
            }
        }
}

TEST(CopyBits, DissolvePatternsCountFromTheFarEdges) {
    // Effect 1 takes the second picture where both counters are odd: on a
    // 4 x 3 rectangle the counters run 3,2,1 (rows) and 4,3,2,1 (columns).
    CDIB a = Filled(4, 3, 1), b = Filled(4, 3, 2), dest = Filled(4, 3, 0);
    a.CopyBits(dest, 0, 0, 4, 3, 0, 0, 1, 0x7C1F, &b);
    const int expect1[3][4] = {{1, 2, 1, 2}, {1, 1, 1, 1}, {1, 2, 1, 2}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Pixel(x, y), expect1[y][x]) << x << "," << y;
    a.CopyBits(dest, 0, 0, 4, 3, 0, 0, 4, 0x7C1F, &b);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Pixel(x, y), 3 - expect1[y][x]) << x << "," << y;
}

TEST(CopyBits, ClipsToBothPictures) {
    CDIB src = Filled(10, 10, 7), dest = Filled(4, 4, 0);
    src.CopyBits(dest, -2, 2, 10, 10, 0, 0, 0, kNoTransparency, nullptr);
    EXPECT_EQ(dest.Pixel(0, 1), 0);
    EXPECT_EQ(dest.Pixel(0, 2), 7);
    EXPECT_EQ(dest.Pixel(3, 3), 7);
}

// A 16-bit 2 x 2 bitmap whose pixels start `offset` bytes into the file
// (54 is right after the headers); rows bottom-up, each 4 bytes.
std::vector<unsigned char> Bitmap2x2(uint32_t offset, uint16_t top_left, uint16_t bottom_right) {
    std::vector<unsigned char> b(offset + 8, 0);
    auto le = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    le(2, static_cast<uint32_t>(b.size()), 4);
    le(10, offset, 4);
    le(14, 40, 4);  // header size
    le(18, 2, 4);   // width
    le(22, 2, 4);   // height, bottom-up
    le(26, 1, 2);   // planes
    le(28, 16, 2);  // bits per pixel
    le(offset + 2, bottom_right, 2);  // bottom row, second pixel
    le(offset + 4, top_left, 2);      // top row, first pixel
    return b;
}

TEST(Pictures, PixelsAtAnOddOffsetAreReadAsWell) {
    for (uint32_t offset : {54u, 55u}) {
        const std::vector<unsigned char> bmp = Bitmap2x2(offset, 0x7C00, 0x001F);
        CDIB picture;
        ASSERT_TRUE(picture.Attach(bmp.data(), bmp.size())) << offset;
        EXPECT_EQ(picture.Pixel(0, 0), 0x7C00) << offset;
        EXPECT_EQ(picture.Pixel(1, 1), 0x001F) << offset;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(picture.Row(0)) % alignof(uint16_t), 0u) << offset;
    }
}

TEST(Pictures, NamesBecomeResourceNames) {
    EXPECT_EQ(PictureResourceName("BMPS\\ICON_ADD.BMP"), "BMPS_ICON_ADD_BMP");
    EXPECT_EQ(PictureResourceName("Bmps\\Pemi_c01.bmp"), "BMPS_PEMI_C01_BMP");
    CDIB d;
    EXPECT_FALSE(d.Create(0, 5));
    EXPECT_EQ(d.GetWidth(), 16);  // unchanged default
    EXPECT_TRUE(d.Create(3, 2));
    EXPECT_EQ(d.Stride(), 8);  // 6 bytes padded to 4
}

class RecordingView : public COSBView {
public:
    void Render(const Rect &, int) override {}
    std::vector<Rect> shown;

protected:
    void Present(const Rect &r) override { shown.push_back(r); }
};

TEST(OffscreenView, DirtyRectanglesMergeOnIntersection) {
    RecordingView v;
    CDIB bg = Filled(640, 480, 0);
    ASSERT_TRUE(v.CreateBuffer(bg, false));
    v.AddDirty({10, 10, 50, 50});
    v.AddDirty({40, 40, 80, 80});
    v.AddDirty({200, 200, 210, 210});
    v.AddDirty({50, 50, 60, 60});  // inside the merged one
    ASSERT_EQ(v.DirtyList().size(), 2u);
    EXPECT_EQ(v.DirtyList()[0], (Rect{10, 10, 80, 80}));
    EXPECT_EQ(v.DirtyList()[1], (Rect{200, 200, 210, 210}));
    v.AddDirty({80, 10, 90, 20});  // adjacent, not intersecting
    EXPECT_EQ(v.DirtyList().size(), 3u);
    v.RenderAndDrawDirty();
    EXPECT_TRUE(v.DirtyList().empty());
    EXPECT_EQ(v.shown.size(), 3u);
}

class CountingNotify : public CSpriteNotify {
public:
    int count = 0;
    void OnSpriteChange(CSprite &, int, const Rect &, const Rect &) override { ++count; }
};

// A sprite with a picture made in memory: w x h, key colour in the corner.
struct TestSprite : CPhasedSprite {
    TestSprite(int w, int h) {
        Create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(x, y, x >= w / 2 ? 0x001F : 0x7C1F);
        hasPicture_ = true;
        Initialise();
    }
};

TEST(Sprites, NewEqualDepthGoesInFront) {
    TestSprite a(4, 4), b(4, 4), c(4, 4);
    EXPECT_EQ(a.GetDepth(), 50);
    EXPECT_TRUE(a.Visible());
    c.SetDepth(10);
    CSpriteList list;
    list.Insert(&a);
    list.Insert(&c);
    list.Insert(&b);
    std::vector<CSprite *> order(list.Sprites().begin(), list.Sprites().end());
    EXPECT_EQ(order, (std::vector<CSprite *>{&c, &b, &a}));
    // A depth change reorders through the notice.
    a.SetDepth(5);
    EXPECT_EQ(list.Sprites().front(), &a);
}

TEST(Sprites, CellRules) {
    TestSprite s(300, 20);
    CountingNotify n;
    s.SetNotificationObject(&n);
    EXPECT_TRUE(s.SetCellColumns(4));
    EXPECT_EQ(s.GetWidth(), 75);
    EXPECT_FALSE(s.SetCellColumns(0));
    EXPECT_FALSE(s.SetCellColumns(301));
    EXPECT_EQ(s.GetCellColumns(), 4);
    EXPECT_TRUE(s.SetCellRows(2));
    n.count = 0;
    for (int bad : {0, -1, 2}) EXPECT_FALSE(s.SetCurrentRow(bad)) << bad;  // the current one, negative, the count
    EXPECT_EQ(n.count, 0);
    EXPECT_TRUE(s.SetCurrentRow(1));
    EXPECT_EQ(n.count, 1);
}

TEST(Sprites, HitTestsAreStrictAndPassThroughTransparency) {
    TestSprite s(10, 10);  // left half transparent
    s.SetPosition(100, 100);
    EXPECT_TRUE(s.HitTest(107, 105));
    EXPECT_FALSE(s.HitTest(102, 105));  // transparent pixel
    EXPECT_FALSE(s.HitTest(110, 105));  // right edge is outside
    EXPECT_FALSE(s.HitTest(107, 100));  // top edge too, strictly
    s.SetVisible(false);
    EXPECT_FALSE(s.HitTest(107, 105));
}

}  // namespace
}  // namespace pemi
