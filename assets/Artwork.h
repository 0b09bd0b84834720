#pragma once
#include <QBitmap>
#include <QImage>

class QPainter;

// The built-in pictures of the programs, drawn by code: our own artwork.
namespace artwork {

// The program icon at any size: a rounded tile with a strip of film and a play triangle.
QImage kaviloIcon(int size);
// The same drawing on any painter, an S × S square from its origin; details (outline, sprocket holes)
// from 24 pixels up.
void paintKaviloIcon(QPainter& painter, qreal s, bool details);

// Vertical background strips, 2 pixels wide, tiled across their container: the chooser's (192 high)
// and the control panel's (116 high).
QImage chooserBackgroundStrip();
QImage panelBackgroundStrip();

// The control panel's outline, 548 x 116: set pixels are inside. Rounded top corners and bottom-left
// corner; the bottom 8 rows are cut away right of about x = 300 with a short slope, and the corner
// above that cut at the right edge is rounded too.
QBitmap panelOutlineMask();

// A Windows icon file (.ico) holding the icon at 16, 24, 32, 48, 64, 128 and 256 pixels as PNG images.
QByteArray kaviloIconFile();

} // namespace artwork
