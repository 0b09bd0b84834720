// A root from a stranger: links named like the files and folders the build writes, special files at
// their names, texts the page would inline, planted libraries. Nothing outside the root is ever read
// into the disc, written or removed; the disc ends up with our programs only.
#include "ConfiguratorFixture.h"

#include "platform/FileSystem.h"
#include "platform/IsoImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using kavimaker::TMainForm;
using testsupport::TempDir;

void link(const QString& target, const QString& name) {
    QDir().mkpath(QFileInfo(name).absolutePath());
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0) << name.toStdString();
}

struct Walls : Configurator {
    Walls() {
        installProgramFiles({"Kavilo.EXE", "Kavilo.ico", "Sonvek.dll"});
        // A video with a picture of the same name gives the disc its one entry,
        // Clip=Filme\Clip.avi. Cases below select that entry or put its info text at
        // Filme/Clip.txt, so these names belong together.
        testsupport::writeFile(root + "Filme/Clip.avi", "video");
        testsupport::writeFile(root + "Filme/Clip.jpg", "picture");
        // The texts differ from one another, so a search for "PRIVATE KEY" or "my notes" in a
        // written file tells which one got into it.
        testsupport::writeFile(outside + "id_rsa", "PRIVATE KEY");
        testsupport::writeFile(outside + "notes.txt", "my notes");
        testsupport::writeFile(outside + "lib/libmine.so", "a library of the user");
        QDir().mkpath(outside + "empty");
    }
    bool build() {
        // The root has to be chosen before the build. Tests that set check boxes or fields in
        // between call the two steps themselves.
        chooseRoot(root);
        return main.Button9Click();
    }
    QByteArray file(const QString& relative) const { return testsupport::readFile(root + relative); }
    bool isLink(const QString& relative) const { return QFileInfo(root + relative).isSymLink(); }

    TempDir dir;
    QString root = dir / "disc/";
    QString outside = dir / "home/";
    QString prog = programDir.path();
};

} // namespace

