// The thumbnail browser's grid arithmetic.
#include "core/Thumbnails.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace core::thumbs;

namespace core::thumbs {
// Stands in Rect's own namespace, where argument-dependent lookup finds it; without it GoogleTest
// would print a failing rectangle as raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}
} // namespace core::thumbs

TEST(ThumbnailLayout, FixedModeWidthShrinksBelowTenMillionPixels) {
    // 520 thumbnails of 160x120 make 9,984,000 pixels and still fit; one more makes 10,003,200, so
    // the width drops to 159.
    const std::pair<int, int> cases[] = {{1, 160}, {520, 160}, {521, 159}, {1000, 115}, {2000, 81}};
    for (auto [entries, width] : cases)
        EXPECT_EQ(fixedThumbWidth(160, entries), width) << entries;
}

TEST(ThumbnailLayout, AutomaticModeColumnsAndWidth) {
    const std::pair<int, int> columns[] = {{0, 4}, {125, 4}, {375, 4}, {2000, 8}, {3000, 12}};
    for (auto [entries, c] : columns)
        EXPECT_EQ(autoColumns(4, entries), c) << entries;
    // 1024-pixel screen, AutoWidth 5: a client 820 wide.
    EXPECT_EQ(autoThumbWidth(820, 4, 10, 6), 185);
    // Many entries: the pixel bound decides.
    EXPECT_EQ(autoThumbWidth(820, 4, 10, 1000), 115);
    // At 115x86 a thousand thumbnails take 9,890,000 pixels, at 116x87 they would take 10,092,000.
    EXPECT_TRUE(withinPixelBound(1000, 115));
    EXPECT_FALSE(withinPixelBound(1000, 116));
    // Once shrinking, the row must fit with the spacing counted twice: 77, though the bound allows 81.
    EXPECT_EQ(autoThumbWidth(820, 8, 10, 2000), 77);
}

TEST(ThumbnailLayout, FormSizes) {
    // A missing width gets a default. A given one is kept up to the screen's 1024, while a height
    // of 5000 ends at the same 597 as a missing height.
    EXPECT_EQ(fixedFormWidth(1024, std::nullopt, 240), 1020);
    EXPECT_EQ(fixedFormWidth(1024, std::nullopt, 480), 1024);
    EXPECT_EQ(fixedFormWidth(1024, 700, 480), 700);
    EXPECT_EQ(fixedFormWidth(1024, 5000, 120), 1024);
    EXPECT_EQ(formHeight(std::nullopt, 728, 116), 597);
    EXPECT_EQ(formHeight(5000, 728, 116), 597);
    EXPECT_EQ(formHeight(300, 728, 116), 300);
}

TEST(ThumbnailLayout, AllThumbnailsStayWithinTheMemoryBound) {
    for (int entries : {1, 250, 1000, 2000, 5000, 20000}) {
        for (int w : {fixedThumbWidth(480, entries), autoThumbWidth(1600, autoColumns(4, entries), 10, entries)}) {
            // Computed in double: 20000 thumbnails of 480x360 would be 3,456,000,000 pixels, too
            // many for an int, should the shrinking ever fail.
            const double pixels = double(entries) * w * heightOf(w);
            EXPECT_LT(pixels, 10e6) << entries;
            EXPECT_LT(pixels * 3, 30e6) << entries;   // 24-bit thumbnails
        }
    }
}

TEST(ThumbnailLayout, DecodingScale) {
    struct Case {
        int width, height;
        int scale;
    };
    // The scale is the largest of 1, 2, 4 and 8 that leaves both sides strictly above 200x150.
    // 1601x1201 at 8 is just over 200x150, but 1600/8 is exactly 200, so 1600x1201 gets 4. For
    // 3000x200 the height decides: half of it would be 100.
    const Case cases[] = {{4000, 3000, 8}, {1920, 1080, 4}, {1600, 1201, 4}, {1601, 1201, 8},
                          {801, 601, 4},   {800, 600, 2},   {401, 301, 2},   {400, 300, 1},
                          {3000, 200, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(decodeScale(c.width, c.height, 200, 150), c.scale) << c.width << "x" << c.height;
}

TEST(ThumbnailLayout, FitRectangleRoundsHalvesToEven) {
    // Rounding halves upwards would give 113 for 112.5 and 25 for 24.5.
    EXPECT_EQ(fitRect(16.0 / 9.0, 200, 150), (Rect{0, 19, 200, 112}));   // 18.75 → 19, 112.5 → 112
    EXPECT_EQ(fitRect(0.75, 200, 150), (Rect{44, 0, 112, 150}));          // 43.75 → 44, 112.5 → 112
    EXPECT_EQ(fitRect(200.0 / 101.0, 200, 150), (Rect{0, 24, 200, 101})); // 24.5 → 24
    EXPECT_EQ(fitRect(4.0 / 3.0, 200, 150), (Rect{0, 0, 200, 150}));
    EXPECT_EQ(fitRect(1.0, 1, 1), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(heightOf(1), 1);   // a thumbnail never loses its last pixel row
}

