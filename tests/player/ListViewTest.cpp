// The thumbnail browser: its list view's keys and the window on a disc root.
#include "PlayerFixture.h"

#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "player/ListViewEx.h"
#include "platform/Picture.h"
#include "player/UnitListView.h"
#include "platform/ThumbnailCache.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

using namespace kavilo;

using namespace thumbs;

namespace {

// A view of ten virtual items in a grid of four columns.
struct SmallGrid {
    // With cells 100 pixels apart, a width of 460 holds four columns and leaves 60 pixels over.
    // Ten items then fill rows of 4, 4 and 2, which the expected indexes of the key tests are
    // counted from.
    explicit SmallGrid(int items = 10) {
        view.setIconSize(QSize(60, 40));
        view.setIconSpacing(QSize(100, 80));
        view.resize(460, 300);
        // The texts are made on demand from the index, so no item is ever stored here.
        view.OnData = [](int i) { return QStringLiteral("Item %1").arg(i); };
        view.setItemCount(items);
        view.show();
        // Qt puts a layout off until events are processed. Without this call the first key press
        // could meet a view that has no columns yet.
        view.doItemsLayout();
    }
    // Selects the start item, sends one key and returns where the selection ended. A negative
    // start leaves the selection as it is; -1 comes back when nothing is selected.
    int press(Qt::Key key, int from) {
        if (from >= 0)
            view.selectItem(from);
        QTest::keyClick(&view, key);
        return view.selectedIndex();
    }
    TListViewEx view;
};

} // namespace

// Right and Left move by one and stop at the ends. Down and Up depend on the column: from the
// first one they move by exactly a row, from any further right they land one item later than that.
TEST(ListViewEx, ArrowKeysOnAVirtualGrid) {
    struct Case {
        const char* what;
        Qt::Key key;
        int from, to;
    };
    // With four columns, Down from 0 gives 0 + 4 = 4, but from 1 it gives 1 + 4 + 1 = 6. From 5
    // the sum is 10, which is cut to the last index, 9. Up from 6 gives 6 - 4 + 1 = 3. In the last
    // row Down stays, and in the top row Up stays.
    const Case cases[] = {
        {"Right on the last item", Qt::Key_Right, 9, 9},
        {"Left on the first item", Qt::Key_Left, 0, 0},
        {"Right", Qt::Key_Right, 2, 3},
        {"Left", Qt::Key_Left, 5, 4},
        {"Down from the first column", Qt::Key_Down, 0, 4},
        {"Down further right: the item after the one below", Qt::Key_Down, 1, 6},
        {"Down past the last index", Qt::Key_Down, 5, 9},
        {"Down in the last row", Qt::Key_Down, 8, 8},
        {"Up in the top row", Qt::Key_Up, 2, 2},
        {"Up from the first column", Qt::Key_Up, 4, 0},
        {"Up further right", Qt::Key_Up, 6, 3},
    };
    SmallGrid g;
    // Every expected index below holds for four columns alone, so another count ends the test here
    // instead of failing case by case.
    ASSERT_EQ(g.view.columnCount(), 4);
    // The cases share one view but do not depend on each other, since each press selects its own
    // start first.
    for (const Case& c : cases)
        EXPECT_EQ(g.press(c.key, c.from), c.to) << c.what;
    // Down without a selection starts at the first item.
    g.view.ClearSelection();
    // The result is 4 and not 0: the key counts from item 0 and still makes its move of one row.
    EXPECT_EQ(g.press(Qt::Key_Down, -1), 4);
}

// On an empty view the keys must leave the index at -1 and not invent an item. The second grid has
// its ten items, so that a move can raise events.
TEST(ListViewEx, EmptyViewAndSelectionEvents) {
    SmallGrid g(0);
    EXPECT_EQ(g.press(Qt::Key_Down, -1), -1);
    EXPECT_EQ(g.press(Qt::Key_Up, -1), -1);
    SmallGrid h;
    int events = 0;
    h.view.OnSelectItem = [&] { ++events; };
    h.press(Qt::Key_Right, 1);
    EXPECT_GE(events, 2);   // the selection by the test and the move
    // The move from 1 to 2 replaces the selection and does not extend it.
    EXPECT_EQ(h.view.selectedCount(), 1);
    // The texts come back after a move.
    EXPECT_EQ(h.view.model()->index(3, 0).data().toString(), "Item 3");
}

