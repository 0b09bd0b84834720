#include "core/Frames.h"

#include <cstdint>

namespace core::frames {

namespace {
// A standard deviation of 12 grey levels: black frames with noise, fades and one-colour cards stay
// below it; any scene with light and shade is far above.
constexpr double kMinVariance = 144.0;
} // namespace

double lumaVariance(const unsigned char* rgb, int width, int height, std::size_t stride) {
    if (!rgb || width <= 0 || height <= 0)
        return 0.0;
    // In thousandths of a grey level, as integers: exact, and without a chain of floating-point adds
    // through every pixel. A row's sums fit 64 bits up to a million pixels wide.
    double sum = 0.0, squares = 0.0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = rgb + std::size_t(y) * stride;
        std::uint64_t rowSum = 0, rowSquares = 0;
        for (int x = 0; x < width; ++x, p += 3) {
            const std::uint64_t l = 299u * p[0] + 587u * p[1] + 114u * p[2];
            rowSum += l;
            rowSquares += l * l;
        }
        sum += double(rowSum);
        squares += double(rowSquares);
    }
    const double n = double(width) * height;
    const double mean = sum / n;
    return (squares / n - mean * mean) / 1e6;
}

bool worthShowing(double variance) {
    return variance >= kMinVariance;
}

bool worthShowing(const unsigned char* rgb, int width, int height, std::size_t stride) {
    return worthShowing(lumaVariance(rgb, width, height, stride));
}

} // namespace core::frames
