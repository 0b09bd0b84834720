#include "platform/Colors.h"

#include <array>

namespace platform {

namespace {

// The system colour table by index (colour = 0x80000000 | index), standard desktop values.
constexpr std::array<QRgb, 31> kSystem = {
    0xffc8c8c8, // scroll bar
    0xff000000, // background (desktop)
    0xff99b4d1, // active caption
    0xffbfcddb, // inactive caption
    0xfff0f0f0, // menu
    0xffffffff, // window
    0xff646464, // window frame
    0xff000000, // menu text
    0xff000000, // window text
    0xff000000, // caption text
    0xffb4b4b4, // active border
    0xfff4f7fc, // inactive border
    0xffababab, // application workspace
    0xff0078d7, // highlight
    0xffffffff, // highlight text
    0xfff0f0f0, // button face
    0xffa0a0a0, // button shadow
    0xff6d6d6d, // grey text
    0xff000000, // button text
    0xff434e54, // inactive caption text
    0xffffffff, // button highlight
    0xff696969, // 3D dark shadow
    0xffe3e3e3, // 3D light
    0xff000000, // info text
    0xffffffe1, // info background
    0xffb5b5b5, // (unused)
    0xff0066cc, // hot light
    0xffb9d1ea, // gradient active caption
    0xffd7e4f2, // gradient inactive caption
    0xff3399ff, // menu highlight
    0xfff0f0f0, // menu bar
};

} // namespace

QColor toQColor(int color) {
    if (color < 0) {
        const unsigned index = static_cast<unsigned>(color) & 0xFF;
        return QColor::fromRgb(index < kSystem.size() ? kSystem[index] : 0xff000000);
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int fromQColor(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace platform