// The handler gets the editor's text by reference. What it leaves there is what the editor shows,
// so an untouched string gives an empty editor and not "Item 2".
TEST(ListViewEx, LabelEditorTakesTheTextOfTheEvent) {
    SmallGrid g;
    g.view.setReadOnly(false);
    int asked = -1;
    g.view.OnBeforEditing = [&](int index, QString&) { asked = index; };   // leaves S untouched
    const QModelIndex i = g.view.model()->index(2, 0);
    g.view.selectItem(2);
    g.view.edit(i);
    // Qt creates an item's editor as a descendant of the view, so it can be found without knowing
    // its name.
    auto* editor = g.view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(editor->text(), "");
    // The editor is wider than the whole view of 460 pixels, so its size cannot come from the
    // cell, as it would by Qt's default.
    EXPECT_EQ(editor->size(), QSize(500, 200));
}

namespace {

// A player on a disc root with a picture, a missing picture, a broken picture and a link picture.
struct Browser : PlayerFixture {
    // The extra text follows the [Videos] section, so it has to open a section of its own unless
    // it adds entries. A constructor cannot use ASSERT, which returns from the function, so the
    // result is kept in started and each test checks it first.
    explicit Browser(const QByteArray& extra = {}, const QStringList& arguments = {}) {
        menu("[Videos]\r\nAlpha=Filme\\Alpha.avi\r\nBeta=Filme\\Beta.avi\r\nGamma=Filme\\Gamma.avi\r\n" + extra);
        // Exactly three times 1048576 bytes, for the size text "3 MB". Beta and Gamma hold one
        // byte and show 0 MB.
        file("Filme/Alpha.avi", QByteArray(3 * 1048576, 'a'));
        file("Filme/Beta.avi", "b");
        file("Filme/Gamma.avi", "c");
        // The shapes matter: 640 by 480 fills a 4:3 cell, while the 300 by 600 picture below
        // leaves room on both sides.
        QImage green(640, 480, QImage::Format_RGB32);
        green.fill(Qt::green);
        file("Filme/Alpha.jpg", platform::encodeJpeg(green, 90));
        QImage blue(300, 600, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        file("Filme/Alpha (1).jpg", platform::encodeJpeg(blue, 90));
        // It begins like a JPEG but holds no image, so the file is found and the failure comes
        // while decoding.
        file("Filme/Gamma.jpg", "\xff\xd8 kein Bild");
        started = start(arguments);
    }
    // Presses the list button, which toggles: on a browser that is already showing, this would
    // close it.
    TFormListView* open() {
        control->ButtonListClick();
        return static_cast<TFormListView*>(control->FormListView());
    }
    bool started = false;
};

// Counts the pixels whose red, green and blue each differ by less than 60 from the colour. The
// margin takes in JPEG losses and the soft edges of text: (20, 230, 10) counts as green (0, 255,
// 0), (70, 255, 0) does not.
int countNear(const QImage& img, QRgb color) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += std::abs(qRed(p) - qRed(color)) < 60 && std::abs(qGreen(p) - qGreen(color)) < 60 &&
                 std::abs(qBlue(p) - qBlue(color)) < 60;
        }
    return n;
}

} // namespace

