/*
 * Works out sizes for a grid of thumbnails and the form around it. The two width functions lower
 * their first guess a pixel at a time until the thumbnails of all entries together fit one pixel
 * budget. No state is kept, so a caller passes the column count on to the width itself.
 */
#include "core/Thumbnails.h"

namespace core::thumbs {

namespace {
double pixels(int entries, int width) {
    return double(entries) * (width / 4.0 * 3.0) * width;
}
} // namespace

bool withinPixelBound(int entries, int width) {
    return pixels(entries, width) < 9999000.0;
}

int autoColumns(int colums, int entries) {
    return std::max(colums, nearest(entries / 250.0));
}

// `columns` must not be zero. With a client of 1000, 4 columns and spacing 10 the first guess is
// 230, kept for 252 entries; 253 entries break the budget, and the loop's stricter width test then
// goes down to 219.
int autoThumbWidth(int clientWidth, int columns, int spacingW, int entries) {
    int width = (clientWidth - 40 - spacingW * columns) / columns;
    if (clientWidth - 40 < (width + spacingW) * columns || pixels(entries, width) > 9999000.0) {
        // The width test inside the loop subtracts the spacing twice; a width of 1 ends it in any case.
        do {
            --width;
        } while (width > 1 && !((width + spacingW) * columns < clientWidth - 40 - spacingW * columns &&
                                pixels(entries, width) < 9999000.0));
    }
    return std::max(width, 1);
}

int fixedThumbWidth(int thumpSize, int entries) {
    int width = std::max(thumpSize, 1);
    if (pixels(entries, width) > 9999000.0) {
        while (width > 1 && pixels(entries, width) >= 9999000.0)
            --width;
    }
    return width;
}

int fixedFormWidth(int screenWidth, std::optional<int> storedWidth, int thumbWidth) {
    const int stored = storedWidth.value_or(std::min(screenWidth, 4 * thumbWidth + 60));
    return std::min(screenWidth, stored);
}

int formHeight(std::optional<int> storedHeight, int workAreaHeight, int panelHeight) {
    const int room = workAreaHeight - panelHeight - 15;
    return std::min(storedHeight.value_or(room), room);
}

// The comparison is strict: 1600 × 1200 for 200 × 150 gives 4, since 200 × 8 is not below 1600.
// The decoded picture thus stays larger than the thumbnail.
int decodeScale(int fullWidth, int fullHeight, int width, int height) {
    for (int d : {8, 4, 2})
        if (width * d < fullWidth && height * d < fullHeight)
            return d;
    return 1;
}

Rect fitRect(double ratio, int width, int height) {
    if (ratio >= double(width) / height) {
        const int top = nearest((height - width / ratio) / 2.0);
        const int bottom = nearest(width / ratio) + top;
        return {0, top, width, bottom - top};
    }
    const int left = nearest((width - ratio * height) / 2.0);
    const int right = nearest(ratio * height) + left;
    return {left, 0, right - left, height};
}

} // namespace core::thumbs
