#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pemi/messages.h"
#include "presentation/icon_bar.h"

namespace pemi {
namespace {

class Commands : public MessageTarget {
public:
    std::vector<int> got;
    intptr_t HandleMessage(uint32_t msg, intptr_t w, intptr_t) override {
        if (msg == kWmCommand) got.push_back(static_cast<int>(w));
        return 0;
    }
};

struct Bar {
    Bar() : bar(list, &target, [this](int k) { return open.count(k) != 0; }) { bar.Create(); }
    CSpriteList list;
    Commands target;
    std::set<int> open;
    CIconBar bar;
    std::vector<int> Rows() const {
        std::vector<int> r;
        for (int k = 1; k <= 6; ++k) r.push_back(bar.IconRow(k));
        return r;
    }
};

TEST(IconBar, ClicksHitTheRectanglesRightAndBottomEdgesExcluded) {
    struct Case {
        int x, y, command;
    } cases[] = {{40, 450, 32822}, {41, 450, 0},     {55, 440, 32823}, {125, 461, 32824},
                 {168, 450, 32825}, {204, 450, 32826}, {230, 466, 32850}, {230, 462, 32850}, {100, 462, 0}};
    for (const Case &c : cases) {
        Bar b;
        EXPECT_EQ(b.bar.ClickIcons({c.x, c.y}), c.command != 0) << c.x << "," << c.y;
        PumpFor(5);
        if (c.command) EXPECT_EQ(b.target.got, std::vector<int>{c.command}) << c.x << "," << c.y;
        else EXPECT_TRUE(b.target.got.empty()) << c.x << "," << c.y;
    }
}

TEST(IconBar, LooksFollowThePointerAndOpenWindows) {
    Bar b;
    b.open.insert(3);  // the to-do list is open
    b.bar.UpdateIcons(true, {20, 450});  // over icon 1
    EXPECT_EQ(b.Rows(), (std::vector<int>{1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(b.bar.Hovered(), 1);
    b.bar.UpdateIcons(true, {60, 450});  // to icon 2
    EXPECT_EQ(b.Rows(), (std::vector<int>{0, 1, 2, 0, 0, 0}));
    b.bar.UpdateIcons(true, {100, 450});  // over the open to-do icon
    EXPECT_EQ(b.Rows(), (std::vector<int>{0, 0, 2, 0, 0, 0}));
    b.open.insert(1);
    b.bar.UpdateIcons(true, {300, 300});  // nowhere
    EXPECT_EQ(b.Rows(), (std::vector<int>{2, 0, 2, 0, 0, 0}));
    EXPECT_EQ(b.bar.Hovered(), 0);
}

TEST(IconBar, AHiddenBarNeitherLightsNorAnswers) {
    Bar b;
    b.bar.Show(false);
    EXPECT_FALSE(b.bar.Enabled());
    b.bar.UpdateIcons(true, {20, 450});
    EXPECT_EQ(b.bar.IconRow(1), 0);
    EXPECT_FALSE(b.bar.ClickIcons({20, 450}));
    b.bar.Show(true);
    EXPECT_TRUE(b.bar.ClickIcons({20, 450}));
}

}  // namespace
}  // namespace pemi
