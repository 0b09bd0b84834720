#pragma once
#include <cstddef>

// Which frame of a video becomes its picture: openings and fades are dark and title cards one colour,
// so frames are tried at several places and the first that is not flat is kept; where none is, the one
// with the most detail.
namespace core::frames {

// The places tried, as fractions of the duration, in order.
inline constexpr double SeekFractions[] = {1.0 / 3, 2.0 / 3, 0.1, 0.9, 0.5};

// The widest picture the player shows at its default size; a frame is never stored wider.
inline constexpr int MaxPictureWidth = 704;

// The largest frame decoded for a picture: above 8K video (7680 x 4320), a frame is refused before it is
// decoded, so a hostile size cannot take gigabytes.
inline constexpr long long MaxFramePixels = 36'000'000;

// Whether a frame (packed 8-bit RGB rows, `stride` bytes apart) has enough variance of its luminance
// to be worth showing.
bool worthShowing(const unsigned char* rgb, int width, int height, std::size_t stride);

// The variance of the luminance (0 to 255) of such a frame.
double lumaVariance(const unsigned char* rgb, int width, int height, std::size_t stride);
// Whether a frame of that variance is worth showing.
bool worthShowing(double variance);

} // namespace core::frames