TEST(ThumbnailBrowser, OpensWithAThumbnailPerEntry) {
    Browser b;
    ASSERT_TRUE(b.started);
    TFormListView* f = b.open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(b.main->isVisible());
    // Three entries of the menu and one link made from "Alpha (1).jpg". The cells are indexed
    // below, so a wrong count must stop the test.
    ASSERT_EQ(f->ImageList1.size(), 4u);
    ASSERT_EQ(f->ListView1->itemCount(), 4);
    EXPECT_EQ(f->ListView1->model()->index(3, 0).data().toString(), "Link to: Alpha");
    for (const QImage& t : f->ImageList1) {
        EXPECT_EQ(t.size(), QSize(f->ThumbWidth, f->TH));
        EXPECT_EQ(t.depth(), 24);
    }
    const QImage& alpha = f->ImageList1[0];
    EXPECT_GT(countNear(alpha, qRgb(0, 255, 0)), f->ThumbWidth * f->TH * 9 / 10);   // 4:3 fills it
    // The link entry shows its own (tall, blue) picture, centred with the view colour beside it.
    const QImage& link = f->ImageList1[3];
    // Any blue at all is enough here, as the tall picture covers just a part of the cell. The
    // pixel at the left edge at mid-height then has to be the view's background.
    EXPECT_GT(countNear(link, qRgb(0, 0, 255)), 0);
    EXPECT_EQ(link.pixelColor(0, f->TH / 2), f->ListView1->palette().color(QPalette::Base));
    // Missing picture: the target's file name in yellow on black at mid-height.
    const QImage& beta = f->ImageList1[1];
    EXPECT_EQ(beta.pixelColor(f->ThumbWidth - 1, 1), QColor(Qt::black));
    // The strip of 16 rows starts 4 rows above the middle. More than 5 yellow pixels mean that
    // text was drawn there; the next check finds none in the rows above the strip, so the name is
    // not at the top.
    EXPECT_GT(countNear(beta.copy(0, f->TH / 2 - 4, f->ThumbWidth, 16), qRgb(255, 255, 0)), 5);
    EXPECT_EQ(countNear(beta.copy(0, 0, f->ThumbWidth, f->TH / 2 - 6), qRgb(255, 255, 0)), 0);
    // Broken picture: the red notice.
    const QImage& gamma = f->ImageList1[2];
    EXPECT_GT(countNear(gamma.copy(0, f->TH / 2 - 4, f->ThumbWidth, 16), qRgb(255, 0, 0)), 5);
    // The selection frame in the selection colour, drawn around the selected cell.
    const QImage shot = f->ListView1->viewport()->grab().toImage();
    // visualRect counts in viewport coordinates, which is why the viewport was grabbed and not the
    // whole view. Item 0 is the selected one after opening.
    const QRect cell = f->ListView1->visualRect(f->ListView1->model()->index(0, 0));
    EXPECT_EQ(shot.pixelColor(cell.left() + 10, cell.top() + 20), platform::toQColor(platform::clBlue));
    // The panel handlers are live again.
    EXPECT_FALSE(b.control->ListBox1->signalsBlocked());
    EXPECT_FALSE(b.control->ButtonPlay->signalsBlocked());
}

