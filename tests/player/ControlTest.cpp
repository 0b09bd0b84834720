#include "PlayerFixture.h"

#include "platform/Colors.h"
#include "platform/Cp1252.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace kavilo;

using platform::standins::RecordingMessages;

namespace {

// Counts the pixels of one colour in a region of an image.
int countColor(const QImage& img, QRect r, QRgb color) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

// Counts the light pixels (text drawn smoothed) in a region.
int countBright(const QImage& img, QRect r) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) > 128;
    return n;
}

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 && std::abs(qBlue(a) - qBlue(b)) <= 4;
}

void sparseFile(const QString& path, qint64 size) {
    testsupport::writeFile(path, "");
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

} // namespace

TEST(ControlPanel, PlaceholdersRedAndYellow) {
    struct Case {
        const char* what;
        QByteArray menu;
        QByteArray picture;   // Clip.jpg content; empty: no file
        QRgb color;
        bool yellow;
    };
    const Case cases[] = {
        {"missing picture", "[Videos]\r\nClip=Clip.avi\r\n", {}, qRgb(255, 0, 0), false},
        {"unreadable picture", "[Videos]\r\nClip=Clip.avi\r\n", "not a jpeg", qRgb(255, 0, 0), false},
        {"truncated picture", "[Videos]\r\nClip=Clip.avi\r\n", testsupport::jpegBytes(200, 100).left(300),
         qRgb(255, 0, 0), false},
        {"main picture missing", "[Videos]\r\nClip=Clip.avi\r\n[FormControl]\r\nMainPicture=1\r\n", {},
         qRgb(255, 255, 0), true},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu(c.menu);
        if (!c.picture.isEmpty())
            p.file("Clip.jpg", c.picture);
        ASSERT_TRUE(p.start()) << c.what;
        EXPECT_DOUBLE_EQ(p.main->PictureRatio, 1.3333) << c.what;
        EXPECT_EQ(p.main->size(), QSize(640, 480)) << c.what;
        const QImage shot = p.main->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(640, 480)) << c.what;
        // The first line stands at y = 480 div 2 - 38 = 202, from x = 5; the rest of the picture is black.
        EXPECT_GT(countColor(shot, QRect(5, 202, 300, 30), c.color), 50) << c.what;
        EXPECT_EQ(countColor(shot, QRect(0, 0, 640, 190), qRgb(0, 0, 0)), 640 * 190) << c.what;
        EXPECT_EQ(countColor(shot, QRect(0, 0, 5, 480), c.color), 0) << c.what;
        // The yellow placeholder has a second line at y = 240: "Kein Bild verfügbar".
        EXPECT_EQ(countColor(shot, QRect(5, 240, 300, 30), c.color) > 50, c.yellow) << c.what;
    }
}

TEST(ControlPanel, PlaceholderOnANarrowScreen) {
    PlayerFixture p;
    p.s.screen.set(QRect(0, 0, 600, 800), QRect(0, 0, 600, 760));
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.main->size(), QSize(600, 450));
}

TEST(ControlPanel, FitAndCenterMainWindow) {
    // Screen 1024 x 768, work area 1024 x 728, panel 116 high: room for pictures A = 728 - 116 - 15 = 597.
    struct Case {
        const char* what;
        QSize picture;
        int width;         // [PictureOptions] Width
        QSize window;
        QPoint position;
    };
    const Case cases[] = {
        {"landscape", {400, 300}, 640, {640, 480}, {192, 61}},
        {"portrait, limited by the room", {300, 400}, 640, {448, 597}, {288, 2}},
        {"wide", {1000, 250}, 800, {800, 200}, {112, 201}},
        {"rounding half to even", {640, 427}, 641, {641, 428}, {191, 87}},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu("[Videos]\r\nClip=Clip.avi\r\n[PictureOptions]\r\nWidth=" + QByteArray::number(c.width) + "\r\n");
        p.picture("Clip.jpg", c.picture.width(), c.picture.height());
        ASSERT_TRUE(p.start()) << c.what;
        EXPECT_DOUBLE_EQ(p.main->PictureRatio, double(c.picture.width()) / c.picture.height()) << c.what;
        EXPECT_EQ(p.main->size(), c.window) << c.what;
        EXPECT_EQ(p.main->pos(), c.position) << c.what;
        EXPECT_EQ(p.main->Image1->size(), c.window) << c.what;
    }
}

