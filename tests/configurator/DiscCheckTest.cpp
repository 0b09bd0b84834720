// Before burning: the check of a disc root, and its ISO image.
#include "ConfiguratorFixture.h"

#include "platform/IsoImage.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;
using Finding = TMainForm::Finding;

namespace {

// The root lies one level below dir, so images, mounts and extracted copies can sit beside it in
// dir without becoming part of the disc. Members are initialised in the order they are declared,
// and root is built from dir, so dir has to stay above it.
struct Disc : Configurator {
    // Kavilo.EXE in this list also brings Linux/kavilo and its library into the configurator
    // folder, and the image test counts on finding Linux/kavilo on the disc. This has to happen
    // before build(), which copies from there.
    Disc() { installProgramFiles({"Kavilo.EXE", "Kavilo.ico"}); }
    // Call it once the media files are in the root, because the menu comes from what is found
    // there when the root is chosen. A failed ASSERT leaves build() alone, and the calling test
    // goes on.
    void build() {
        chooseRoot(root);
        ASSERT_TRUE(main.Button9Click());
    }
    // Each call runs CheckDisc() again, so the answer reflects the disc as it is at that moment.
    // File and text are joined as "file | text", which lets one string pin both; the file part is
    // relative to the root and has backslashes.
    QStringList findings(Finding::Level level) const {
        QStringList out;
        for (const Finding& f : main.CheckDisc())
            if (f.level == level)
                out.append(f.file + " | " + f.text);
        return out;
    }
    TempDir dir;
    QString root = dir / "Meine Disc/";
};

// Comparing only the start lets a test fix the file and the reason while the rest of the wording
// stays free.
bool anyStartsWith(const QStringList& list, const QString& start) {
    return std::any_of(list.cbegin(), list.cend(), [&](const QString& s) { return s.startsWith(start); });
}

} // namespace

