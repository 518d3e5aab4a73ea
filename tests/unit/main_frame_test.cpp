#include <gtest/gtest.h>

#include "ui/main_frame.h"

namespace pemi {
namespace {

TEST(WindowPosition, EachCoordinateFallsBackOnItsOwn) {
    struct Case {
        const char *stored;
        int x, y;
    } cases[] = {
        {"10,30", 10, 30},    {"200,150", 200, 150}, {"1024,150", 10, 150},  // x not less than the width
        {"200,768", 200, 30}, {"-5,-7", -5, -7},      {"", 10, 30},
        {"abc", 10, 30},      {"300", 300, 30},
    };
    for (const Case &c : cases) {
        QPoint p = WindowPosition(c.stored, 1024, 768);
        EXPECT_EQ(p.x(), c.x) << c.stored;
        EXPECT_EQ(p.y(), c.y) << c.stored;
    }
}

}  // namespace
}  // namespace pemi