TEST(ControlPanel, PanelPlacementAndOriginalSize) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n[PictureOptions]\r\nOriginalSize=1\r\n");
    p.picture("Clip.jpg", 300, 200);
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.control->pos(), QPoint((1024 - 552) / 2, 728 - 116 - 10));
    EXPECT_EQ(p.main->Image1->Tag, 0);
    EXPECT_EQ(p.main->size(), QSize(300, 200));
}

TEST(ControlPanel, HugePictureIsDecodedAtAReducedScale) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    QImage big(12000, 9000, QImage::Format_RGB32);
    big.fill(qRgb(20, 120, 200));
    p.file("Clip.jpg", platform::encodeJpeg(big, 50));
    big = QImage();
    ASSERT_TRUE(p.start());
    EXPECT_DOUBLE_EQ(p.main->PictureRatio, 12000.0 / 9000.0);
    EXPECT_EQ(p.main->Image1->pictureSize(), QSize(12000, 9000));
    EXPECT_EQ(p.main->Image1->picture().size(), QSize(1500, 1125));   // 1/8 still covers the 1024 x 768 screen
    EXPECT_EQ(p.main->size(), QSize(640, 480));
}

// A picture is decoded for the size it is shown at: the window's at normal size, and again for the
// screen (1024 x 768 here) when full size is entered; at its own size never beyond the screen.
TEST(ControlPanel, APictureIsDecodedForTheSizeItIsShownAt) {
    struct Case {
        const char* what;
        QByteArray options;
        QSize normal, full;
    };
    const Case cases[] = {
        {"the window's width", "", QSize(1000, 750), QSize(2000, 1500)},
        {"its own size", "[PictureOptions]\r\nOriginalSize=1\r\n", QSize(2000, 1500), QSize(2000, 1500)},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu("[Videos]\r\nClip=Clip.avi\r\n" + c.options);
        p.picture("Clip.jpg", 4000, 3000);
        ASSERT_TRUE(p.start()) << c.what;
        EXPECT_EQ(p.main->Image1->picture().size(), c.normal) << c.what;
        EXPECT_EQ(p.main->Image1->pictureSize(), QSize(4000, 3000)) << c.what;
        p.main->FullSizePictureClick();
        ASSERT_TRUE(p.main->isFullSize()) << c.what;
        EXPECT_EQ(p.main->Image1->picture().size(), c.full) << c.what;
        EXPECT_EQ(p.main->Image1->pictureSize(), QSize(4000, 3000)) << c.what;
        p.main->FullSizePictureClick();
        EXPECT_FALSE(p.main->isFullSize()) << c.what;
        EXPECT_EQ(p.main->Image1->picture().size(), c.full) << "back at normal size the sharper picture stays: " << c.what;
    }
}

TEST(ControlPanel, SizeText) {
    PlayerFixture p;
    p.menu("[Videos]\r\nA=a.avi\r\nB=b.avi\r\nOrdner=Ordner\r\nFehlt=fehlt.avi\r\nGross=gross.avi\r\n");
    sparseFile(p.root() + "a.avi", 1048575);
    sparseFile(p.root() + "b.avi", 1048576);
    sparseFile(p.root() + "gross.avi", 5368709120LL);
    testsupport::makeDir(p.root() + "Ordner");
    ASSERT_TRUE(p.start());
    const char* expected[] = {"File Size 0 MB", "File Size 1 MB", "File Size 0 MB", "File Size 0 MB", "File Size 5120 MB"};
    for (int i = 0; i < 5; ++i) {
        p.select(i);
        EXPECT_EQ(p.control->Label3->text(), expected[i]) << i;
    }
}

TEST(ControlPanel, LinkEntryShowsItsPictureButSizeAndInfoOfItsTarget) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Filme\\Clip.avi\r\nFilm=Film (1999).avi\r\n");
    p.picture("Filme/Clip.jpg", 400, 300);
    p.picture("Filme/Clip (1).jpg", 300, 400);
    sparseFile(p.root() + "Filme/Clip.avi", 3 * 1048576);
    sparseFile(p.root() + "Film (1999).avi", 2 * 1048576);
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.main->EntryNames.size(), 3);
    p.select(2);
    EXPECT_DOUBLE_EQ(p.main->PictureRatio, 0.75);   // its own picture
    EXPECT_EQ(p.main->currentFile(), p.root() + "Filme/Clip.avi");
    EXPECT_EQ(p.control->Label3->text(), "File Size 3 MB");
    p.select(1);   // brackets, but no entry "Film": keeps its own target
    EXPECT_EQ(p.main->currentFile(), p.root() + "Film (1999).avi");
    EXPECT_EQ(p.control->Label3->text(), "File Size 2 MB");
}

