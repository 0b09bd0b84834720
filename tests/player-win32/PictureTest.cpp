// Pictures through WIC as the Windows player loads them.
#include "player-win32/Picture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace kavilo::win32;

TEST(Picture, Debug) {
    ComScope com;
    const char* path = std::getenv("KAVI_PICTURE");
    if (!path)
        GTEST_SKIP();
    const Picture p = loadPictureForDisplay(path, 1024, 768);
    std::printf("%d x %d of %d x %d\n", p.width, p.height, p.fullWidth, p.fullHeight);
}