// A selection in the browser has to reach the panel's list, the window title and the size text.
// For the link at index 3 the title and the size are those of its target, Alpha.avi.
TEST(ThumbnailBrowser, SelectionDrivesThePanelAndLinksShowTheirVideo) {
    Browser b;
    ASSERT_TRUE(b.started);
    TFormListView* f = b.open();
    f->ListView1->selectItem(3);
    EXPECT_EQ(b.control->ListBox1->itemIndex(), 3);
    EXPECT_EQ(f->windowTitle(), "Double click do run file :  Alpha.avi");
    EXPECT_EQ(b.control->Label3->text(), "File Size 3 MB");
    f->ListView1->selectItem(1);
    EXPECT_EQ(f->windowTitle(), "Double click do run file :  Beta.avi");
    // One byte is shown as 0 MB, as the size is given in whole megabytes.
    EXPECT_EQ(b.control->Label3->text(), "File Size 0 MB");

    // Double click plays, Escape closes and brings the main window back.
    emit f->ListView1->doubleClicked(f->ListView1->model()->index(1, 0));
    ASSERT_EQ(b.s.shell.launches.size(), 1);
    // The menu writes Filme\Beta.avi; the launch must carry the path with the platform's
    // separator.
    EXPECT_TRUE(b.s.shell.launches[0].file.endsWith("Filme/Beta.avi"));
    QTest::keyRelease(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(b.main->isVisible());
    // The next press shows it again without building anything anew.
    const QImage first = f->ImageList1[0];
    b.control->ButtonListClick();
    EXPECT_TRUE(f->isVisible());
    // QImage shares its pixels between copies. As first keeps the old buffer alive, a new image
    // could not get the same address, so equal addresses prove that the thumbnail was kept.
    EXPECT_EQ(f->ImageList1[0].constBits(), first.constBits());
    b.control->ButtonListClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(b.main->isVisible());
}

// With ThumpAutoSize=0 the thumbnail width comes from the menu file: 4 * 240 + 60 = 1020 for the
// window, just under the screen's 1024. The stored height of 5000 is cut to what the work area of
// 728 leaves above the panel, less 15.
TEST(ThumbnailBrowser, FixedModeSizesAndKonfigModeStoresTheSize) {
    Browser b("[FormListView]\r\nThumpAutoSize=0\r\nThumpSize=240\r\nHeight=5000\r\n", {"-k"});
    ASSERT_TRUE(b.started);
    TFormListView* f = b.open();
    EXPECT_EQ(f->ThumbWidth, 240);
    EXPECT_EQ(f->width(), 1020);
    EXPECT_EQ(f->height(), 728 - b.control->height() - 15);
    EXPECT_EQ(f->windowTitle(),
              "Konfig Modus:  Das Fenster auf gewünschte Größe ziehen. Zum speichern Kavilo beenden");
    f->ListView1->selectItem(1);
    // Outside this mode a selection puts the file's name in the title; here the instruction must
    // stay.
    EXPECT_TRUE(f->windowTitle().startsWith("Konfig Modus"));
    f->resize(700, 420);
    // Closing the main window is what stores the size, so the file is read after it.
    b.main->close();
    const platform::IniFile ini(b.root() + "Kavilo.INI");
    EXPECT_EQ(ini.readInteger("FormListView", "Width", 0), 700);
    EXPECT_EQ(ini.readInteger("FormListView", "Height", 0), 420);
}

TEST(ThumbnailBrowser, KonfigModeWithoutTheBrowserWritesNothing) {
    Browser b({}, {"-k"});
    ASSERT_TRUE(b.started);
    // Read after the start, so the comparison covers what closing does.
    const QByteArray before = testsupport::readFile(b.root() + "Kavilo.INI");
    b.main->close();
    EXPECT_EQ(testsupport::readFile(b.root() + "Kavilo.INI"), before);
}

// Closing may add the window size to the menu file, but to the file as it is on the disc by then.
// The entries the player read at its start must not be written back over a newer build.
TEST(ThumbnailBrowser, KonfigModeKeepsABuildMadeWhileThePlayerRan) {
    Browser b("[FormListView]\r\nThumpAutoSize=0\r\n", {"-k"});
    ASSERT_TRUE(b.started);
    b.open()->resize(640, 400);
    // The configurator builds the root again while the player runs.
    const QByteArray rebuilt("[Videos]\r\nAlpha=Filme\\Alpha.avi\r\nNeu=Filme\\Neu.avi\r\n"
                             "[FormListView]\r\nThumpAutoSize=0\r\nColor=255\r\n");
    b.menu(rebuilt);
    b.main->close();
    const QByteArray after = testsupport::readFile(b.root() + "Kavilo.INI");
    const platform::IniFile ini = platform::IniFile::fromBytes(after);
    EXPECT_EQ(ini.readString("Videos", "Neu", ""), "Filme\\Neu.avi");
    // Beta was in the menu the player started with; finding it here would mean that the old
    // content came back.
    EXPECT_FALSE(ini.valueExists("Videos", "Beta"));
    EXPECT_EQ(ini.readInteger("FormListView", "Color", 0), 255);
    EXPECT_EQ(ini.readInteger("FormListView", "Width", 0), 640);
    EXPECT_EQ(ini.readInteger("FormListView", "Height", 0), 400);
    // Compared byte for byte: [FormListView] is the last section, so both keys go to the very end,
    // and the order and line ends before them stay.
    EXPECT_EQ(after, rebuilt + "Width=640\r\nHeight=400\r\n");
}

// In both rounds the browser was open, so there is a size to store but no regular file to take it.
// A missing file must not be created, and a FIFO must neither be replaced nor waited on.
TEST(ThumbnailBrowser, KonfigModeLeavesAMenuFileThatIsGoneOrUnreadable) {
    for (const bool fifo : {false, true}) {
        Browser b({}, {"-k"});
        ASSERT_TRUE(b.started);
        b.open();
        const QString path = b.root() + "Kavilo.INI";
        ASSERT_TRUE(QFile::remove(path));
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        }
        b.main->close();   // must not block on the FIFO either
        // Made after the closing, because QFileInfo may keep what it has once read.
        QFileInfo now(path);
        EXPECT_EQ(now.exists(), fifo);
        if (fifo) {
            EXPECT_FALSE(now.isFile());
        }
    }
}

// A stored "12px" must not be read as 12. Both sizes fall back to the computed ones, for the width
// 4 * 100 + 60 = 460.
TEST(ThumbnailBrowser, StoredSizesThatAreNoNumbersCountAsMissing) {
    Browser b("[FormListView]\r\nThumpAutoSize=0\r\nThumpSize=100\r\nWidth=abc\r\nHeight=12px\r\n");
    ASSERT_TRUE(b.started);
    TFormListView* f = b.open();
    EXPECT_EQ(f->width(), std::min(1024, 4 * 100 + 60));
    EXPECT_EQ(f->height(), 728 - b.control->height() - 15);
}