TEST(ControlPanel, InfoToggleAndFallbacks) {
    struct Case {
        const char* what;
        const char* ownInfo;      // Clip.txt
        const char* generalInfo;  // Info.txt
        bool shows;
    };
    const Case cases[] = {
        {"own info file", "Eigene Zeile\r\nzweite", "Allgemein", true},
        {"general info file", nullptr, "Allgemein", true},
        {"neither", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu("[Videos]\r\nClip=Clip.avi\r\n");
        p.picture("Clip.jpg", 400, 300);
        if (c.ownInfo)
            p.file("CLIP.TXT", c.ownInfo);
        if (c.generalInfo)
            p.file("info.txt", c.generalInfo);
        ASSERT_TRUE(p.start()) << c.what;
        const QImage before = p.main->Image1->picture();
        p.control->ButtonInfoClick();
        EXPECT_EQ(p.main->M().infoShown, c.shows) << c.what;
        if (c.shows) {
            const QImage shot = p.main->grab().toImage();
            EXPECT_EQ(shot.size(), QSize(640, 480));
            EXPECT_GT(countBright(shot, QRect(10, 5, 200, 14)), 30) << c.what;
            EXPECT_EQ(countColor(shot, QRect(0, 100, 640, 380), qRgb(0, 0, 0)), 640 * 380) << c.what;
            p.control->ButtonInfoClick();   // and back to the picture
            EXPECT_FALSE(p.main->M().infoShown);
        }
        EXPECT_EQ(p.main->Image1->picture().size(), before.size()) << c.what;
        EXPECT_TRUE(p.s.shell.launches.isEmpty()) << c.what;
    }
}

TEST(ControlPanel, InfoTextKeepsItsUmlauts) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    p.file("Clip.txt", platform::cp1252::encode(QStringLiteral("Grüße")));
    ASSERT_TRUE(p.start());
    p.control->ButtonInfoClick();
    EXPECT_TRUE(p.main->M().infoShown);
}

TEST(ControlPanel, LaunchMessages) {
    struct Case {
        const char* what;
        const char* target;
        bool exists;
        quint32 result;
        QString message;   // empty: success, the player minimizes
    };
    const Case cases[] = {
        {"success", "Video.avi", true, 42, {}},
        // As the shell answers: 32 is a library that was not found, as the Windows face judges it too.
        {"exactly 32 is a failure", "Video.avi", true, 32,
         "Datei %1Video.avi ist eine .AVI Datei.\rEs muß eine Anwendung mit diesem Dateityp assoziiert sein,\r"
         "damit die Datei ausgeführt werden kann."},
        {"no association", "Video.avi", true, 31,
         "Datei %1Video.avi ist eine .AVI Datei.\rEs muß eine Anwendung mit diesem Dateityp assoziiert sein,\r"
         "damit die Datei ausgeführt werden kann."},
        {"no extension gives two blanks", "Liesmich", true, 31,
         "Datei %1Liesmich ist eine  Datei.\rEs muß eine Anwendung mit diesem Dateityp assoziiert sein,\r"
         "damit die Datei ausgeführt werden kann."},
        {"missing file", "Fehlt.avi", false, 2, "Datei %1Fehlt.avi nicht gefunden"},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu(QByteArray("[Videos]\r\nE=") + c.target + "\r\n");
        if (c.exists)
            p.file(c.target, "data");
        ASSERT_TRUE(p.start()) << c.what;
        p.s.messages.boxes.clear();
        p.s.shell.results = {c.result};
        p.control->ButtonPlayClick();
        ASSERT_EQ(p.s.shell.launches.size(), 1) << c.what;
        EXPECT_EQ(p.s.shell.launches[0].file, p.root() + c.target);
        EXPECT_EQ(p.s.shell.launches[0].showCommand, 5);
        EXPECT_EQ(p.errors(), c.message.isEmpty() ? QStringList() : QStringList({c.message.arg(p.root())})) << c.what;
        EXPECT_EQ(p.s.app.minimizeCalls, c.message.isEmpty() ? 1 : 0) << c.what;
    }
}

