#pragma once
#include "core/Placement.h"

#include <algorithm>
#include <optional>

// The arithmetic of the thumbnail browser's grid and thumbnails, as plain functions.
namespace core::thumbs {

using placement::nearest;
// The thumbnail height of a width: width div 4 × 3.
// Never below one pixel: a thumbnail of no height would paint nothing and divide by zero.
inline int heightOf(int width) {
    return std::max(1, width / 4 * 3);
}
// All thumbnails together stay below ten million pixels.
bool withinPixelBound(int entries, int width);   // N × (width / 4 × 3) × width < 9,999,000
// Automatic mode: the column count and the thumbnail width for a client width.
int autoColumns(int colums, int entries);
int autoThumbWidth(int clientWidth, int columns, int spacingW, int entries);
// Fixed mode: the thumbnail width and the form width.
int fixedThumbWidth(int thumpSize, int entries);
int fixedFormWidth(int screenWidth, std::optional<int> storedWidth, int thumbWidth);
// The form height: the stored Height cut to the room above the control panel.
int formHeight(std::optional<int> storedHeight, int workAreaHeight, int panelHeight);
// The JPEG reduction for a picture of fullWidth × fullHeight and thumbnails of width × height:
// 8, 4, 2 or 1.
int decodeScale(int fullWidth, int fullHeight, int width, int height);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};
// Where a picture of the ratio width / height lands inside a thumbnail, centred, keeping proportions.
Rect fitRect(double ratio, int width, int height);

} // namespace core::thumbs
