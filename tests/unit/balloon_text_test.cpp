#include <gtest/gtest.h>

#include "pemi/big5.h"
#include "pemi/fonts.h"
#include "presentation/balloon_text.h"

namespace pemi {
namespace {

const FixedMeasurer kFace(12, 6, 12);  // the balloon face's metrics

std::string Repeat(const char *utf8, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Big5(utf8);
    return s;
}

std::vector<std::string> Lines(const std::string &laid) { return SplitBalloonLines(laid); }

TEST(BalloonText, AShortLineStaysOneLine) {
    const std::string text = Repeat("好", 31) + "ab";  // 372 + 12 = 384 px
    BalloonLayout l = LayoutBalloonText(text, kFace);
    EXPECT_FALSE(l.multiLine);
    EXPECT_EQ(l.text, text);
    EXPECT_EQ(l.size.width, 384);
    BalloonGrowth g = PlanBalloonGrowth({100, 100, 500, 160}, {10, 10, 394, 40}, l.size, Rect{0, 0, 640, 480});
    EXPECT_FALSE(g.grown);  // the field is already that wide
    EXPECT_EQ(g.balloon, (Rect{100, 100, 500, 160}));
}

TEST(BalloonText, BreaksAfterTheFirstPunctuationPastTwoHundredPixels) {
    // "、" at 132 px does not break; "。" at 252 px does.
    const std::string text = Repeat("好", 10) + Big5("、") + Repeat("好", 9) + Big5("。") + Repeat("好", 15);
    BalloonLayout l = LayoutBalloonText(text, kFace);
    ASSERT_TRUE(l.multiLine);
    auto lines = Lines(l.text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Repeat("好", 10) + Big5("、") + Repeat("好", 9) + Big5("。"));
    EXPECT_EQ(l.size.width, 252);
    EXPECT_EQ(l.size.height, 2 * 14);  // line height: text height + 2
}

TEST(BalloonText, WithoutPunctuationOnlyTheFourHundredFiftyPixelLimitBreaks) {
    BalloonLayout l = LayoutBalloonText(Repeat("好", 50), kFace);
    ASSERT_TRUE(l.multiLine);
    auto lines = Lines(l.text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Repeat("好", 38));  // the 38th character crossed 450 px
    // Single-byte runs break only there too, never early at punctuation.
    BalloonLayout ascii = LayoutBalloonText(std::string(40, 'a') + "." + std::string(40, 'b'), kFace);
    EXPECT_EQ(Lines(ascii.text)[0].size(), 76u);  // 76 x 6 = 456 px
}

TEST(BalloonText, BreakMarksAlwaysUseTheMultiLineField) {
    BalloonLayout l = LayoutBalloonText(Big5("好↓的"), kFace);
    EXPECT_TRUE(l.multiLine);
    EXPECT_EQ(Lines(l.text), (std::vector<std::string>{Big5("好"), Big5("的")}));
    EXPECT_EQ(l.size.width, 12);
    // CR LF, a lone CR and a lone LF count as one break each.
    BalloonLayout m = LayoutBalloonText("a\r\nb\rc\nd", kFace);
    EXPECT_EQ(Lines(m.text).size(), 4u);
    EXPECT_EQ(m.size.height, 4 * 14);
    // Bytes that only look like "↓" (0xA1 0xF5) across two characters are no
    // break: 丑 is 0xA4 0xA1 and 鏼 is 0xF5 0x40.
    EXPECT_FALSE(LayoutBalloonText(Big5("丑鏼"), kFace).multiLine);
}

TEST(BalloonText, ElevenLinesShowTen) {
    std::string text;
    for (int i = 0; i < 11; ++i) text += "line" + std::to_string(i) + "\r\n";
    auto lines = SplitBalloonLines(text);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.back(), "line9");
}

TEST(BalloonText, GrowthIsSplitOnBothSidesThenCentredOverTheParent) {
    Rect balloon{100, 50, 400, 150}, field{10, 10, 290, 40};
    BalloonGrowth g = PlanBalloonGrowth(balloon, field, {340, 30}, std::nullopt);
    EXPECT_EQ(g.balloon, (Rect{70, 50, 430, 150}));  // 60 missing: 30 a side
    EXPECT_EQ(g.field, (Rect{10, 10, 350, 40}));
    EXPECT_EQ(g.shiftX, 30);
    EXPECT_EQ(g.shiftY, 0);
    BalloonGrowth c = PlanBalloonGrowth(balloon, field, {340, 60}, Rect{0, 0, 640, 480});
    EXPECT_EQ(c.balloon, (Rect{140, 175, 500, 305}));  // 360 x 130 centred over 640 x 480
    EXPECT_EQ(c.shiftY, 15);
}

TEST(BalloonText, PanelLinesOfTheScenePlayer) {
    EXPECT_EQ(CutPanelLines("a\r\nb\r\nc\r\nd", kFace), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(CutPanelLines("a\r\nb", kFace), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CutPanelLines(Big5("一↓二↓三↓四"), kFace),
              (std::vector<std::string>{Big5("一"), Big5("二"), Big5("三")}));
    auto wrapped = CutPanelLines(Repeat("好", 100), kFace);
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0], Repeat("好", 39));  // 468 px: stored with the character that crossed 460
}

}  // namespace
}  // namespace pemi