TEST(ControlPanel, LaunchFollowsTheLinkRule) {
    PlayerFixture p;
    p.menu("[Videos]\r\nFilm=Film (1999).avi\r\nFilm Alt=film.mpg\r\nClip=Filme\\Clip.avi\r\n");
    p.picture("Filme/Clip (Teil 1).jpg", 20, 20);
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.main->EntryPaths.size(), 4);
    const QString expected[] = {p.root() + "film.mpg", p.root() + "film.mpg", p.root() + "Filme/Clip.avi",
                                p.root() + "Filme/Clip.avi"};
    for (int i = 0; i < 4; ++i) {
        p.s.shell.launches.clear();
        p.select(i);
        p.control->ButtonPlayClick();
        ASSERT_EQ(p.s.shell.launches.size(), 1);
        EXPECT_EQ(p.s.shell.launches[0].file, expected[i]) << i;
        EXPECT_EQ(p.main->currentFile(), expected[i]) << i;
    }
}

TEST(ControlPanel, VideoToolGetsEveryTargetInQuotes) {
    PlayerFixture p;
    p.menu("[Videos]\r\nOrdner=Ordner\r\n");
    ASSERT_TRUE(p.start());
    const QString tool = p.root() + "tools/player";
    p.file("tools/player", "#!/bin/sh\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    p.main->M().videoTool = platform::u8(tool);
    p.s.shell.results = {2};
    p.control->ButtonPlayClick();
    ASSERT_EQ(p.s.shell.launches.size(), 1);
    EXPECT_EQ(p.s.shell.launches[0].file, "\"" + tool + "\"");
    EXPECT_EQ(p.s.shell.launches[0].parameters, "\"" + p.root() + "Ordner\"");
    EXPECT_EQ(p.s.shell.launches[0].workingFolder, p.root() + "tools/");
    EXPECT_EQ(p.errors(), QStringList({"Video Programm nicht gefunden."}));

    // A tool that is no program is never launched: it would open as a document.
    p.file("tools/liesmich.txt", "text");
    p.main->M().videoTool = platform::u8(p.root() + "tools/liesmich.txt");
    p.control->ButtonPlayClick();
    EXPECT_EQ(p.s.shell.launches.size(), 1);
    EXPECT_EQ(p.errors().size(), 2);
}

TEST(ControlPanel, NoSelectionOnlyStopsTheAudio) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(p.start());
    p.control->ListBox1->setItemIndex(-1);
    p.control->ButtonPlayClick();
    EXPECT_TRUE(p.s.shell.launches.isEmpty());
    EXPECT_TRUE(p.errors().isEmpty());
}

TEST(ControlPanel, TagGuardsAgainstNestedSelection) {
    PlayerFixture p;
    p.menu("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n");
    p.picture("a.jpg");
    p.picture("b.jpg", 240, 320);
    ASSERT_TRUE(p.start());
    int nested = 0;
    p.s.app.onProcess = [&] {
        // A queued click arrives while the selection is being processed.
        ++nested;
        EXPECT_EQ(p.control->ListBox1->Tag, 1);
        p.control->ListBox1->setItemIndex(0);
        p.control->ListBox1Click();
    };
    p.select(1);
    p.s.app.onProcess = nullptr;
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(p.control->ListBox1->Tag, 0);
    EXPECT_EQ(p.control->ListBox1->itemIndex(), 1);   // set back to the index being processed
    EXPECT_DOUBLE_EQ(p.main->PictureRatio, 0.75);
}

TEST(ControlPanel, DragIsClampedToTheScreen) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(p.start());
    const QPoint start = p.control->pos();
    p.control->DIBImageContainerMouseDown(Qt::LeftButton, {}, start + QPoint(10, 5));
    EXPECT_EQ(p.control->DragOffsetX, 10);
    EXPECT_EQ(p.control->DragOffsetY, 5);
    struct Case {
        QPoint cursor;
        QPoint pos;
    };
    const Case cases[] = {
        {{110, 205}, {100, 200}}, {{-50, -50}, {0, 0}}, {{5000, 5000}, {1024 - 552, 768 - 116}}, {{10, 5}, {0, 0}},
    };
    for (const Case& c : cases) {
        p.control->DIBImageContainerMouseMove(Qt::LeftButton, {}, c.cursor);
        EXPECT_EQ(p.control->pos(), c.pos) << c.cursor.x() << "," << c.cursor.y();
    }
    // Without the left button nothing moves; a right button press takes no offsets.
    p.control->DIBImageContainerMouseMove(Qt::NoButton, {}, QPoint(300, 300));
    EXPECT_EQ(p.control->pos(), QPoint(0, 0));
    p.control->DIBImageContainerMouseDown(Qt::RightButton, {}, QPoint(400, 400));
    EXPECT_EQ(p.control->DragOffsetX, 10);
}

