// Pictures through WIC and the text edge, as the Windows player uses them.
#include "player-win32/Files.h"
#include "player-win32/Form.h"
#include "player-win32/Picture.h"
#include "player-win32/WinText.h"

#include "core/Cp1252.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

using namespace kavilo::win32;

namespace {

// Wine maps the Linux root to drive Z:.
std::string fixture(const char* name) {
    // An empty name gives the fixture folder itself with a slash at its end, which the tests use
    // as a path that is no plain file.
    return std::string("Z:") + KAVI_FIXTURES + "/" + name;
}

} // namespace

TEST(Picture, DecodedAtTheReductionThatCoversWhatIsShown) {
    // WIC needs COM initialised on the calling thread, so this has to live until the last picture
    // is loaded.
    ComScope com;
    struct Case {
        const char* file;
        int maxW, maxH;
        int w, h, fullW, fullH;
    };
    // The JPEG is reduced by halves, never below the size shown. In 500 x 500 it appears as 500 x
    // 375, so a quarter, 400 wide, is too small and 800 x 600 is taken. For 1024 x 768 even the
    // half is too small. The bitmap is scaled to exactly 16 x 12 but never enlarged.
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
        // One element per pixel with no padding between rows.
        EXPECT_EQ(p.pixels.size(), std::size_t(c.w) * c.h) << c.file;
    }
    const Picture bmp = loadPictureForDisplay(fixture("small.bmp"), 100, 100);
    ASSERT_FALSE(bmp.empty());
    // The mask leaves out the top byte. The other three all differ, so a swapped channel order
    // would fail.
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
    // The file has 14 bytes. One above the limit is refused, not cut to the first 10.
    EXPECT_FALSE(files::readFile(fixture("text.jpg"), 10, &bytes));   // over the limit
    EXPECT_FALSE(files::readFile(fixture(""), 100, &bytes));          // a folder
    EXPECT_FALSE(files::readFile("NUL", 100, &bytes));                // a device
    EXPECT_FALSE(files::readFile(fixture("missing"), 100, &bytes));
    EXPECT_TRUE(files::fileExists(fixture("small.bmp")));
    EXPECT_FALSE(files::fileExists(fixture("")));
    // A header of 54 bytes and 64 * 48 pixels of 3 bytes: 54 + 9216 = 9270.
    EXPECT_EQ(files::fileSize(fixture("small.bmp")), 9270);
}

TEST(WinText, EveryCharacterOfTheMenuReachesWindowsWhole) {
    std::string all;
    // The range includes bytes such as 0x81, to which the code page assigns no character; they too
    // must survive the way there and back.
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    const std::string utf8 = core::cp1252::decode(all);
    const std::wstring w = wide(utf8);
    EXPECT_EQ(narrow(w), utf8);
    EXPECT_EQ(core::cp1252::encode(narrow(w)), all);
    // Through the core's table, not the system's code page: the euro sign, "ü", "ß", "Ž".
    EXPECT_EQ(wide(core::cp1252::decode("\x80\xfc\xdf\x8e")), std::wstring(L"\u20ac\u00fc\u00df\u017d"));
    // What no code page of the menu holds still comes back from Windows whole.
    EXPECT_EQ(narrow(wide("\xe8\xa1\xa8 \xf0\x9f\x8e\xac")), "\xe8\xa1\xa8 \xf0\x9f\x8e\xac");
    // A byte that is not valid UTF-8 becomes one replacement character, and its neighbours are
    // kept.
    EXPECT_EQ(wide("a\xffz"), std::wstring(L"a\ufffdz"));
}

TEST(WinText, LongPathsTakeTheFormWithoutTheLimit) {
    const std::string deep = "C:/" + std::string(300, 'd');
    struct Case {
        std::string path;
        std::wstring expected;
    };
    const Case cases[] = {
        {"Z:/Filme/Gr\xc3\xbc\xc3\x9f.avi", L"Z:\\Filme\\Gr\u00fc\u00df.avi"},   // short: as it is
        {deep, L"\\\\?\\C:\\" + std::wstring(300, L'd')},
        {"C:/x/../" + std::string(300, 'd'), L"\\\\?\\C:\\" + std::wstring(300, L'd')},   // normalized first
        {"//server/share/" + std::string(300, 'u'), L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'u')},
        {std::string(300, 'r'), std::wstring(300, L'r')},   // relative: left to Windows
    };
    for (const Case& c : cases)
        EXPECT_EQ(widePath(c.path), c.expected) << c.path;
    EXPECT_EQ(plainPath(deep), L"C:\\" + std::wstring(300, L'd'));
}