TEST(DiscCheck, FindsWhatWouldBreakOnTheDisc) {
    Disc d;
    testsupport::writeFile(d.root + "Filme/Übung.avi", "v");
    testsupport::writeFile(d.root + "Filme/Übung.jpg", testsupport::jpegBytes(32, 24));
    // These two names differ only in case, so the test needs a file system that keeps them apart.
    testsupport::writeFile(d.root + "Filme/Clip.avi", "v");
    testsupport::writeFile(d.root + "Filme/clip.AVI", "v");
    // 70 letters and ".avi" make the 74 characters named in the expected error.
    testsupport::writeFile(d.root + "Filme/" + QString(70, 'L') + ".avi", "v");
    testsupport::writeFile(d.root + "Dokumente/NUL.txt", "v");
    testsupport::writeFile(d.root + "Dokumente/conin$.log", "v");
    testsupport::writeFile(d.root + "Dokumente/Ende. ", "v");
    testsupport::writeFile(d.root + "Dokumente/Frage?.txt", "v");
    // 120 + 1 + 120 + 1 + 34 gives 276 characters below the root, past the 260 before a drive
    // letter is added.
    testsupport::writeFile(d.root + QString(120, 'a') + "/" + QString(120, 'b') + "/" + QString(30, 'c') + ".txt", "v");
    d.build();
    // A target that went after the build, and one that is a folder.
    QFile::remove(d.root + "Filme/Übung.avi");
    // The entry goes into the written menu file and not into the window's list, so it is found
    // only if the check reads Kavilo.INI from the disc. The replacement needs the exact section
    // line with CR LF; without a match no entry "Ordner" would appear and its expectation would
    // fail.
    testsupport::writeFile(d.root + "Kavilo.INI", testsupport::readFile(d.root + "Kavilo.INI")
                                                      .replace("[Videos]\r\n", "[Videos]\r\nOrdner=Dokumente\r\n"));
    const QStringList errors = d.findings(Finding::Error);
    const QStringList warnings = d.findings(Finding::Warning);
    const QStringList notes = d.findings(Finding::Note);
    EXPECT_TRUE(anyStartsWith(errors, "Filme\\clip.AVI | heißt ohne Rücksicht auf Groß- und Kleinschreibung wie \"Clip.avi\""))
        << errors.join('\n').toStdString();
    EXPECT_TRUE(anyStartsWith(errors, "Dokumente\\NUL.txt | Windows lässt diesen Namen nicht zu (Gerätename)"));
    EXPECT_TRUE(anyStartsWith(errors, "Dokumente\\conin$.log | Windows lässt diesen Namen nicht zu (Gerätename)"));
    // Two spaces stand before the bar: the first ends the file name, the second belongs to the
    // separator.
    EXPECT_TRUE(anyStartsWith(errors, "Dokumente\\Ende.  | Windows lässt diesen Namen nicht zu (Punkt oder Leerzeichen"));
    EXPECT_TRUE(anyStartsWith(errors, "Dokumente\\Frage?.txt | Windows lässt diesen Namen nicht zu (Zeichen ?)"));
    EXPECT_TRUE(anyStartsWith(errors, "Filme\\Übung.avi | Menüeintrag \"Übung\": das Ziel fehlt"));
    EXPECT_TRUE(anyStartsWith(errors, "Dokumente | Menüeintrag \"Ordner\": das Ziel ist ein Ordner"));
    // An entry's target that Joliet cuts is dead on Windows.
    EXPECT_TRUE(anyStartsWith(errors, "Filme\\" + QString(70, 'L') + ".avi | Der Name hat 74 Zeichen; Joliet kürzt"));
    EXPECT_TRUE(anyStartsWith(warnings, QString(120, 'a') + "\\" + QString(120, 'b') + "\\" + QString(30, 'c') +
                                            ".txt | Der Pfad ist länger als die 260 Zeichen"))
        << warnings.join('\n').toStdString();
    // Übung has a picture but no text, so as a present file it would earn the note about the
    // missing Infotext.
    EXPECT_FALSE(anyStartsWith(notes, "Filme\\Übung.avi")) << "a gone target is an error, not a note";
    EXPECT_TRUE(anyStartsWith(notes, "Filme\\" + QString(70, 'L') + ".avi | Menüeintrag \"" + QString(70, 'L') +
                                         "\": kein Infotext"));
    EXPECT_TRUE(anyStartsWith(notes, "Filme\\" + QString(70, 'L') + ".avi | Menüeintrag \"" + QString(70, 'L') + "\": kein Bild"))
        << notes.join('\n').toStdString();
    // A clean root has nothing to say but notes.
    Disc clean;
    // Picture and text of the same base name keep the notes away as well, which is why exactly 0
    // findings are expected below.
    testsupport::writeFile(clean.root + "Filme/Ferien.avi", "v");
    testsupport::writeFile(clean.root + "Filme/Ferien.jpg", testsupport::jpegBytes(32, 24));
    testsupport::writeFile(clean.root + "Filme/Ferien.txt", "Sonne");
    clean.build();
    EXPECT_EQ(clean.main.CheckDisc().size(), 0) << clean.findings(Finding::Error).join('\n').toStdString();
    EXPECT_TRUE(clean.main.ButtonCheckClick());
    EXPECT_TRUE(clean.main.MemoCheck->toPlainText().startsWith("Nichts gefunden"));
}