TEST(ControlPanel, EnterAndEscapeInBothSizes) {
    PlayerFixture p;
    p.menu("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n");
    p.picture("a.jpg", 400, 300);
    ASSERT_TRUE(p.start());
    using core::player::Key;
    using core::player::Window;
    // A key through the keyboard map, as the key previews hand it on.
    const auto key = [&](Window window, Key k, bool release) {
        p.main->run(core::player::commandFor({window, k, release, false}, p.main->isFullSize(), false));
    };
    key(Window::Panel, Key::Escape, true);   // normal size: the panel ignores Escape
    EXPECT_FALSE(p.main->isFullSize());
    key(Window::Panel, Key::Enter, true);
    EXPECT_TRUE(p.main->isFullSize());
    EXPECT_FALSE(p.control->isVisible());
    EXPECT_FALSE(p.control->ButtonList->isEnabled());
    EXPECT_EQ(p.main->FullSizePicture->text(), "Press Enter for Normal Size");
    EXPECT_EQ(p.main->geometry(), QRect(0, 0, 1024, 768));
    // Arrow keys in full size step through the entries, not past the ends.
    key(Window::Main, Key::Right, false);
    key(Window::Main, Key::Right, false);
    EXPECT_EQ(p.control->ListBox1->itemIndex(), 1);
    EXPECT_EQ(p.main->geometry(), QRect(0, 0, 1024, 768));   // a placeholder keeps the full size
    key(Window::Main, Key::Left, false);
    key(Window::Main, Key::Left, false);
    EXPECT_EQ(p.control->ListBox1->itemIndex(), 0);
    key(Window::Panel, Key::Escape, true);
    EXPECT_FALSE(p.main->isFullSize());
    EXPECT_TRUE(p.control->isVisible());
    EXPECT_TRUE(p.control->ButtonList->isEnabled());
    EXPECT_EQ(p.main->size(), QSize(640, 480));
    EXPECT_EQ(p.main->FullSizePicture->text(), "Press Enter for Full Size");
    // The main window's own keys: Escape toggles in either state.
    key(Window::Main, Key::Escape, true);
    EXPECT_TRUE(p.main->isFullSize());
    key(Window::Main, Key::Escape, true);
    EXPECT_FALSE(p.main->isFullSize());
}

TEST(ControlPanel, MainPictureModeKeepsListDisabled) {
    PlayerFixture p;
    p.menu("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n[FormControl]\r\nMainPicture=1\r\n");
    p.picture("a.jpg", 400, 300);
    p.picture("b.jpg", 300, 400);
    ASSERT_TRUE(p.start());
    EXPECT_FALSE(p.control->ButtonList->isEnabled());
    p.select(1);
    EXPECT_DOUBLE_EQ(p.main->PictureRatio, 400.0 / 300.0);   // still the first entry's picture
    EXPECT_EQ(p.main->currentFile(), p.root() + "b.avi");
    p.main->FullSizePictureClick();
    p.main->FullSizePictureClick();
    EXPECT_FALSE(p.control->ButtonList->isEnabled());
}

TEST(ControlPanel, SkinPictures) {
    QImage skin(10, 10, QImage::Format_RGB32);
    skin.fill(qRgb(200, 0, 200));
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        skin.save(&b, "BMP");
    }
    struct Case {
        const char* what;
        QStringList files;
        bool useSkin;
        int images;       // entries of the image list
        int background;   // index, -1: plain colour
    };
    const Case cases[] = {
        {"none: built-in strip", {}, true, 2, 1},
        {"bmp before jpg", {"aSkin.bmp", "aSkin.jpg"}, true, 3, 2},
        {"jpeg alone", {"ASKIN.JPEG"}, true, 3, 2},
        {"UseSkin off reads none", {"aSkin.bmp"}, false, 2, -1},
        {"corrupt skin: no message", {"aSkin.jpg:corrupt"}, true, 3, 2},
    };
    for (const Case& c : cases) {
        PlayerFixture p;
        p.menu(QByteArray("[Videos]\r\nClip=Clip.avi\r\n[FormControl]\r\nUseSkin=") + (c.useSkin ? "1" : "0") +
               "\r\nColor=255\r\n");
        for (const QString& f : c.files) {
            if (f.endsWith(":corrupt"))
                p.file(f.section(':', 0, 0), "garbage");
            else
                p.file(f, f.endsWith("bmp") ? bmp : platform::encodeJpeg(skin));
        }
        ASSERT_TRUE(p.start()) << c.what;
        EXPECT_EQ(p.control->DIBImageList.count(), c.images) << c.what;
        EXPECT_EQ(p.control->DIBImageContainer->backgroundIndex(), c.background) << c.what;
        EXPECT_TRUE(p.errors().isEmpty()) << c.what;
        const QImage shot = p.control->grab().toImage();
        const QRgb corner = shot.pixel(3, 60);   // background left of the list
        if (c.background == -1) {
            EXPECT_TRUE(near(corner, qRgb(255, 0, 0))) << c.what;   // Color=255 is red
        }
        if (c.images == 3 && !QString(c.what).contains("corrupt")) {
            EXPECT_TRUE(near(corner, qRgb(200, 0, 200))) << c.what;   // tiled across the panel
        }
    }
}

