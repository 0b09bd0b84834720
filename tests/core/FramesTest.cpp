// Which frames are worth showing as a video's picture.
#include "core/Frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

using core::frames::worthShowing;

namespace {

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
    std::uint32_t seed = 1;
    const auto noise = [&] { return int((seed = seed * 1103515245u + 12345u) >> 28); };   // 0..15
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
    EXPECT_FALSE(worthShowing(nullptr, 0, 0, 0));
}