// Each case lays out the root, then builds; the folder outside, and the configurator's own, keep every
// byte, and the case's own expectations hold.
TEST(RootWalls, TheBuildNeverReachesOutsideTheRoot) {
    // built is the result expected from Button9Click; a case that expects false checks the
    // reported error in its own expect. expect may be null where the two snapshots say enough.
    struct Case {
        const char* what;
        bool linuxPlayer;
        std::function<void(Walls&)> lay;
        bool built;
        std::function<void(Walls&)> expect;
    };
    const Case cases[] = {
        {"Linux links to a folder outside, without the Linux player", false,
         [](Walls& w) { link(w.outside + "lib", w.root + "Linux"); }, true,
         [](Walls& w) { EXPECT_TRUE(w.isLink("Linux")); }},
        {"Linux links to the configurator's own Linux folder, without the Linux player", false,
         [](Walls& w) { link(w.prog + "Linux", w.root + "Linux"); }, true, nullptr},
        {"Linux links to an empty folder outside", true,
         [](Walls& w) { link(w.outside + "empty", w.root + "Linux"); }, true,
         [](Walls& w) {
             // The link is replaced by a real folder even though its target is empty and nothing
             // there could be overwritten. That home/empty stays empty is seen by the snapshot.
             EXPECT_FALSE(w.isLink("Linux"));
             EXPECT_EQ(w.file("Linux/kavilo"), "Linux/kavilo of the configurator");
         }},
        {"Linux/lib links outside", true,
         [](Walls& w) {
             QDir().mkpath(w.root + "Linux");
             link(w.outside + "lib", w.root + "Linux/lib");
         },
         true,
         [](Walls& w) {
             // Only lib was a link here, one level below a real folder, so looking at Linux alone
             // would not be enough. libmine.so must be missing because lib is now a folder of its
             // own, while the original is still in home/lib.
             EXPECT_FALSE(w.isLink("Linux/lib"));
             EXPECT_EQ(w.file("Linux/lib/libQt6Core.so.6"), "Linux/lib/libQt6Core.so.6 of the configurator");
             EXPECT_FALSE(QFile::exists(w.root + "Linux/lib/libmine.so"));
         }},
        {"Linux is a file", true, [](Walls& w) { testsupport::writeFile(w.root + "Linux", "x"); }, true,
         [](Walls& w) { EXPECT_EQ(w.file("Linux/kavilo"), "Linux/kavilo of the configurator"); }},
        {"the players and the start script link outside", true,
         [](Walls& w) {
             // All of these names lead to the same notes.txt. A write that followed just one of
             // them would change that file and show up in the snapshot of the outside folder.
             link(w.outside + "notes.txt", w.root + "Kavilo.EXE");
             link(w.outside + "notes.txt", w.root + "Kavilo.ico");
             link(w.outside + "notes.txt", w.root + "autorun.sh");
             QDir().mkpath(w.root + "Linux");
             link(w.outside + "notes.txt", w.root + "Linux/kavilo");
         },
         true,
         [](Walls& w) {
             for (const char* name : {"Kavilo.EXE", "Kavilo.ico", "autorun.sh", "Linux/kavilo"})
                 EXPECT_FALSE(w.isLink(name)) << name;
             EXPECT_EQ(w.file("Kavilo.EXE"), "Kavilo.EXE of the configurator");
             EXPECT_EQ(w.file("Linux/kavilo"), "Linux/kavilo of the configurator");
             // The script has to be the constant byte for byte, which also shows that nothing of
             // notes.txt was kept.
             EXPECT_EQ(w.file("autorun.sh"), kavimaker::LinuxAutorunScript);
         }},
        {"foreign player files: changed, planted, a pipe", true,
         [](Walls& w) {
             testsupport::writeFile(w.root + "Kavilo.EXE", "changed");
             testsupport::writeFile(w.root + "Linux/lib/libQt6Core.so.6", "changed");
             testsupport::writeFile(w.root + "Linux/lib/libjpeg.so.62", "planted");
             testsupport::writeFile(w.root + "Linux/plugins/.kavi-copy-Ab12Cd", "half");
             // A named pipe has no content to compare, and a plain open of it waits until the
             // other end is opened too. A build that opened it like a file could hang here, so it
             // has to be recognised by its type and replaced.
             ASSERT_EQ(::mkfifo(QFile::encodeName(w.root + "Linux/kavilo").constData(), 0755), 0);
         },
         true,
         [](Walls& w) {
             EXPECT_EQ(w.file("Kavilo.EXE"), "Kavilo.EXE of the configurator");
             EXPECT_EQ(w.file("Linux/kavilo"), "Linux/kavilo of the configurator");
             EXPECT_EQ(w.file("Linux/lib/libQt6Core.so.6"), "Linux/lib/libQt6Core.so.6 of the configurator");
             // The planted library has no counterpart among the configurator's files and the half
             // copy carries the prefix .kavi-copy-. Overwriting our own names would leave both
             // behind, so the build must also remove what does not belong in Linux.
             EXPECT_FALSE(QFile::exists(w.root + "Linux/lib/libjpeg.so.62"));
             EXPECT_FALSE(QFile::exists(w.root + "Linux/plugins/.kavi-copy-Ab12Cd"));
         }},
        {"the entry's info text links to a key outside", true,
         [](Walls& w) { link(w.outside + "id_rsa", w.root + "Filme/Clip.txt"); }, false,
         [](Walls& w) {
             // Here the build stops with exactly one message, which names the link by its path
             // inside the root, so the author knows what to remove. The page is searched as well,
             // since a refusal after the text had been inlined would come too late.
             ASSERT_EQ(w.errors().size(), 1);
             EXPECT_TRUE(w.errors()[0].contains(w.root + "Filme/Clip.txt")) << w.errors()[0].toStdString();
             EXPECT_TRUE(w.errors()[0].contains("hinausführt")) << w.errors()[0].toStdString();
             EXPECT_FALSE(w.file("index.html").contains("PRIVATE KEY"));
         }},
        {"the general info text links to notes outside", true,
         [](Walls& w) { link("../home/notes.txt", w.root + "Info.txt"); }, false,
         [](Walls& w) {
             ASSERT_EQ(w.errors().size(), 1);
             EXPECT_TRUE(w.errors()[0].contains(w.root + "Info.txt")) << w.errors()[0].toStdString();
             EXPECT_FALSE(w.file("index.html").contains("my notes"));
         }},
        {"the menu, autorun and read-me files link outside", true,
         [](Walls& w) {
             link(w.outside + "notes.txt", w.root + "Kavilo.INI");
             link(w.outside + "notes.txt", w.root + "AUTORUN.INF");
             link(w.outside + "id_rsa", w.root + "LIESMICH.txt");
         },
         true,
         [](Walls& w) {
             // The two files the build writes itself lose their links and become real files. Their
             // old content is not carried over, although AUTORUN.INF could be read through its
             // link.
             EXPECT_FALSE(w.isLink("Kavilo.INI"));
             EXPECT_FALSE(w.isLink("AUTORUN.INF"));
             EXPECT_TRUE(w.file("AUTORUN.INF").contains("OPEN=Kavilo.EXE"));
             EXPECT_FALSE(w.file("AUTORUN.INF").contains("my notes"));
             EXPECT_TRUE(w.isLink("LIESMICH.txt"));   // not ours: it stays, and is never written through
         }},
        {"an info text linked inside the root goes onto the page", true,
         [](Walls& w) {
             testsupport::writeFile(w.root + "Texte/Clip.txt", "Ein Text im Root");
             link("../Texte/Clip.txt", w.root + "Filme/Clip.txt");
         },
         true, [](Walls& w) { EXPECT_TRUE(w.file("index.html").contains("Ein Text im Root")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walls w;
        c.lay(w);
        // Taken after the layout but before the root is chosen, so opening the root is held to the
        // same rule as the build.
        const auto outsideBefore = testsupport::treeSnapshot(w.outside);
        const auto programBefore = testsupport::treeSnapshot(w.prog);
        w.main.chkLinuxPlayer->setChecked(c.linuxPlayer);
        w.chooseRoot(w.root);
        // Messages from choosing the root are dropped here; the counts in the expectations are
        // about the build alone.
        w.s.messages.boxes.clear();
        // Set on both sides of chooseRoot, so that the build runs with the case's value whatever
        // choosing the root does to the box.
        w.main.chkLinuxPlayer->setChecked(c.linuxPlayer);
        EXPECT_EQ(w.main.Button9Click(), c.built);
        EXPECT_EQ(testsupport::treeSnapshot(w.outside), outsideBefore);
        EXPECT_EQ(testsupport::treeSnapshot(w.prog), programBefore);
        if (c.built) {
            EXPECT_TRUE(w.errors().isEmpty()) << w.errors().join(' ').toStdString();
        }
        // Calling an empty std::function would throw std::bad_function_call.
        if (c.expect)
            c.expect(w);
    }
}

// The author's other actions in a hostile root: each reads or writes through a link that leads out, and
// nothing outside is read into the window, written or removed.
TEST(RootWalls, TheAuthorsActionsNeverReachOutsideTheRoot) {
    struct Case {
        const char* what;
        std::function<void(Walls&)> lay;
        std::function<void(Walls&)> act;
        std::function<void(Walls&)> expect;
    };
    const Case cases[] = {
        {"\"Weitere Dateien\" into a folder that links outside",
         [](Walls& w) { link(w.outside + "empty", w.root + "Docs"); },
         [](Walls& w) {
             // The source file lies in quelle/, next to home/ and not in it, so writing it after
             // the snapshot does not disturb the comparison.
             testsupport::writeFile(w.dir / "quelle/Handbuch.pdf", "h");
             w.main.Edit1->setText("Docs");
             w.s.dialogs.openAnswers.push_back({w.dir / "quelle/Handbuch.pdf"});
             w.main.Button14Click();
         },
         [](Walls& w) {
             ASSERT_EQ(w.errors().size(), 1);
             EXPECT_TRUE(w.errors()[0].contains("Docs")) << w.errors()[0].toStdString();
         }},
        {"removing an extra file whose folder links outside",
         [](Walls& w) { link(w.outside + "lib", w.root + "Docs"); },
         [](Walls& w) {
             // The item is put straight into the list, as if the file had been added earlier. Its
             // path looks like one inside the root, but through Docs it means home/lib/libmine.so;
             // deleting it would be caught by the snapshot, so the case needs no expectation of
             // its own.
             w.main.ListBox4->addItem(w.root + "Docs/libmine.so");
             w.main.ListBox4->setCurrentRow(0);
             w.main.Button15Click();
         },
         nullptr},
        {"the info editor opens a text that links outside",
         [](Walls& w) { link(w.outside + "id_rsa", w.root + "Filme/Clip.txt"); },
         [](Walls& w) {
             w.main.PageControl1->setCurrentWidget(w.main.TabSheet1);
             // Selecting comes before the click handler, which is called directly and works on the
             // selected entry. indexOf gives -1 if the root's video has not become an entry.
             w.main.ListBox6->setItemIndex(Configurator::items(w.main.ListBox6).indexOf("Clip=Filme\\Clip.avi"));
             w.main.ListBox6Click();
         },
         [](Walls& w) {
             EXPECT_FALSE(w.main.Memo1->toPlainText().contains("PRIVATE KEY"));
             ASSERT_EQ(w.errors().size(), 1);
             EXPECT_TRUE(w.errors()[0].contains("hinausführt")) << w.errors()[0].toStdString();
         }},
        {"reopening a root whose menu file links outside",
         [](Walls& w) {
             // A real menu file, so that only its place speaks against it: if it were read, the
             // entry Geheim would appear in the list. It is written into home/ during the layout,
             // which is why the snapshot may only be taken afterwards.
             testsupport::writeFile(w.outside + "menu.ini", "[Videos]\r\nGeheim=../home/id_rsa\r\n");
             link(w.outside + "menu.ini", w.root + "Kavilo.INI");
         },
         [](Walls& w) { w.chooseRoot(w.root); },
         [](Walls& w) {
             EXPECT_FALSE(Configurator::items(w.main.ListBox3).join(' ').contains("Geheim"));
             ASSERT_EQ(w.errors().size(), 1);
             EXPECT_TRUE(w.errors()[0].contains(w.root + "Kavilo.INI")) << w.errors()[0].toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walls w;
        c.lay(w);
        // Every case starts from an opened root. The case about reopening chooses it a second time
        // in act; since the boxes are emptied in between, its single error comes from that second
        // opening.
        w.chooseRoot(w.root);
        w.s.messages.boxes.clear();
        const auto outsideBefore = testsupport::treeSnapshot(w.outside);
        c.act(w);
        EXPECT_EQ(testsupport::treeSnapshot(w.outside), outsideBefore);
        if (c.expect)
            c.expect(w);
    }
}

// What a killed run left where our programs write is gone after the next build, and never in an image.
TEST(RootWalls, TemporariesOfAKilledRunAreRemovedAndNeverImaged) {
    Walls w;
    // Two leftovers lie where the build works: Filme holds the video, and Bilder becomes the extra
    // path set below. Anderes is neither, so its leftover is only required to stay out of the
    // image.
    testsupport::writeFile(w.root + "Bilder/.kavi-save-Xy12Ab", "half a picture");
    testsupport::writeFile(w.root + "Filme/.kavi-copy-Zz99Qq", "half a copy");
    testsupport::writeFile(w.root + "Anderes/.kavi-save-Aa11Bb", "not where we write");
    w.chooseRoot(w.root);
    w.main.Edit4->setText("Bilder\\");
    w.main.chkExtraPath->setChecked(true);
    ASSERT_TRUE(w.main.Button9Click()) << w.errors().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(w.root + "Bilder/.kavi-save-Xy12Ab"));
    EXPECT_FALSE(QFile::exists(w.root + "Filme/.kavi-copy-Zz99Qq"));
    platform::IsoNames names;
    QString why;
    // Asks which names the image would change or refuse. A temporary in either list would mean
    // that it had been taken up for the image at all.
    ASSERT_TRUE(platform::isoNames(w.main.IsoRequestOf(w.root), &names, &why)) << why.toStdString();
    for (const auto& item : names.changed + names.refused)
        EXPECT_FALSE(item.path.contains(".kavi-")) << item.path.toStdString();
    // The image is written beside the root and not into it, so it cannot become part of itself.
    const QString image = w.dir / "disc.iso";
    ASSERT_TRUE(w.main.WriteIso(image, false)) << w.errors().join(' ').toStdString();
    QByteArray bytes = testsupport::readFile(image);
    // ISO 9660 stores file contents as they are, so the text of the leftover would be found in the
    // raw bytes if the file had been included.
    EXPECT_FALSE(bytes.contains("not where we write"));
    EXPECT_FALSE(bytes.contains(".kavi-save"));
}

// The check names every delivered file that is not ours; the next build makes it ours again.
TEST(RootWalls, TheCheckNamesAForeignProgram) {
    Walls w;
    ASSERT_TRUE(w.build());
    // Runs the check anew on each call and keeps the errors only; findings of other levels do not
    // count here.
    const auto errorsOf = [&] {
        QStringList files;
        for (const TMainForm::Finding& f : w.main.CheckDisc())
            if (f.level == TMainForm::Finding::Error)
                files.append(f.file);
        return files;
    };
    EXPECT_EQ(errorsOf(), QStringList());
    // One example of each kind: a delivered file with other content, a file that was never
    // delivered, and a delivered name that is now a link. The original library has to be removed
    // first, because symlink fails on an existing name.
    testsupport::writeFile(w.root + "Kavilo.EXE", "changed");
    testsupport::writeFile(w.root + "Linux/lib/libjpeg.so.62", "planted");
    QFile::remove(w.root + "Linux/lib/libQt6Core.so.6");
    link(w.outside + "lib/libmine.so", w.root + "Linux/lib/libQt6Core.so.6");
    const QStringList found = errorsOf();
    for (const char* name : {"Kavilo.EXE", "Linux/lib/libjpeg.so.62", "Linux/lib/libQt6Core.so.6"})
        EXPECT_TRUE(found.contains(name)) << name << " in " << found.join(", ").toStdString();
    // Called without choosing the root again, so the repair works on the window as the first build
    // left it.
    ASSERT_TRUE(w.main.Button9Click());
    EXPECT_EQ(errorsOf(), QStringList());
}
