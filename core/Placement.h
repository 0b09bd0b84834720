#pragma once

// Where the player's windows go and how large its picture is shown, as plain arithmetic over screen,
// work area and window sizes (the work area being the screen less the task bar, both from the top left).
namespace core::placement {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Rounding to the nearest integer, halves to even.
int nearest(double x);

// The picture at the fixed width, or lower where that height would not fit the `available` height
// above the control panel; the ratio (width / height) kept.
Size fitPicture(int pictureWidth, double ratio, int available);

// The margins below are pixels at 96 DPI; `dpi` is the display's, which they grow with.

// The height left for the picture above the panel: the work area less the panel and a margin.
int availableHeight(int workAreaHeight, int panelHeight, int dpi = 96);

// The main window centred across the screen and in the room above the panel, never above the top.
Point centredMainWindow(int screenWidth, int workAreaHeight, Size window, int panelHeight, int dpi = 96);

// The control panel centred across the screen, 10 pixels above the work area's bottom.
Point panelPosition(int screenWidth, int workAreaHeight, Size panel, int dpi = 96);

// The largest JPEG reduction (8, 4, 2, else 1) whose result, rounded up as decoders round it, still
// covers `shown` in both directions: a picture is decoded no larger than it is shown.
int decodeReduction(Size full, Size shown);

// A window dragged by the point `grab` inside it to `cursor`: kept on the screen.
Point dragged(Point cursor, Point grab, Size window, Size screen);

} // namespace core::placement
