#include "core/Frames.h"

namespace core::frames {

namespace {
// A standard deviation of 12 grey levels: black frames with noise, fades and one-colour cards stay
// below it; any scene with light and shade is far above.
constexpr double kMinVariance = 144.0;
} // namespace

double lumaVariance(const unsigned char* rgb, int width, int height, std::size_t stride) {
    if (!rgb || width <= 0 || height <= 0)
        return 0.0;
    double sum = 0.0, squares = 0.0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = rgb + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x, p += 3) {
            const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += l;
            squares += l * l;
        }
    }
    const double n = double(width) * height;
    const double mean = sum / n;
    return squares / n - mean * mean;
}

bool worthShowing(double variance) {
    return variance >= kMinVariance;
}

bool worthShowing(const unsigned char* rgb, int width, int height, std::size_t stride) {
    return worthShowing(lumaVariance(rgb, width, height, stride));
}

} // namespace core::frames
