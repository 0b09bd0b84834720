/*
 * Drives the configurator's main window through its widgets and reads the outcome back from the
 * same public members. Each test builds its own Configurator, where c.main is the window and
 * c.view the separate preview beside it, so no test relies on another having run. The tests act
 * the way a user would, by setting text, changing pages, moving the window or typing keys, and
 * expect the window to react at once, without an explicit refresh.
 */
#include "ConfiguratorFixture.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace kavimaker;


TEST(KonfigMain, StartState) {
    Configurator c;
    EXPECT_EQ(c.main.size(), QSize(491, 348));
    EXPECT_EQ(c.main.PageControl1->count(), 7);
    // The doubled ampersand is Qt's escape for a literal one; a single one would mark a shortcut
    // key. The outer spaces belong to the caption.
    const char* captions[] = {"Pfad öffnen", "AutoPlay", "Weitere Dateien", "Info", "Skin", "Konfiguration",
                              " Erstellen && Testen "};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c.main.PageControl1->tabText(i), QString::fromUtf8(captions[i]));
    EXPECT_EQ(c.main.PageControl1->currentWidget(), c.main.Tab1);
    EXPECT_FALSE(c.main.Tab3->isEnabled());
    EXPECT_FALSE(c.main.Tab4->isEnabled());
    EXPECT_TRUE(c.main.Tab1->isEnabled());
    EXPECT_FALSE(c.main.GroupBox16->isEnabled());
    EXPECT_FALSE(c.main.Button15->isEnabled());
    // A first start (no last-style file) shows the built-in default style.
    EXPECT_EQ(c.main.windowTitle(), "KaviloKonfig (LastStyle) (Default Skin)");
    EXPECT_TRUE(c.main.SpinEdit1->isEnabled());
    EXPECT_EQ(c.main.SpinEdit1->value(), 704);
    EXPECT_EQ(c.main.ComboBox1->currentText(), "200");
    EXPECT_TRUE(c.main.CheckBox2->isChecked());
    // isVisibleTo() ignores whether the main window itself is on screen, so this tells a hidden
    // box from one whose window is merely not shown.
    EXPECT_FALSE(c.main.CheckAutoArrange->isVisibleTo(&c.main));
    EXPECT_EQ(c.main.RadioGroup1->itemIndex(), 1);
    EXPECT_EQ(c.main.ListBoxSkin->itemIndex(), 0);
    EXPECT_EQ(c.main.VideoExtensions, "*.avi, *.divx, *.mpg, *.mpeg, *.pva, *.vob, *.xvid, *.wmv, *.mp4, *.m4v, *.mkv, "
                                      "*.webm, *.mov, *.ts, *.m2ts, *.mts, *.ogv, *.flv, *.3gp");
    EXPECT_TRUE(c.main.RootFolder.isEmpty());
    EXPECT_FALSE(c.view.isVisible());
    EXPECT_EQ(c.view.size(), QSize(181, 129));
    // Every check box shows its whole caption.
    for (QCheckBox* box : c.main.findChildren<QCheckBox*>())
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
}

TEST(KonfigMain, RootFolderEnablesThePages) {
    Configurator c;
    testsupport::TempDir dir;
    // Setting the text is enough to unlock the pages; no scan has to run first.
    c.main.Edit2->setText(dir.path());
    EXPECT_TRUE(c.main.Tab3->isEnabled());
    EXPECT_TRUE(c.main.Tab4->isEnabled());
    c.main.Edit2->setText(dir / "fehlt");
    EXPECT_FALSE(c.main.Tab3->isEnabled());
}

TEST(KonfigMain, PreviewDocksBesideTheWindowAndClosesOnPageChange) {
    Configurator c;
    c.main.PageControl1->setCurrentIndex(2);   // hidden: nothing happens
    EXPECT_FALSE(c.view.isVisible());
    c.main.move(100, 50);
    c.view.show();
    const QRect frame = c.main.frameGeometry();
    // left + width is the first column outside the frame. QRect::right() would be one less: a
    // frame at 100 that is 491 wide gives 591, not 590.
    EXPECT_EQ(c.view.pos(), QPoint(frame.left() + frame.width(), frame.top() + 10));
    c.main.move(40, 30);
    const QRect moved = c.main.frameGeometry();
    EXPECT_EQ(c.view.pos(), QPoint(moved.left() + moved.width(), moved.top() + 10));
    EXPECT_EQ(c.view.size(), QSize(181, 129));
    c.main.PageControl1->setCurrentIndex(3);
    EXPECT_FALSE(c.view.isVisible());
}

TEST(KonfigMain, TypedThumbnailWidthIsNoNewItem) {
    Configurator c;
    c.main.CheckBox2->setChecked(false);
    // A disabled widget gets no key events, so the box must be enabled before the typing.
    c.main.ComboBox1->setEnabled(true);
    const int items = c.main.ComboBox1->count();
    QLineEdit* edit = c.main.ComboBox1->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "250");
    // Return is the key on which an editable QComboBox may insert its text as a new item, hence
    // the count taken beforehand.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(c.main.ComboBox1->count(), items);
    EXPECT_EQ(c.main.ThumbnailSizeText(), "250");
}
