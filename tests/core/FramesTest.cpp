// Which frames are worth showing as a video's picture.
#include "core/Frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

using core::frames::worthShowing;

namespace {

// Builds a packed RGB picture, rows w * 3 bytes apart, with the same value in all three channels,
// so that the luminance of a pixel is the grey level itself. "grey" has to return 0 to 255, as
// larger values would be cut to their low byte.
std::vector<unsigned char> frame(int w, int h, const std::function<int(int x, int y)>& grey) {
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(std::size_t(y) * w + x) * 3 + c] = static_cast<unsigned char>(grey(x, y));
    return rgb;
}

} // namespace

TEST(Frames, FlatFramesAreNotWorthShowing) {
    const int w = 64, h = 48;
    // A fixed start value makes the noise the same in every run. The product wraps at 32 bits, and
    // the shift by 28 leaves the top four bits.
    std::uint32_t seed = 1;
    const auto noise = [&] { return int((seed = seed * 1103515245u + 12345u) >> 28); };   // 0..15
    // The faded scene runs only from 100 to 107 (63 / 8 = 7) and still counts as flat. The window
    // covers 23 columns by 20 rows, 460 of 3072 pixels, and that is enough contrast for a dark
    // frame.
    const struct {
        const char* what;
        std::function<int(int, int)> grey;
        bool worth;
    } cases[] = {
        {"black", [](int, int) { return 0; }, false},
        {"black with noise", [&](int, int) { return noise(); }, false},
        {"a faded scene", [](int x, int) { return 100 + x / 8; }, false},
        {"a title card in one colour", [](int, int) { return 180; }, false},
        {"a scene", [](int x, int y) { return (x * 4 + y * 2) % 256; }, true},
        {"a dark scene with a bright window", [](int x, int y) { return x > 40 && y < 20 ? 230 : 10; }, true},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> rgb = frame(w, h, c.grey);
        EXPECT_EQ(worthShowing(rgb.data(), w, h, std::size_t(w) * 3), c.worth) << c.what;
    }
    // A frame without pixels is not worth showing, and the null pointer must not be read.
    EXPECT_FALSE(worthShowing(nullptr, 0, 0, 0));
}

// The variance of the luminance (0.299 R + 0.587 G + 0.114 B) over the pixels, rows padded or not.
TEST(Frames, LumaVarianceIsThatOfTheWeightedGreyLevels) {
    // An even width gives both halves the same number of pixels. With one half at luminance 0 and
    // the other at v, the mean is v / 2 and every pixel lies v / 2 away from it, so the variance
    // is (v / 2) squared: for red 0.299 * 255 = 76.245, which gives about 1453.3.
    const int w = 6, h = 4;
    const struct {
        const char* what;
        unsigned char left[3], right[3];   // the colour of the left and of the right half
        std::size_t stride;
        double variance;
    } cases[] = {
        {"one grey", {90, 90, 90}, {90, 90, 90}, w * 3, 0.0},
        {"black and white halves", {0, 0, 0}, {255, 255, 255}, w * 3, 127.5 * 127.5},
        {"black and red halves", {0, 0, 0}, {255, 0, 0}, w * 3, (0.299 * 255 / 2) * (0.299 * 255 / 2)},
        {"black and blue halves, rows padded", {0, 0, 0}, {0, 0, 255}, w * 3 + 2, (0.114 * 255 / 2) * (0.114 * 255 / 2)},
    };
    for (const auto& c : cases) {
        // In the padded case a row has 18 bytes of pixels and 2 of padding. Reading those as
        // pixels, or stepping by w * 3, would change the result.
        std::vector<unsigned char> rgb(c.stride * h, 77);   // padding that must not count
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k)
                    rgb[std::size_t(y) * c.stride + std::size_t(x) * 3 + std::size_t(k)] = x < w / 2 ? c.left[k] : c.right[k];
        EXPECT_NEAR(core::frames::lumaVariance(rgb.data(), w, h, c.stride), c.variance, 1e-6) << c.what;
    }
}