TEST(DiscCheck, InfoTextNotesAndLinkPicturesFollowThePlayers) {
    struct Case {
        const char* what;
        QStringList files;       // below the root, besides Filme/A.avi and Filme/A.jpg
        QStringList notes;       // that start so
        QStringList notNotes;    // none that starts so
    };
    // A.avi has its picture in every row, so the first three rows differ only in where an info
    // text comes from. The last two differ in whether a video has the full name with the brackets:
    // "A (Szene 2)" has none and is linked to A, "Hochzeit (Kirche)" has one and stays its
    // picture.
    const Case cases[] = {
        {"no text at all: the note", {}, {"Filme\\A.avi | Menüeintrag \"A\": kein Infotext"}, {}},
        {"the root's info.txt stands in", {"info.txt"}, {}, {"Filme\\A.avi | Menüeintrag \"A\": kein Infotext"}},
        {"its own text", {"Filme/A.txt"}, {}, {"Filme\\A.avi | Menüeintrag \"A\": kein Infotext"}},
        {"a picture with brackets becomes an entry of its own",
         {"Filme/A (Szene 2).jpg"},
         {"Filme\\A (Szene 2).jpg | wird in Kavilo ein Eintrag \"Link to: A\""},
         {}},
        {"an entry's own picture with brackets does not",
         {"Filme/Hochzeit (Kirche).avi", "Filme/Hochzeit (Kirche).jpg"},
         {},
         {"Filme\\Hochzeit (Kirche).jpg | wird in Kavilo"}},
    };
    for (const Case& c : cases) {
        // A new disc for each row, so no file of an earlier row can supply a text or picture.
        Disc d;
        testsupport::writeFile(d.root + "Filme/A.avi", "v");
        testsupport::writeFile(d.root + "Filme/A.jpg", testsupport::jpegBytes(32, 24));
        for (const QString& f : c.files)
            testsupport::writeFile(d.root + f, f.endsWith(".jpg") ? testsupport::jpegBytes(32, 24) : QByteArray("v"));
        d.build();
        const QStringList notes = d.findings(Finding::Note);
        for (const QString& n : c.notes)
            EXPECT_TRUE(anyStartsWith(notes, n)) << c.what << "\n" << notes.join('\n').toStdString();
        for (const QString& n : c.notNotes)
            EXPECT_FALSE(anyStartsWith(notes, n)) << c.what << "\n" << notes.join('\n').toStdString();
    }
}

TEST(DiscCheck, TheImageHoldsTheRootFileByFileWithItsPredictedSize) {
    if (QStandardPaths::findExecutable("xorriso").isEmpty())
        GTEST_SKIP() << "xorriso missing (run setup.sh)";
    Disc d;
    testsupport::writeFile(d.root + "Filme/Übung am Strand.avi", QByteArray(300000, 'u'));
    testsupport::writeFile(d.root + "Filme/Übung am Strand.jpg", testsupport::jpegBytes(64, 48));
    testsupport::writeFile(d.root + "Filme/Übung am Strand.txt", "Sonne");
    d.build();
    const QString iso = d.dir / "Meine Disc.iso";
    // The answer must be queued before ButtonIsoClick() asks where to save.
    d.s.dialogs.saveAnswers.push_back(iso);
    // The window builds its own request when it writes the image. The sizes are compared to the
    // byte, so this one must describe the same image, and its three programs are the ones expected
    // to be runnable below.
    platform::IsoRequest request{d.root, "Meine Disc", {"Kavilo.EXE", "Linux/kavilo", "autorun.sh"}};
    QString why;
    const qint64 predicted = platform::isoImageSize(request, &why);
    ASSERT_GT(predicted, 0) << why.toStdString();
    ASSERT_TRUE(d.main.ButtonIsoClick());
    EXPECT_EQ(QFileInfo(iso).size(), predicted);
    EXPECT_EQ(d.main.Label10->text(), "CD 650 MB  ·  nach dem Abbild (" + TMainForm::FormatMegabytes(double(predicted)) + " MB)");
    // Where the image lies, its medium, and how it gets onto a disc.
    EXPECT_TRUE(d.main.DoneText.startsWith("Das Abbild ist geschrieben:\n" + iso + "\n" +
                                           TMainForm::FormatMegabytes(double(predicted)) + " MB  ·  Medium: CD 650 MB\n"))
        << d.main.DoneText.toStdString();
    EXPECT_TRUE(d.main.DoneText.contains("\"Brennen...\" schreibt das Abbild")) << d.main.DoneText.toStdString();
    // isHidden() asks for the button's own state; isVisible() would also be false merely because a
    // parent is not shown.
    EXPECT_TRUE(d.main.ButtonDoneIso->isHidden());
    // Cleared so that only what the next click shows is counted.
    d.s.shell.shown.clear();
    d.main.ButtonDoneFolder->click();
    EXPECT_EQ(d.s.shell.shown, QStringList{iso});

    // Rock Ridge: every file read-only, the players and the start script runnable.
    QProcess list;
    list.start("xorriso", {"-indev", iso, "-find", "/", "-exec", "lsdl"});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QString listed = QString::fromUtf8(list.readAllStandardOutput());
    for (const QString& line : listed.split('\n', Qt::SkipEmptyParts)) {
        const QString mode = line.section(' ', 0, 0);
        // The quotes and the leading slash make this a match of the whole path, so a file of the
        // same name in a subfolder does not count as a program.
        const bool program = line.endsWith("'/Kavilo.EXE'") || line.endsWith("'/Linux/kavilo'") || line.endsWith("'/autorun.sh'");
        // mid(1) drops the type letter, so "dr-xr-xr-x" and "-r-xr-xr-x" meet the same
        // expectation. Folders need the x bits to be entered.
        if (mode.startsWith('d') || program)
            EXPECT_EQ(mode.mid(1), "r-xr-xr-x") << line.toStdString();
        else
            EXPECT_EQ(mode, "-r--r--r--") << line.toStdString();
    }
    // Joliet, as Windows reads it: the umlauts are there.
    QProcess joliet;
    joliet.start("xorriso", {"-rockridge", "off", "-indev", iso, "-ls", "/Filme"});
    ASSERT_TRUE(joliet.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(joliet.readAllStandardOutput()).contains("Übung am Strand.avi"));
    // File by file the same as the root.
    const QString out = d.dir / "aus/";
    QProcess extract;
    // xorriso copies out of an image to the disk only with -osirrox on.
    extract.start("xorriso", {"-osirrox", "on", "-indev", iso, "-extract", "/", out});
    ASSERT_TRUE(extract.waitForFinished(60000));
    int files = 0;
    QDirIterator it(d.root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The root ends in a slash, so cutting its length leaves a path like "Filme/Übung am
        // Strand.avi" to append to out.
        EXPECT_EQ(testsupport::readFile(out + file.mid(d.root.size())), testsupport::readFile(file)) << file.toStdString();
        ++files;
    }
    // Guards against a walk over too little: the test put in three files itself, so at least six
    // more must come from the build.
    EXPECT_GT(files, 8);
}

