// Pictures through WIC and the text edge, as the Windows player uses them.
#include "player-win32/Files.h"
#include "player-win32/Picture.h"
#include "player-win32/WinText.h"

#include <gtest/gtest.h>

#include <string>

using namespace kavilo::win32;

namespace {

// Wine maps the Linux root to drive Z:.
std::string fixture(const char* name) {
    return std::string("Z:") + KAVI_FIXTURES + "/" + name;
}

} // namespace

TEST(Picture, DecodedAtTheReductionThatCoversWhatIsShown) {
    ComScope com;
    struct Case {
        const char* file;
        int maxW, maxH;
        int w, h, fullW, fullH;
    };
    const Case cases[] = {
        {"big.jpg", 400, 300, 400, 300, 1600, 1200},     // a quarter covers it
        {"big.jpg", 500, 500, 800, 600, 1600, 1200},     // 400 would not: a half
        {"big.jpg", 1024, 768, 1600, 1200, 1600, 1200},  // the whole
        {"small.bmp", 1024, 768, 64, 48, 64, 48},
        {"small.bmp", 16, 12, 16, 12, 64, 48},           // other pictures through the scaler
    };
    for (const Case& c : cases) {
        const Picture p = loadPictureForDisplay(fixture(c.file), c.maxW, c.maxH);
        EXPECT_EQ(p.width, c.w) << c.file << " " << c.maxW;
        EXPECT_EQ(p.height, c.h) << c.file << " " << c.maxW;
        EXPECT_EQ(p.fullWidth, c.fullW) << c.file;
        EXPECT_EQ(p.fullHeight, c.fullH) << c.file;
        EXPECT_EQ(p.pixels.size(), std::size_t(c.w) * c.h) << c.file;
    }
    const Picture bmp = loadPictureForDisplay(fixture("small.bmp"), 100, 100);
    ASSERT_FALSE(bmp.empty());
    EXPECT_EQ(bmp.pixels[0] & 0xffffff, 0x2080c0u);
}

TEST(Picture, WhatCannotBeShownIsEmpty) {
    ComScope com;
    for (const char* name : {"missing.jpg", "text.jpg", "truncated.jpg", ""})
        EXPECT_TRUE(loadPictureForDisplay(fixture(name), 640, 480).empty()) << name;
}

TEST(Files, OnlyPlainFilesWithinTheLimitAreRead) {
    std::string bytes;
    EXPECT_TRUE(files::readFile(fixture("text.jpg"), 100, &bytes));
    EXPECT_EQ(bytes, "not a picture\n");
    EXPECT_FALSE(files::readFile(fixture("text.jpg"), 10, &bytes));   // over the limit
    EXPECT_FALSE(files::readFile(fixture(""), 100, &bytes));          // a folder
    EXPECT_FALSE(files::readFile("NUL", 100, &bytes));                // a device
    EXPECT_FALSE(files::readFile(fixture("missing"), 100, &bytes));
    EXPECT_TRUE(files::fileExists(fixture("small.bmp")));
    EXPECT_FALSE(files::fileExists(fixture("")));
    EXPECT_EQ(files::fileSize(fixture("small.bmp")), 9270);
}

TEST(WinText, EveryByteOfTheDiscComesBackAndPathsTakeBackslashes) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    EXPECT_EQ(ansi(fromAnsi(all)), all);
    EXPECT_EQ(ansiPath("Z:/Filme/Gr\xc3\xbc\xc3\x9f \xe2\x82\xac.avi"), "Z:\\Filme\\Gr\xfc\xdf \x80.avi");
    EXPECT_EQ(ansi("\xe4\xb8\xad"), "?");   // no such character in the code page
}
