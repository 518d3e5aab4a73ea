#include <gtest/gtest.h>

#include "pemi/big5.h"
#include "pemi/fonts.h"
#include "presentation/balloon_text.h"
#include "resources/dialog_templates.h"

namespace pemi {
namespace {

const FixedMeasurer kFace(12, 6, 12);  // the balloon face's metrics

std::string Repeat(const char *utf8, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Big5(utf8);
    return s;
}

std::vector<std::string> Lines(const std::string &laid) { return SplitBalloonLines(laid); }

// The laid-out text without its breaks (every line, also past the ten shown).
std::string Unbroken(std::string laid) {
    std::erase_if(laid, [](char c) { return c == '\r' || c == '\n'; });
    return laid;
}

// Every line of a laid-out text (SplitBalloonLines keeps only ten).
std::vector<std::string> AllLines(const std::string &laid) {
    std::vector<std::string> out;
    for (size_t start = 0; start <= laid.size();) {
        const size_t end = laid.find("\r\n", start);
        out.push_back(laid.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return out;
}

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

TEST(BalloonText, WhereALineMayEnd) {
    struct Case {
        const char *before, *after;
        bool allowed;
    } cases[] = {
        {"好", "的", true},   {"好", "，", false},  {"好", "。", false},  {"好", "、", false},
        {"好", "；", false},  {"好", "：", false},  {"好", "？", false},  {"好", "！", false},
        {"好", "）", false},  {"好", "」", false},  {"好", "』", false},  {"好", "…", false},
        {"好", "　", false},  {"。", "）", false},  {"（", "好", false},  {"「", "好", false},
        {"『", "好", false},  {"好", "（", true},   {"）", "好", true},   {"。", "好", true},
        {"上", "七", true},   {"七", "點", false},  {"1", "2", false},    {"2", "月", false},
        {"０", "９", false},  {"十", "二", false},  {"a", "b", false},    {"a", " ", true},
        {" ", "b", true},     {"好", "a", true},    {"a", "好", true},    {"好", "!", false},
        {"(", "好", false},   {"3", " ", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MayBreakBetween(Big5(c.before), Big5(c.after)), c.allowed) << c.before << "|" << c.after;
    // The texts' own wide space (0x81 0x40) never leads a line either.
    EXPECT_FALSE(MayBreakBetween(Big5("好"), "\x81\x40"));
}

TEST(BalloonText, TheForcedBreakFollowsChineseTypesetting) {
    // 37 characters are 444 px; the 38th crosses 450 px.
    const std::string h36 = Repeat("好", 36), h37 = Repeat("好", 37), h38 = Repeat("好", 38);
    struct Case {
        std::string text, first, second;  // the whole text, its first line, the start of the second
    } cases[] = {
        // Nothing in the way: after the character that crossed.
        {h38 + Repeat("的", 5), h38, Big5("的")},
        // A closing mark is pulled up (push-in).
        {h38 + Big5("，的的"), h38 + Big5("，"), Big5("的")},
        {h38 + Big5("」的的"), h38 + Big5("」"), Big5("的")},
        {h38 + Big5("　的的"), h38 + Big5("　"), Big5("的")},
        // Two closing marks cannot both be pulled up: the last character
        // goes down with them (push-out).
        {h38 + Big5("。）的的"), h37, Big5("好。）的")},
        {h38 + Big5("……的"), h37, Big5("好……")},
        // An opening bracket goes down to the line it opens.
        {h37 + Big5("「的」的的"), h37, Big5("「的」")},
        {h37 + Big5("（的）的的"), h37, Big5("（的")},
        // A number stays whole and with its unit.
        {Repeat("好", 35) + Big5("晚上七點的的"), Repeat("好", 35) + Big5("晚上"), Big5("七點")},
        {h36 + "12345" + Big5("的的"), h36, "12345"},
        {Repeat("好", 35) + Big5("１２３年的的"), Repeat("好", 35), Big5("１２３年")},
        // An ASCII word goes down whole; the space stays at the line's end.
        {Repeat("好", 30) + "aaaaaaaa bbbbbbbbbbbb" + Big5("的"), Repeat("好", 30) + "aaaaaaaa ", "bbbb"},
        {Repeat("好", 30) + "abcdefghijklmnopq" + Big5("的"), Repeat("好", 30), "abcdefghijklmnopq"},
    };
    for (const Case &c : cases) {
        BalloonLayout l = LayoutBalloonText(c.text, kFace);
        ASSERT_TRUE(l.multiLine) << Big5ToUtf8(c.text);
        auto lines = Lines(l.text);
        ASSERT_GE(lines.size(), 2u) << Big5ToUtf8(c.text);
        EXPECT_EQ(lines[0], c.first) << Big5ToUtf8(c.text);
        EXPECT_EQ(lines[1].substr(0, c.second.size()), c.second) << Big5ToUtf8(c.text);
        int widest = 0;
        for (const std::string &line : lines) widest = std::max(widest, kFace.Measure(line).width);
        EXPECT_EQ(l.size.width, widest) << Big5ToUtf8(c.text);
    }
    // A line with no allowed break at all is cut where it crossed.
    BalloonLayout word = LayoutBalloonText(std::string(100, 'x'), kFace);
    EXPECT_EQ(Lines(word.text)[0], std::string(76, 'x'));
}

TEST(BalloonText, TheTwoHundredPixelBreakKeepsClosingMarksOnItsLine) {
    const std::string text = Repeat("好", 20) + Big5("。」") + Repeat("好", 20);
    auto lines = Lines(LayoutBalloonText(text, kFace).text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Repeat("好", 20) + Big5("。」"));
}

TEST(BalloonText, NoLineOfAWrappedTextBreaksTheRules) {
    // Texts mixing words, punctuation, brackets, numbers and ASCII words,
    // each long enough for several lines: every break the layout chose
    // must be one where a line may end.
    const char *pieces[] = {"好的", "，", "。", "「", "」", "（", "）", "、", "晚上七點", "2025年", "hello world",
                            "……", "？", "！", "我們", "１２月", "e-mail", "：", "；", "』", "『", "　"};
    uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        while (text.size() < 400) {
            seed = seed * 1103515245u + 12345u;
            text += Big5(pieces[(seed >> 16) % std::size(pieces)]);
            text += Big5("好");  // an allowed break is never far
        }
        BalloonLayout l = LayoutBalloonText(text, kFace);
        auto lines = AllLines(l.text);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(Unbroken(l.text), text);  // nothing lost, nothing added
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string &a = lines[i], &b = lines[i + 1];
            size_t last = 0;
            for (size_t k = 0; k < a.size(); k += CharLength(a, k)) last = k;
            EXPECT_TRUE(MayBreakBetween(std::string_view(a).substr(last), std::string_view(b).substr(0, CharLength(b, 0))))
                << Big5ToUtf8(a) << " | " << Big5ToUtf8(b);
            EXPECT_LE(kFace.Measure(a).width, 450 + 2 * 12) << Big5ToUtf8(a);
        }
    }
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

TEST(BalloonText, TheLongestTextIsCutOnACharacterBoundary) {
    // 3999 bytes of ASCII and a double-byte character across the 4000th byte.
    const std::string text = std::string(3999, 'a') + Big5("好") + "b";
    EXPECT_EQ(Unbroken(LayoutBalloonText(text, kFace).text), std::string(3999, 'a'));
    // Exactly 4000 bytes ending on a whole character are kept.
    const std::string even = std::string(3998, 'a') + Big5("好");
    EXPECT_EQ(Unbroken(LayoutBalloonText(even, kFace).text), even);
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
    // A control under the text moves down by the whole growth; one above
    // the field keeps its place.
    EXPECT_EQ(c.Moved({100, 60, 200, 88}), (Rect{130, 90, 230, 118}));
    EXPECT_EQ(c.Moved({100, 2, 200, 8}), (Rect{130, 2, 230, 8}));
    // An odd growth is not lost to the halving.
    BalloonGrowth odd = PlanBalloonGrowth(balloon, field, {341, 61}, std::nullopt);
    EXPECT_EQ(odd.balloon.Width(), 300 + 61);
    EXPECT_EQ(odd.balloon.Height(), 100 + 31);
}

// The base balloons with texts of one to eleven lines, narrow and wide:
// after growing, every line lies one frame tile plus 4 pixels inside the
// balloon and above every answer.
TEST(BalloonText, GrownTextStaysClearOfTheFrameAndAboveTheAnswers) {
    constexpr int kInset = 24;
    std::vector<std::string> texts = {Big5("好"), Repeat("好", 30), Repeat("好", 60) + Big5("。") + Repeat("好", 60)};
    for (int n : {2, 4, 10, 11}) {
        std::string t;
        for (int i = 0; i < n; ++i) t += (i ? Big5("↓") : "") + Repeat(i % 2 ? "好" : "的", 5 + 4 * i);
        texts.push_back(t);
    }
    for (int id : {242, 248, 266, 268, 292, 293, 307, 317, 328}) {
        const DialogTemplate *t = FindDialogTemplate(id);
        ASSERT_NE(t, nullptr) << id;
        auto px = [](const ControlTemplate &c) {
            return Rect{DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.x) + DluToPixelsX(c.cx),
                        DluToPixelsY(c.y) + DluToPixelsY(c.cy)};
        };
        Rect field;
        std::vector<Rect> buttons;
        for (const ControlTemplate &c : t->controls) {
            if (c.id == 1140) field = px(c);
            if (c.cls == ControlClass::Button) {
                Rect b = px(c);
                b.bottom = b.top + 28;  // pills are 28 pixels high
                buttons.push_back(b);
            }
        }
        for (const std::string &text : texts) {
            BalloonLayout l = LayoutBalloonText(text, kFace);
            const Rect balloon{0, 0, DluToPixelsX(t->cx), DluToPixelsY(t->cy)};
            BalloonGrowth g = PlanBalloonGrowth(balloon, field, l.size, std::nullopt);
            std::vector<int> widths;
            auto lines = l.multiLine ? Lines(l.text) : std::vector<std::string>{l.text};
            for (const std::string &line : lines) widths.push_back(kFace.Measure(line).width);
            const int w = g.balloon.Width(), h = g.balloon.Height();
            int lowest = 0;
            std::vector<Rect> rects = BalloonLineRects(g.field, widths, 12);
            if (!l.multiLine) {  // one line is centred in the field both ways
                const int left = g.field.left + (g.field.Width() - widths[0]) / 2;
                const int top = g.field.top + (g.field.Height() - 12) / 2;
                rects = {{left, top, left + widths[0], top + 12}};
            }
            for (const Rect &r : rects) {
                EXPECT_GE(r.left, kInset) << id << " " << lines.size();
                EXPECT_GE(r.top, kInset) << id << " " << lines.size();
                EXPECT_LE(r.right, w - kInset) << id << " " << lines.size();
                for (const Rect &b : buttons) EXPECT_LE(r.bottom, g.Moved(b).top) << id << " " << lines.size();
                lowest = std::max(lowest, r.bottom);
            }
            if (buttons.empty()) {
                EXPECT_LE(lowest, h - kInset) << id;
            }
            for (const Rect &b : buttons) EXPECT_LE(g.Moved(b).bottom, h) << id;  // the answers stay inside
        }
    }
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