TEST(DiscCheck, NoImageWhereTheCheckFindsAnErrorOrTheTargetRunsFull) {
    Disc d;
    // 3 << 20 is 3 MiB, three times what the small file system below can hold.
    testsupport::writeFile(d.root + "Filme/Ferien.avi", QByteArray(3 << 20, 'f'));
    d.build();
    // A full file system: no image, no partial one, the error named.
    testsupport::TmpfsMount mount(d.dir / "klein", "size=1m");
    if (!mount.ok())
        GTEST_SKIP() << mount.error().toStdString();
    EXPECT_FALSE(d.main.WriteIso(d.dir / "klein/Disc.iso"));
    // Hidden files are listed too, so a temporary with a leading dot would also be noticed.
    EXPECT_TRUE(QDir(d.dir / "klein").entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(d.errors().size(), 1);
    EXPECT_TRUE(d.errors()[0].startsWith("Das Abbild \"" + d.dir / "klein/Disc.iso\" konnte nicht geschrieben werden: "));
    // Into the root itself: refused.
    EXPECT_FALSE(d.main.WriteIso(d.root + "Disc.iso"));
    EXPECT_FALSE(QFile::exists(d.root + "Disc.iso"));
    // An error of the check stops the image before anything is written, and shows the check.
    testsupport::writeFile(d.root + "Filme/ferien.AVI", "v");
    // This target is outside the root and not on the small file system, which leaves the clash of
    // ferien.AVI with Ferien.avi as the reason to stop.
    EXPECT_FALSE(d.main.WriteIso(d.dir / "Disc.iso"));
    EXPECT_FALSE(QFile::exists(d.dir / "Disc.iso"));
    ASSERT_TRUE(d.main.FormCheck && d.main.FormCheck->isVisible());
    EXPECT_TRUE(d.main.MemoCheck->toPlainText().startsWith("Vor dem Brennen zu beheben:"));
}