// A 4:3 cell that is one pixel wide would be 0.75 high, which becomes 0 in whole pixels. A QImage
// without height is null, so both sides have a lower limit of 1.
TEST(ThumbnailBrowser, TinyThumbnailsKeepAtLeastOnePixel) {
    for (const char* size : {"0", "1", "3"}) {
        Browser b(QByteArray("[FormListView]\r\nThumpAutoSize=0\r\nThumpSize=") + size + "\r\n");
        ASSERT_TRUE(b.started);
        TFormListView* f = b.open();
        EXPECT_GE(f->ThumbWidth, 1) << size;
        EXPECT_GE(f->TH, 1) << size;
        for (const QImage& t : f->ImageList1)
            EXPECT_FALSE(t.isNull()) << size;
    }
    EXPECT_EQ(thumbs::fitRect(1.0, 1, 1), QRect(0, 0, 1, 1));
    // An empty path takes the way of a missing picture, which has to draw its notice even into a
    // single pixel.
    const QImage t = thumbs::makeThumbnail(QString(), "x.avi", 1, 1, Qt::white);
    EXPECT_EQ(t.size(), QSize(1, 1));
}

// The fixture's constructor has already started a player on its own menu, so that one is stopped,
// the menu replaced and a new one started. At 200 pixels at most five thumbnails fit side by side
// on the screen of 1024, so item 50 lies ten rows down or more and shows only after scrolling.
TEST(ThumbnailBrowser, PanelClickSelectsAndScrollsInTheBrowser) {
    QByteArray many("[FormListView]\r\nThumpAutoSize=0\r\nThumpSize=200\r\n[Videos]\r\n");
    Browser b;
    ASSERT_TRUE(b.started);
    b.stop();
    for (int i = 0; i < 60; ++i)
        many += "E" + QByteArray::number(i) + "=Filme\\Beta.avi\r\n";
    b.menu(many);
    ASSERT_TRUE(b.start());
    TFormListView* f = b.open();
    ASSERT_TRUE(f->isVisible());
    // A real click on the panel's list while the browser is up.
    platform::ListBox* list = b.control->ListBox1;
    // rowRect gives a place in the viewport, and a click reaches row 50 only once it has been
    // scrolled into view.
    list->scrollToRow(50);
    const QRect row = list->rowRect(50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(list->itemIndex(), 50);
    EXPECT_EQ(f->ListView1->selectedIndex(), 50);
    const QRect cell = f->ListView1->visualRect(f->ListView1->model()->index(50, 0));
    // Part of the cell is enough; the test does not fix where the view stops.
    EXPECT_TRUE(f->ListView1->viewport()->rect().intersects(cell));
}

TEST(ThumbnailBrowser, SizeTextIsWholeAfterASelectionInTheBrowser) {
    Browser b;
    ASSERT_TRUE(b.started);
    QFile big(b.root() + "Filme/Beta.avi");   // sparse: 2002 MB take no room
    ASSERT_TRUE(big.resize(qint64(2002) * 1048576));
    TFormListView* f = b.open();
    // From item 0, selected at opening, to item 1, the enlarged Beta.avi.
    QTest::keyClick(f->ListView1, Qt::Key_Right);
    const QString text = b.control->Label3->text();
    EXPECT_TRUE(text.endsWith(" MB")) << text.toStdString();
    // The text has grown from a one-digit size to a longer one. If the label kept its former
    // width, the end would be cut off although text() is complete.
    EXPECT_GE(b.control->Label3->width(), b.control->Label3->fontMetrics().horizontalAdvance(text));
}

namespace {

// Pictures of every kind the browser meets: JPEGs of several sizes and shapes, a BMP, a broken one.
struct Pictures {
    // Twelve JPEGs grow from 200 by 150 to 1850 by 590, with the colours repeating after six.
    // Index 12 is the BMP, 13 the broken file and 14 the empty path; tests that need good pictures
    // keep to the first twelve.
    Pictures() {
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        for (int i = 0; i < 12; ++i) {
            QImage img(200 + 150 * i, 150 + 40 * i, QImage::Format_RGB32);
            img.fill(colors[i % 6]);
            const QString path = dir / QStringLiteral("bild %1.jpg").arg(i);
            testsupport::writeFile(path, platform::encodeJpeg(img, 85));
            paths.push_back(path);
        }
        QImage bmp(90, 60, QImage::Format_RGB32);
        bmp.fill(Qt::darkGreen);
        bmp.save(dir / "bild.bmp", "BMP");
        paths.push_back(dir / "bild.bmp");
        testsupport::writeFile(dir / "kaputt.jpg", "\xff\xd8 kein Bild");
        paths.push_back(dir / "kaputt.jpg");
        paths.push_back(QString());   // a missing picture
    }
    testsupport::TempDir dir;
    std::vector<QString> paths;
};

} // namespace

// Compares the parallel build with pictureCell called for one path at a time. The three passes run
// without a cache, with an empty one, and with one that can already hold what the second pass
// stored.
TEST(ThumbnailBrowser, EveryCoreMakesWhatOneWouldInTheSameOrder) {
    Pictures p;
    const platform::ThumbnailCache cache(p.dir / "cache");
    for (const platform::ThumbnailCache* c : {static_cast<const platform::ThumbnailCache*>(nullptr), &cache, &cache}) {
        CellBuilder builder(p.paths, 120, 90, Qt::white, c);
        ASSERT_TRUE(builder.runUntilDone(nullptr));
        ASSERT_EQ(builder.cells().size(), p.paths.size());
        for (size_t i = 0; i < p.paths.size(); ++i) {
            const QImage one = pictureCell(p.paths[i], 120, 90, Qt::white, nullptr);
            // Cells without a picture must be null at the same indexes, which also shows that
            // results go by path and not by the order in which they were finished.
            ASSERT_EQ(builder.cells()[i].isNull(), one.isNull()) << i;
            if (one.isNull())
                continue;
            // From the cache the picture was reduced once more: the same colour, not the same bytes.
            const QImage& made = builder.cells()[i];
            EXPECT_EQ(made.size(), one.size()) << i;
            EXPECT_LT(std::abs(made.pixelColor(60, 45).hue() - one.pixelColor(60, 45).hue()), 5) << i;
        }
    }
}

// A cached thumbnail is recognised by the picture's modification time. One file loses its content
// but keeps its time, another gets new content and a new time; only the second may be made again.
TEST(ThumbnailBrowser, TheSecondOpeningTakesTheCacheAndAChangedPictureIsNew) {
    Pictures p;
    const platform::ThumbnailCache cache(p.dir / "cache");
    {
        CellBuilder first(p.paths, 120, 90, Qt::white, &cache);
        ASSERT_TRUE(first.runUntilDone(nullptr));
    }
    // The cache is written after the thumbnails are shown.
    QThreadPool::globalInstance()->waitForDone();
    // The picture's bytes go, its time stays: only the cache can still give its thumbnail.
    struct stat st;
    // The times are taken before the file is overwritten, as writing sets new ones.
    ASSERT_EQ(::stat(QFile::encodeName(p.paths[0]).constData(), &st), 0);
    testsupport::writeFile(p.paths[0], "weg");
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p.paths[0]).constData(), times, 0), 0);
    // Another picture changed, with its time: made anew.
    QImage black(400, 300, QImage::Format_RGB32);
    black.fill(Qt::black);
    testsupport::writeFile(p.paths[1], platform::encodeJpeg(black, 85));
    // Ten seconds are added by hand, since a quick rewrite need not differ clearly in time from
    // the first writing.
    const timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 10, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p.paths[1]).constData(), later, 0), 0);

    CellBuilder second(p.paths, 120, 90, Qt::white, &cache);
    ASSERT_TRUE(second.runUntilDone(nullptr));
    EXPECT_GT(second.cells()[0].pixelColor(60, 45).red(), 240) << "the red picture, from the cache";
    // The picture was green before and the background is white, so a green value this low can come
    // only from the new black picture.
    EXPECT_LT(second.cells()[1].pixelColor(60, 45).green(), 20) << "the changed picture, black now";
}

// Uses the twelve good JPEGs over and over, so a null cell means that it was not made and not that
// its picture was bad.
TEST(ThumbnailBrowser, AStoppedBuildEndsAtOnceAndSaysSo) {
    Pictures p;
    std::vector<QString> many;
    for (int i = 0; i < 400; ++i)
        many.push_back(p.paths[size_t(i) % 12]);
    CellBuilder builder(many, 120, 90, Qt::white, nullptr);
    int calls = 0;
    // The third progress call stops the build from inside the callback, and false reports that it
    // did not finish.
    EXPECT_FALSE(builder.runUntilDone([&](int) {
        if (++calls == 3)
            builder.stop();
    }));
    // Cells already begun may still be completed, and their number depends on the machine, so the
    // limit lies well above 3 but far below 400.
    EXPECT_LT(std::count_if(builder.cells().begin(), builder.cells().end(), [](const QImage& i) { return !i.isNull(); }),
              100);
}
