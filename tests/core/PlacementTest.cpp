// Where the player's windows go and how large the picture is shown.
#include "core/Placement.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace core::placement;

namespace core::placement {
std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << p.x << "," << p.y;
}
std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << "x" << s.height;
}
} // namespace core::placement

TEST(Placement, PictureKeepsItsRatioAndFitsAboveThePanel) {
    struct Case {
        int width;
        double ratio;
        int available;
        Size expected;
    };
    const Case cases[] = {
        {640, 4.0 / 3.0, 600, {640, 480}},    // fits at the fixed width
        {640, 16.0 / 9.0, 600, {640, 360}},
        {640, 0.75, 600, {450, 600}},         // a portrait picture: the height decides
        {640, 640.0 / 125.0, 600, {640, 125}},
        {641, 2.0, 600, {641, 320}},          // 320.5 rounds to even
        {643, 2.0, 600, {643, 322}},          // 321.5 rounds to even
        {640, 1.0, 597, {597, 597}},          // a 768-pixel screen less the task bar and the panel
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitPicture(c.width, c.ratio, c.available), c.expected) << c.width << " / " << c.ratio;
    EXPECT_EQ(availableHeight(728, 116), 597);
}

TEST(Placement, WindowsAreCentredAndKeptOnTheScreen) {
    EXPECT_EQ(centredMainWindow(1024, 728, {640, 480}, 116), (Point{192, 61}));
    EXPECT_EQ(centredMainWindow(1024, 728, {640, 700}, 116), (Point{192, 0}));   // never above the top
    EXPECT_EQ(centredMainWindow(800, 600, {1000, 400}, 116), (Point{-100, 37}));  // wider than the screen
    EXPECT_EQ(panelPosition(1024, 728, {552, 116}), (Point{236, 602}));
    // At 200 % the margins double with the windows.
    EXPECT_EQ(availableHeight(1456, 232, 192), 1194);
    EXPECT_EQ(centredMainWindow(2048, 1456, {1280, 960}, 232, 192), (Point{384, 122}));
    EXPECT_EQ(panelPosition(2048, 1456, {1104, 232}, 192), (Point{472, 1204}));
    EXPECT_EQ(panelPosition(1280, 728, {690, 145}, 120), (Point{295, 570}));   // 125 %: 12.5 rounds up

    struct Drag {
        Point cursor, grab;
        Point expected;
    };
    const Drag drags[] = {
        {{300, 300}, {10, 20}, {290, 280}},
        {{5, 5}, {10, 20}, {0, 0}},            // not past the top left
        {{1020, 760}, {10, 20}, {472, 652}},   // not past the bottom right
    };
    for (const Drag& d : drags)
        EXPECT_EQ(dragged(d.cursor, d.grab, {552, 116}, {1024, 768}), d.expected) << d.cursor;
}
