#include "core/Placement.h"

#include <algorithm>
#include <cmath>

namespace core::placement {

int nearest(double x) {
    return int(std::nearbyint(x));   // the default rounding mode: halves to even
}

Size fitPicture(int pictureWidth, double ratio, int available) {
    if (pictureWidth / ratio > available)
        return {nearest(available * ratio), available};
    return {pictureWidth, nearest(pictureWidth / ratio)};
}

int availableHeight(int workAreaHeight, int panelHeight) {
    return workAreaHeight - panelHeight - 15;
}

Point centredMainWindow(int screenWidth, int workAreaHeight, Size window, int panelHeight) {
    const int top = (workAreaHeight - window.height - panelHeight - 10) / 2;
    return {(screenWidth - window.width) / 2, std::max(top, 0)};
}

Point panelPosition(int screenWidth, int workAreaHeight, Size panel) {
    return {(screenWidth - panel.width) / 2, workAreaHeight - panel.height - 10};
}

Point dragged(Point cursor, Point grab, Size window, Size screen) {
    const int left = std::max(cursor.x - grab.x, 0);
    const int top = std::max(cursor.y - grab.y, 0);
    return {std::min(left, screen.width - window.width), std::min(top, screen.height - window.height)};
}

int decodeReduction(Size full, Size shown) {
    for (int d : {8, 4, 2})
        if ((full.width + d - 1) / d >= shown.width && (full.height + d - 1) / d >= shown.height)
            return d;
    return 1;
}

} // namespace core::placement
