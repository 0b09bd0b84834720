// The "Info" page: where info texts go, and what their files hold.
#include "ConfiguratorFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kavimaker;

using testsupport::TempDir;

namespace {

struct Info : Configurator {
    Info() {
        testsupport::writeFile(root + "Filme/Urlaub.avi", "");
        testsupport::writeFile(root + "Filme/Urlaub.jpg", testsupport::jpegBytes(64, 48));
        chooseRoot(root);
        main.PageControl1->setCurrentWidget(main.TabSheet1);
    }
    void pick(int row) {
        main.ListBox6->setItemIndex(row);
        main.ListBox6Click();
    }
    TempDir dir;
    QString root = dir / "disc/";
};

} // namespace

TEST(InfoTexts, WhereTheFilesGo) {
    Info i;
    struct Case {
        const char* item;
        const char* plain;
        const char* extra;
    };
    const Case cases[] = {
        {"Urlaub=Filme\\Urlaub.avi", "Filme/Urlaub.txt", "Bilder/Urlaub.txt"},
        {"Dokument=Docs\\Liesmich", "Docs/Liesmich.txt", "Bilder/Liesmich.txt"},
        {"Teil=Teil.1.avi", "Teil.1.txt", "Bilder/Teil.1.txt"},
        {"a=b=Filme\\c.avi", "Filme/c.txt", "Bilder/c.txt"},
        {"info.txt", "info.txt", "Bilder/info.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(i.main.InfoFileOf(QString::fromUtf8(c.item)), i.root + c.plain) << c.item;
    i.main.Edit4->setText("Bilder\\");
    i.main.chkExtraPath->setChecked(true);
    for (const Case& c : cases)
        EXPECT_EQ(i.main.InfoFileOf(QString::fromUtf8(c.item)), i.root + c.extra) << c.item;
}

TEST(InfoTexts, TheTabListsTheEntriesAndIsOffWithoutThem) {
    Info i;
    EXPECT_EQ(Configurator::items(i.main.ListBox6), QStringList({"info.txt", "Urlaub=Filme\\Urlaub.avi"}));
    EXPECT_EQ(i.main.ListBox6->itemIndex(), -1);
    EXPECT_FALSE(i.main.Button23->isEnabled());
    EXPECT_FALSE(i.main.Button24->isEnabled());
    EXPECT_TRUE(i.main.GroupBox14->isEnabled());
    EXPECT_EQ(i.main.Label16->text(),
              "Hinweis: Fals keine andere Info Datei exestiert, wird fals vorhanden,  \" info.txt \"  angezeigt.");
    i.main.ListBox3->clear();
    i.main.PageControl1->setCurrentWidget(i.main.Tab1);
    i.main.PageControl1->setCurrentWidget(i.main.TabSheet1);
    EXPECT_FALSE(i.main.GroupBox14->isEnabled());
    EXPECT_TRUE(i.main.GroupBox15->isEnabled());
}

TEST(InfoTexts, SaveLoadAndDelete) {
    Info i;
    i.pick(1);
    EXPECT_TRUE(i.main.Button23->isEnabled());
    EXPECT_FALSE(i.main.Button24->isEnabled());
    EXPECT_TRUE(i.view.isVisible());   // the entry's picture
    i.main.Memo1->setPlainText("Grüße aus dem Urlaub\n\tmit Tab – und Ende");
    i.main.Button23Click();
    EXPECT_EQ(testsupport::readFile(i.root + "Filme/Urlaub.txt"),
              QByteArray("Gr\xfc\xdf" "e aus dem Urlaub\r\n\tmit Tab \x96 und Ende"));
    EXPECT_TRUE(i.main.Button24->isEnabled());

    // Loaded again, with lone LF and lone CR as line breaks.
    testsupport::writeFile(i.root + "Filme/Urlaub.txt", "eins\ntwo\rdrei\r\nvier");
    i.pick(1);
    EXPECT_EQ(i.main.Memo1->toPlainText(), "eins\ntwo\ndrei\nvier");
    EXPECT_TRUE(i.main.Button24->isEnabled());
    i.main.Button23Click();
    EXPECT_EQ(testsupport::readFile(i.root + "Filme/Urlaub.txt"), "eins\r\ntwo\r\ndrei\r\nvier");

    // A character Windows-1252 lacks: the file becomes UTF-8 with its mark, and reads back the same.
    i.main.Memo1->setPlainText("Łódź\nÜbung");
    i.main.Button23Click();
    EXPECT_TRUE(i.errors().isEmpty());
    EXPECT_EQ(testsupport::readFile(i.root + "Filme/Urlaub.txt"), "\xEF\xBB\xBF\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n\xC3\x9C" "bung");
    i.pick(0);
    i.pick(1);
    EXPECT_EQ(i.main.Memo1->toPlainText(), "Łódź\nÜbung");

    // Empty memo: 0 bytes.
    i.main.Button19Click();
    EXPECT_EQ(i.main.Memo1->toPlainText(), "");
    i.main.Button23Click();
    EXPECT_EQ(QFileInfo(i.root + "Filme/Urlaub.txt").size(), 0);

    i.main.Button24Click();
    EXPECT_FALSE(QFile::exists(i.root + "Filme/Urlaub.txt"));
    EXPECT_FALSE(i.main.Button24->isEnabled());
    // A delete that fails changes nothing.
    i.main.Memo1->setPlainText("bleibt");
    i.main.Button24Click();
    EXPECT_EQ(i.main.Memo1->toPlainText(), "bleibt");
}

TEST(InfoTexts, TheGeneralTextAndFailures) {
    Info i;
    testsupport::writeFile(i.root + "Info.txt", "Allgemein");
    i.pick(1);
    ASSERT_TRUE(i.view.isVisible());
    i.pick(0);   // "info.txt": the general file, the preview closes
    EXPECT_FALSE(i.view.isVisible());
    EXPECT_EQ(i.main.Memo1->toPlainText(), "Allgemein");
    i.main.Memo1->setPlainText("Neu");
    i.main.Button23Click();
    // The same file on the discs: replaced under its own name, not doubled.
    EXPECT_EQ(testsupport::readFile(i.root + "Info.txt"), "Neu");
    EXPECT_FALSE(QFile::exists(i.root + "info.txt"));

    // The extra folder does not exist: the error, nothing written.
    i.main.Edit4->setText("Fehlt\\");
    i.main.chkExtraPath->setChecked(true);
    i.main.Button23Click();
    ASSERT_EQ(i.errors().size(), 1);
    EXPECT_TRUE(i.errors()[0].contains(i.root + "Fehlt/info.txt")) << i.errors()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(i.root + "Fehlt"));
}

// An info text that is a link out of the root: saving replaces the link with the text, deleting
// removes the link; the file it pointed to keeps every byte.
TEST(InfoTexts, ALinkOutOfTheRootIsReplacedNeverWrittenThrough) {
    Info i;
    const QString outside = i.dir / "home/notes.txt";
    testsupport::writeFile(outside, "my notes");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(i.root + "Filme/Urlaub.txt").constData()), 0);
    i.pick(1);
    // Shown nowhere: what it points to is named as lying outside.
    ASSERT_EQ(i.errors().size(), 1);
    EXPECT_TRUE(i.errors()[0].contains(i.root + "Filme/Urlaub.txt")) << i.errors()[0].toStdString();
    EXPECT_TRUE(i.main.Memo1->toPlainText().isEmpty());
    i.s.messages.boxes.clear();
    i.main.Memo1->setPlainText("Am Meer");
    i.main.Button23Click();
    EXPECT_TRUE(i.errors().isEmpty()) << i.errors().join(' ').toStdString();
    EXPECT_FALSE(QFileInfo(i.root + "Filme/Urlaub.txt").isSymLink());
    EXPECT_EQ(testsupport::readFile(i.root + "Filme/Urlaub.txt"), "Am Meer");
    EXPECT_EQ(testsupport::readFile(outside), "my notes");
    ASSERT_EQ(::unlink(QFile::encodeName(i.root + "Filme/Urlaub.txt").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(i.root + "Filme/Urlaub.txt").constData()), 0);
    i.pick(1);
    i.main.Button24Click();
    EXPECT_FALSE(QFileInfo::exists(i.root + "Filme/Urlaub.txt") || QFileInfo(i.root + "Filme/Urlaub.txt").isSymLink());
    EXPECT_EQ(testsupport::readFile(outside), "my notes");
}