TEST(Files, NamesOutsideEveryCodePageAndPathsBeyond260AreRead) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // Deep enough that the whole path passes 260 characters; each folder's name holds a character no
    // single code page of Windows has besides Unicode.
    std::string path = narrow(temp) + "kavi-long-\xe8\xa1\xa8";
    std::vector<std::string> folders;
    // Each round adds 64 bytes, which are 63 characters since the Greek letter takes two bytes.
    // Stopping at 300 bytes leaves room above the 260 characters. The last path built is not
    // created in the loop, so that follows below.
    while (path.size() < 300) {
        // A folder left by an earlier run that broke off is accepted.
        ASSERT_TRUE(CreateDirectoryW(widePath(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << path;
        folders.push_back(path);
        path += "\\\xce\xa9 " + std::string(60, 'x');
    }
    ASSERT_TRUE(CreateDirectoryW(widePath(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    folders.push_back(path);
    // The literal is split because "b" is a hex digit and would be read as part of the escape
    // before it.
    const std::string file = path + "/\xc3\x9c" "bung \xe8\xa1\xa8.jpg";
    ASSERT_GT(file.size(), 300u);
    ASSERT_TRUE(files::writeFileAtomic(file, "picture"));
    std::string bytes;
    EXPECT_TRUE(files::fileExists(file));
    EXPECT_EQ(files::fileSize(file), 7);
    EXPECT_TRUE(files::readFile(file, 100, &bytes));
    EXPECT_EQ(bytes, "picture");
    DeleteFileW(widePath(file).c_str());
    // Deepest first, because RemoveDirectoryW removes only empty folders.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        RemoveDirectoryW(widePath(*it).c_str());
}

namespace {

// A window whose handler fails at WM_APP, as a decoding or a list could anywhere.
class FailingWindow : public Form {
public:
    FailingWindow() { create(L"KaviloGuardTest", 0, nullptr, 0, WS_POPUP, "guard", 10, 10); }
    // Destroyed here, while messages sent during destruction can still reach this class's
    // overrides; in the base destructor virtual calls no longer would.
    ~FailingWindow() override { destroy(); }

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP)
            throw std::runtime_error("Bild \xc3\xbc kaputt");
        return Form::onMessage(message, wParam, lParam);
    }
    void paint(HDC) override {}
};

} // namespace

// The exception must not pass through DispatchMessageW. It is kept in pendingFailure() while
// WM_QUIT ends the loop, and the caller of the loop picks it up afterwards.
TEST(Guard, AFailureInAHandlerEndsTheLoopAndIsNamed) {
    FailingWindow window;
    ASSERT_TRUE(window.handle());
    PostMessageW(window.handle(), WM_APP, 0, 0);
    MSG msg{};
    int got = 0;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, and both end the loop; the check
    // below tells them apart.
    for (int n = 0; n < 1000 && (got = GetMessageW(&msg, nullptr, 0, 0)) > 0; ++n)
        DispatchMessageW(&msg);
    EXPECT_EQ(got, 0) << "the loop must end with WM_QUIT";
    // For WM_QUIT, wParam carries the exit code, here 3.
    EXPECT_EQ(msg.wParam, 3u);
    // Taking the failure out also empties the slot, so it is not found again by a later test.
    const std::exception_ptr failure = std::exchange(pendingFailure(), nullptr);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failureMessage(failure), "Unerwarteter Fehler: Bild \xc3\xbc kaputt\rDas Programm wird beendet.");
}

TEST(Guard, EveryKindOfFailureIsNamed) {
    EXPECT_EQ(failureMessage(std::make_exception_ptr(std::bad_alloc())),
              "Unerwarteter Fehler: zu wenig Speicher\rDas Programm wird beendet.");
    // An int has no what(), so the text can only say that the failure is unknown.
    EXPECT_EQ(failureMessage(std::make_exception_ptr(42)), "Unerwarteter Fehler: unbekannt\rDas Programm wird beendet.");
}
