/*
 * Works out window places and picture sizes from the numbers passed in, keeping no state, so the
 * calls need no order among themselves.
 */
#include "core/Placement.h"

#include <algorithm>
#include <cmath>

namespace core::placement {

int nearest(double x) {
    return int(std::nearbyint(x));   // the default rounding mode: halves to even
}

// The height limit wins: 400 wide at ratio 0.5 needs a height of 800, so with 600 available the
// result is 300 by 600.
Size fitPicture(int pictureWidth, double ratio, int available) {
    if (pictureWidth / ratio > available)
        return {nearest(available * ratio), available};
    return {pictureWidth, nearest(pictureWidth / ratio)};
}

namespace {
// Adding 48, half of 96, rounds to nearest: 15 pixels at 120 DPI give 1848 / 96 = 19.
int atDpi(int pixels, int dpi) {
    return (pixels * dpi + 48) / 96;
}
} // namespace

int availableHeight(int workAreaHeight, int panelHeight, int dpi) {
    return workAreaHeight - panelHeight - atDpi(15, dpi);
}

Point centredMainWindow(int screenWidth, int workAreaHeight, Size window, int panelHeight, int dpi) {
    const int top = (workAreaHeight - window.height - panelHeight - atDpi(10, dpi)) / 2;
    return {(screenWidth - window.width) / 2, std::max(top, 0)};
}

Point panelPosition(int screenWidth, int workAreaHeight, Size panel, int dpi) {
    return {(screenWidth - panel.width) / 2, workAreaHeight - panel.height - atDpi(10, dpi)};
}

Point dragged(Point cursor, Point grab, Size window, Size screen) {
    const int left = std::max(cursor.x - grab.x, 0);
    const int top = std::max(cursor.y - grab.y, 0);
    return {std::min(left, screen.width - window.width), std::min(top, screen.height - window.height)};
}

// Tried from 8 down: 1000 by 1000 shown at 200 by 200 gives 125, then 250, so 4.
int decodeReduction(Size full, Size shown) {
    for (int d : {8, 4, 2})
        if ((full.width + d - 1) / d >= shown.width && (full.height + d - 1) / d >= shown.height)
            return d;
    return 1;
}

} // namespace core::placement