TEST(ControlPanel, OutlineMask) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n");
    ASSERT_TRUE(p.start());
    const QRegion r = p.control->DIBFormShaper->region();
    struct Case {
        QPoint pt;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, false},     {{547, 0}, false},   {{0, 115}, false},   {{10, 60}, true},
        {{100, 115}, true},  {{400, 113}, false}, {{400, 100}, true},  {{547, 60}, true},
        {{550, 60}, false},  {{290, 114}, true},  {{320, 110}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.contains(c.pt), c.inside) << c.pt.x() << "," << c.pt.y();
}

TEST(ControlPanel, TextLabelsSwapColoursOnHover) {
    PlayerFixture p;
    p.menu("[Videos]\r\nClip=Clip.avi\r\n[FormControl]\r\nButtonPanelColor=65535\r\nButtonFontColor=255\r\n");
    ASSERT_TRUE(p.start());
    platform::Label* l = p.control->LabelMinimize;
    EXPECT_EQ(l->background(), QColor(255, 255, 0));
    EXPECT_EQ(l->fontColor(), QColor(255, 0, 0));
    p.control->LabelFullSizeMouseMove(l);
    EXPECT_EQ(l->background(), QColor(255, 0, 0));
    EXPECT_EQ(l->fontColor(), QColor(255, 255, 0));
    p.control->LabelFullSizeMouseLeave(l);
    EXPECT_EQ(l->background(), QColor(255, 255, 0));
    p.control->LabelFullSizeClick(l);
    EXPECT_EQ(p.s.app.minimizeCalls, 1);
}

TEST(ControlPanel, HugeTargetsAreShortenedInMessages) {
    PlayerFixture p;
    const QByteArray folder(20 * 1024 * 1024, 'd');
    const QByteArray name(30 * 1024 * 1024, 'n');
    p.menu("[Videos]\r\nRiesig=" + folder + "\\" + name + ".avi\r\nKurz=Fehlt.avi\r\n");
    ASSERT_TRUE(p.start());
    p.s.messages.boxes.clear();
    p.s.shell.results = {2, 2};
    p.control->ButtonPlayClick();
    ASSERT_EQ(p.errors().size(), 1);
    const QString text = p.errors()[0];
    EXPECT_LT(text.size(), 300);
    EXPECT_TRUE(text.startsWith("Datei " + p.root() + "ddd")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("nnn.avi nicht gefunden")) << text.toStdString();
    EXPECT_TRUE(text.contains("…/"));
    // A short path stays whole.
    p.s.messages.boxes.clear();
    p.select(1);
    p.control->ButtonPlayClick();
    EXPECT_EQ(p.errors(), QStringList({"Datei " + p.root() + "Fehlt.avi nicht gefunden"}));
}

TEST(ControlPanel, OneKeyUpOneToggleAndHeldKeysDoNotRepeat) {
    PlayerFixture p;
    p.menu("[Videos]\r\nA=a.avi\r\nB=b.avi\r\n");
    p.picture("a.jpg", 400, 300);
    ASSERT_TRUE(p.start());
    p.control->activateWindow();
    p.control->ListBox1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), p.control->ListBox1);
    // Enter released on the focused list: the panel hides, the event goes on up to the panel window.
    QTest::keyRelease(p.control->ListBox1, Qt::Key_Return);
    EXPECT_TRUE(p.main->isFullSize());
    // Return held: the window system repeats press and release; only the real release toggles.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : p.main.get();
    for (int i = 0; i < 20; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
    EXPECT_TRUE(p.main->isFullSize());
    QTest::keyRelease(p.main.get(), Qt::Key_Return);
    EXPECT_FALSE(p.main->isFullSize());
}
