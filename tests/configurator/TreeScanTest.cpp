/*
 * Runs TTreeScanner over trees in temporary folders and compares what its handlers report with
 * lists and sums known beforehand. Masks, flags and InitialDirectory are set first; Execute then
 * fires the handlers, which read the current item from the scanner through FileFound and FileSize.
 * The first tests pin down order, masks, hidden entries and links. The later ones hold a size
 * scan, which leaves its result in TotalSize, against the sizes an ordinary scan reports, and
 * check that flags, kept sizes and exceptions keep their rules when several threads take part.
 */
#include "configurator/TreeScan.h"
#include "platform/StandIns.h"

#include "TestSupport.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

using namespace kavimaker;

using testsupport::TempDir;

namespace {

// Runs a scan and returns its events as lines: "D path" found folder, "F path size", "done", "end".
QStringList scan(TTreeScanner& s, const QString& root, bool withFolderEvent = true) {
    QStringList events;
    // Cuts off the root by its length, so root has to end in its separator, as TempDir's path
    // does. The root itself is left as an empty text and shows up as "D ".
    const auto rel = [&](const QString& p) { return p.mid(root.size()); };
    // Cleared because a test may pass the same scanner twice, first with folder events and then
    // without. The handlers set here refer to local variables and stay on the scanner after the
    // return, so the next Execute needs handlers of its own.
    s.OnDirectoryFound = nullptr;
    if (withFolderEvent)
        s.OnDirectoryFound = [&](TTreeScanner* t) { events << "D " + rel(t->FileFound()); };
    s.OnFileFound = [&](TTreeScanner* t) { events << QStringLiteral("F %1 %2").arg(rel(t->FileFound())).arg(t->FileSize()); };
    s.OnDirectoryDone = [&](TTreeScanner*) { events << "done"; };
    s.OnSearchDone = [&](TTreeScanner*) { events << "end"; };
    s.InitialDirectory = root;
    s.Execute();
    return events;
}

} // namespace

TEST(TreeScanner, SortedFilesFirstThenSubfolders) {
    TempDir dir;
    testsupport::writeFile(dir / "b.avi", "bb");
    testsupport::writeFile(dir / "A.avi", "a");
    testsupport::writeFile(dir / "c.mpg", "ccc");
    testsupport::writeFile(dir / "x.txt", "x");
    testsupport::writeFile(dir / "Zeta/z.AVI", "zz");
    testsupport::writeFile(dir / "alpha/a.avi", "a");
    testsupport::writeFile(dir / "alpha/Tief/t.mpg", "t");
    TTreeScanner s;
    s.setFileMaskCommaText("*.avi, *.mpg");
    // Case does not count, neither for order (A, b, c and alpha before Zeta) nor for masks
    // (z.AVI). A folder is done only after its subfolders: behind t.mpg the first "done" belongs
    // to Tief and the second to alpha. The last one before "end" is the root's.
    EXPECT_EQ(scan(s, dir.path()), QStringList({"D ", "F A.avi 1", "F b.avi 2", "F c.mpg 3",
                                               "D alpha/", "F alpha/a.avi 1", "D alpha/Tief/", "F alpha/Tief/t.mpg 1",
                                               "done", "done", "D Zeta/", "F Zeta/z.AVI 2", "done", "done", "end"}));
    EXPECT_FALSE(s.SearchInProgress());
}

TEST(TreeScanner, StartFolderGetsItsSeparatorAndOtherCase) {
    TempDir dir;
    testsupport::writeFile(dir / "Videos/a.avi", "a");
    TTreeScanner s;
    s.setFileMask("*.avi");
    QStringList files;
    s.OnFileFound = [&](TTreeScanner* t) { files << t->FileFound(); };
    s.InitialDirectory = dir / "videos";
    s.Execute();
    EXPECT_EQ(files, QStringList({dir / "Videos/a.avi"}));
    // The scan writes the start folder back as it found it on disk: "videos" becomes "Videos" with
    // a separator at the end, and the reported paths are built on that.
    EXPECT_EQ(s.InitialDirectory, dir / "Videos/");
}

TEST(TreeScanner, FileMatchedByTwoMasksIsReportedOnce) {
    TempDir dir;
    testsupport::writeFile(dir / "a.avi", "a");
    testsupport::writeFile(dir / "CLIP.AVI", "c");
    TTreeScanner s;
    // a.avi fits both masks, CLIP.AVI only the first.
    s.setFileMaskCommaText("*.avi,a*");
    EXPECT_EQ(scan(s, dir.path(), false), QStringList({"F a.avi 1", "F CLIP.AVI 1", "done", "end"}));
}

TEST(TreeScanner, HiddenFilesAndFolders) {
    TempDir dir;
    testsupport::writeFile(dir / ".versteckt.avi", "h");
    testsupport::writeFile(dir / "sichtbar.avi", "s");
    testsupport::writeFile(dir / ".ordner/drin.avi", "d");
    struct Case {
        bool files, folders;
        QStringList found;
    };
    // The two flags work independently. With hidden folders alone, drin.avi is found because its
    // own name is not hidden, while .versteckt.avi stays out; the extra "done" is that of .ordner.
    const Case cases[] = {
        {false, false, {"F sichtbar.avi 1", "done", "end"}},
        {true, false, {"F .versteckt.avi 1", "F sichtbar.avi 1", "done", "end"}},
        {false, true, {"F sichtbar.avi 1", "F .ordner/drin.avi 1", "done", "done", "end"}},
    };
    for (const Case& c : cases) {
        TTreeScanner s;
        s.setFileMask("*.avi");
        s.FindHiddenFiles = c.files;
        s.FindHiddenFolders = c.folders;
        EXPECT_EQ(scan(s, dir.path(), false), c.found) << c.files << c.folders;
    }
}

TEST(TreeScanner, NotRecursive) {
    TempDir dir;
    testsupport::writeFile(dir / "a.avi", "a");
    testsupport::writeFile(dir / "Sub/b.avi", "b");
    testsupport::writeFile(dir / "Andere/c.avi", "c");
    TTreeScanner s;
    s.setFileMask("*.avi");
    s.Recursive = false;
    // Subfolders are still announced but not entered: neither b.avi nor c.avi appears, and the
    // single "done" is the root's.
    EXPECT_EQ(scan(s, dir.path(), true), QStringList({"D ", "F a.avi 1", "D Andere/", "D Sub/", "done", "end"}));
    EXPECT_EQ(scan(s, dir.path(), false), QStringList({"F a.avi 1", "done", "end"}));
}

TEST(TreeScanner, MaskListAndCommaText) {
    TTreeScanner s;
    struct Case {
        QString text, commaText, first;
    };
    // The list comes back sorted, so FileMask, its first mask, need not be the first one typed.
    // Masks that differ only in case count once and the earlier spelling stays: *.AVI wins over
    // *.avi. The comma at the end adds no empty mask, and a mask with a blank is quoted again on
    // output.
    const Case cases[] = {
        {"*.avi, *.mpg, *.mpeg", "*.avi,*.mpeg,*.mpg", "*.avi"},
        {"*.avi,", "*.avi", "*.avi"},
        {"*.avi, *.mpg, *.mpeg, *.vob,*.divx, *.xvid, *.wmv, *.pva", "*.avi,*.divx,*.mpeg,*.mpg,*.pva,*.vob,*.wmv,*.xvid",
         "*.avi"},
        {"\"mein film*.avi\",*.AVI,*.avi", "*.AVI,\"mein film*.avi\"", "*.AVI"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        s.setFileMaskCommaText(c.text);
        EXPECT_EQ(s.FileMaskCommaText(), c.commaText) << c.text.toStdString();
        EXPECT_EQ(s.FileMask(), c.first) << c.text.toStdString();
    }
    s.setFileMask("");
    TempDir dir;
    testsupport::writeFile(dir / "a.avi", "a");
    EXPECT_EQ(scan(s, dir.path(), false), QStringList({"done", "end"}));   // an empty mask matches nothing
}

TEST(TreeScanner, MissingStartFolderFiresNothing) {
    TTreeScanner s;
    s.setFileMask("*");
    // Not even OnSearchDone fires, so a caller cannot wait for "end" to learn that a scan is over.
    EXPECT_TRUE(scan(s, "/nowhere/at/all/").isEmpty());
    EXPECT_TRUE(scan(s, "").isEmpty());
}

TEST(TreeScanner, MaskChangesAreIgnoredWhileScanningAndFlagsAreReadPerFolder) {
    TempDir dir;
    testsupport::writeFile(dir / "a.avi", "a");
    testsupport::writeFile(dir / "a.mpg", "a");
    testsupport::writeFile(dir / "Sub/.h.avi", "h");
    testsupport::writeFile(dir / "Sub/b.mpg", "b");
    TTreeScanner s;
    s.setFileMask("*.avi");
    QStringList files;
    // The handler first runs for a.avi in the root. If the new mask took effect, a.mpg or
    // Sub/b.mpg would follow; neither does. The flag for hidden files does take effect, but only
    // from the next folder on, where it brings in Sub/.h.avi.
    s.OnFileFound = [&](TTreeScanner* t) {
        files << t->FileFound().mid(dir.path().size());
        s.setFileMask("*.mpg");
        s.FindHiddenFiles = true;
    };
    s.InitialDirectory = dir.path();
    s.Execute();
    EXPECT_EQ(files, QStringList({"a.avi", "Sub/.h.avi"}));
    EXPECT_EQ(s.FileMask(), "*.avi");
}

TEST(TreeScanner, YieldsOncePerFolderAndPassesHandlerErrors) {
    TempDir dir;
    testsupport::writeFile(dir / "a/x.avi", "x");
    testsupport::writeFile(dir / "b/y.avi", "y");
    // The scanner is given a pointer to the counter, so the counter is declared first and outlives
    // it.
    platform::standins::CountingAppHelpers app;
    TTreeScanner s(&app);
    s.setFileMask("*.avi");
    s.InitialDirectory = dir.path();
    s.Execute();
    // One call each for the root, a and b.
    EXPECT_EQ(app.processCalls, 3);

    s.OnFileFound = [](TTreeScanner*) { throw std::runtime_error("handler"); };
    EXPECT_THROW(s.Execute(), std::runtime_error);
    // An exception from a handler leaves through Execute, but the scanner must not stay marked as
    // busy.
    EXPECT_FALSE(s.SearchInProgress());
}

TEST(TreeScanner, LinkedFilesCountLinkedFoldersAreNotFollowed) {
    TempDir dir;
    testsupport::writeFile(dir / "echt/a.avi", "a");
    ASSERT_EQ(::symlink(QFile::encodeName(dir / "echt/a.avi").constData(), QFile::encodeName(dir / "echt/link.avi").constData()), 0);
    // The link leads back to the root, so a scan that followed it would run in circles. The linked
    // file counts with the size of its target, 1 byte, and not with that of the link.
    ASSERT_EQ(::symlink(QFile::encodeName(dir.path()).constData(), QFile::encodeName(dir / "echt/schleife").constData()), 0);
    TTreeScanner s;
    s.setFileMask("*.avi");
    EXPECT_EQ(scan(s, dir.path(), false), QStringList({"F echt/a.avi 1", "F echt/link.avi 1", "done", "done", "end"}));
}

TEST(TreeScanner, OrderOfTheUsersLanguage) {
    TempDir dir;
    for (const char* name : {"Berg.avi", "Äpfel.avi", "apfel.avi", "Zebra.avi", "Öl.avi", "Ozean.avi"})
        testsupport::writeFile(dir / QString::fromUtf8(name), "v");
    testsupport::writeFile(dir / "Übersee/x.avi", "v");
    testsupport::writeFile(dir / "Tal/y.avi", "v");
    // A default-constructed QLocale is a copy of the current default. It is put back before the
    // comparisons, so a failed expectation cannot leave another order behind for later tests.
    const QLocale before;
    const auto order = [&] {
        TTreeScanner s;
        s.setFileMaskCommaText("*.avi");
        QStringList files;
        // Turns "F Tal/y.avi 1" into "Tal/y.avi": the first two characters go, then everything
        // from the last blank on, so blanks within a name would survive.
        for (const QString& e : scan(s, dir.path(), false))
            if (e.startsWith("F "))
                files.append(e.mid(2).section(' ', 0, -2));
        return files;
    };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = order();
    QLocale::setDefault(QLocale::c());
    const QStringList c = order();
    QLocale::setDefault(before);
    // In German, Ä sorts with A and Ö with O, so Öl comes before Ozean because l is before z.
    // Under the C locale ä (U+00E4) and ö (U+00F6) lie behind z (U+007A), which moves both names
    // to the end of the files. The subfolders come after the files either way.
    EXPECT_EQ(german, QStringList({"apfel.avi", "Äpfel.avi", "Berg.avi", "Öl.avi", "Ozean.avi", "Zebra.avi",
                                   "Tal/y.avi", "Übersee/x.avi"}));
    // Without a language: code points after case folding, as before.
    EXPECT_EQ(c, QStringList({"apfel.avi", "Berg.avi", "Ozean.avi", "Zebra.avi", "Äpfel.avi", "Öl.avi",
                              "Tal/y.avi", "Übersee/x.avi"}));
}

namespace {

// A tree of many folders (so that more than one thread walks it), hidden ones, files the masks take
// and leave, a link to a file and one to a folder.
void writeSizeTree(const TempDir& dir) {
    // Folder f lies in Teil f%5 and gets f%4+1 files of f+v+1 bytes: Ordner 7 is in Teil 2 and
    // holds files of 8, 9, 10 and 11 bytes. The sizes vary from folder to folder, so a folder that
    // is skipped or counted twice shows in the sum.
    for (int f = 0; f < 40; ++f)
        for (int v = 0; v <= f % 4; ++v)
            testsupport::writeFile(dir / QStringLiteral("Teil %1/Ordner %2/v%3.avi").arg(f % 5).arg(f).arg(v),
                                   QByteArray(f + v + 1, 'x'));
    testsupport::writeFile(dir / "wurzel.avi", QByteArray(1000, 'w'));
    testsupport::writeFile(dir / "bild.jpg", QByteArray(333, 'b'));
    testsupport::writeFile(dir / ".versteckt.avi", QByteArray(70, 'h'));
    testsupport::writeFile(dir / ".ordner/drin.avi", QByteArray(500, 'd'));
    // wurzel.avi counts a second time through this link, with the 1000 bytes of its target. The
    // folder link in the next line leads back to the root and must add nothing.
    ASSERT_EQ(::symlink(QFile::encodeName(dir / "wurzel.avi").constData(), QFile::encodeName(dir / "Teil 1/link.avi").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(dir.path()).constData(), QFile::encodeName(dir / "Teil 2/schleife").constData()), 0);
}

qint64 reportedSizes(TTreeScanner& s, const QString& root) {
    qint64 sum = 0;
    s.SizesOnly = false;
    s.OnFileFound = [&](TTreeScanner* t) { sum += t->FileSize(); };
    s.InitialDirectory = root;
    s.Execute();
    // The handler refers to the local sum, which is gone after the return, so it must not stay on
    // the scanner.
    s.OnFileFound = nullptr;
    return sum;
}

qint64 sizesOnly(TTreeScanner& s, const QString& root) {
    s.SizesOnly = true;
    s.InitialDirectory = root;
    s.Execute();
    // Switched back so that the scanner can run an ordinary scan next; TotalSize keeps its value
    // after Execute.
    s.SizesOnly = false;
    return s.TotalSize();
}

} // namespace

TEST(TreeScanner, SizesOnlyAddsUpWhatAScanReports) {
    TempDir dir;
    writeSizeTree(dir);
    struct Case {
        const char* masks;
        bool recursive, hiddenFiles, hiddenFolders;
    };
    const Case cases[] = {
        {"*.avi", true, false, false}, {"*.avi", true, true, true}, {"*.avi", false, false, false},
        {"*.*", true, false, true},    {"*.jpg,*.avi", true, true, false},
    };
    for (const Case& c : cases) {
        TTreeScanner s;
        s.setFileMaskCommaText(c.masks);
        s.Recursive = c.recursive;
        s.FindHiddenFiles = c.hiddenFiles;
        s.FindHiddenFolders = c.hiddenFolders;
        // The same scanner does both runs, so masks and flags are bound to agree. The check for
        // more than 0 keeps two empty scans from passing as equal. With *.avi and no recursion,
        // for example, both must give the 1000 bytes of wurzel.avi.
        const qint64 reported = reportedSizes(s, dir.path());
        EXPECT_GT(reported, 0);
        EXPECT_EQ(sizesOnly(s, dir.path()), reported) << c.masks << c.recursive << c.hiddenFiles << c.hiddenFolders;
        EXPECT_FALSE(s.SearchInProgress());
    }
}

TEST(TreeScanner, KeptSizesServeTheNextSizeScanOfTheSameFilesOnly) {
    TempDir dir;
    writeSizeTree(dir);
    TTreeScanner s;
    s.setFileMask("*.avi");
    // Has to be set before the ordinary scan, because that is the scan whose sizes are kept.
    s.KeepSizes = true;
    const qint64 before = reportedSizes(s, dir.path());

    // Rewritten in place: the one change a kept size does not see.
    QFile grown(dir / "Teil 0/Ordner 0/v0.avi");
    ASSERT_TRUE(grown.open(QIODevice::Append));
    grown.write(QByteArray(100, 'g'));
    // Closing writes out what QFile still buffers; the scans below must see the file at its new
    // length of 101 bytes.
    grown.close();
    // A new file under an old name (the old file lives on elsewhere, so its number is not free).
    ASSERT_TRUE(QFile::rename(dir / "Teil 1/Ordner 1/v0.avi", dir / "Teil 4/alt.avi"));
    testsupport::writeFile(dir / "Teil 1/Ordner 1/v0.avi", QByteArray(1000, 'r'));
    ASSERT_TRUE(QFile::rename(dir / "Teil 2/Ordner 2/v0.avi", dir / "Teil 2/Ordner 2/anders.avi"));
    testsupport::writeFile(dir / "Teil 3/neu.avi", QByteArray(10, 'n'));

    // A scanner that has kept nothing gives the true total: 100 bytes appended, 1000 in the
    // replaced file and 10 in the new one.
    TTreeScanner other;
    other.setFileMask("*.avi");
    const qint64 now = sizesOnly(other, dir.path());
    ASSERT_EQ(now, before + 100 + 1000 + 10);
    // Only the 100 appended bytes are missing. The replaced file is counted at its new size, so a
    // kept size belongs to the file itself and not to its path.
    EXPECT_EQ(sizesOnly(s, dir.path()), now - 100);
    // They served one size scan.
    EXPECT_EQ(sizesOnly(s, dir.path()), now);
}

TEST(TreeScanner, SizesOnlyEndsItsThreadsWhenAHandlerThrows) {
    TempDir dir;
    writeSizeTree(dir);
    TTreeScanner s;
    s.setFileMask("*.avi");
    int folders = 0;
    // The root is the one folder this thread is sure to report; the helpers walk the rest meanwhile.
    s.OnDirectoryFound = [&](TTreeScanner*) {
        if (++folders == 1)
            throw std::runtime_error("handler");
    };
    s.SizesOnly = true;
    s.InitialDirectory = dir.path();
    // The exception has to reach the caller with the scan fully ended, since the same scanner is
    // used again right below.
    EXPECT_THROW(s.Execute(), std::runtime_error);
    EXPECT_FALSE(s.SearchInProgress());
    s.OnDirectoryFound = nullptr;
    s.FindHiddenFolders = true;
    s.FindHiddenFiles = true;
    // Both calls set SizesOnly themselves, so it does not matter which argument is evaluated
    // first. With the hidden flags on, the tree is also larger than the one that was broken off,
    // so a leftover total could not match by chance.
    EXPECT_EQ(sizesOnly(s, dir.path()), reportedSizes(s, dir.path()));
}

TEST(TreeScanner, AWideTreeComesInOrderWithItsFlagsReadPerFolder) {
    // Listed ahead on another core, reported in the scan's order; a flag set on the way counts from
    // the folder where it was set.
    TempDir dir;
    QStringList expected;
    for (int top = 0; top < 6; ++top) {
        const QString t = QStringLiteral("Oben %1/").arg(top);
        testsupport::writeFile(dir / t + ".versteckt/h.avi", "h");
        // The flag is switched on when Oben 3 is reported, so the hidden folders of Oben 0 to 2
        // are missing from the result. Within a folder .versteckt comes before the Unten folders,
        // hence its line is added first.
        if (top >= 3)
            expected << "F " + t + ".versteckt/h.avi 1";
        for (int sub = 0; sub < 12; ++sub)
            for (int v = 0; v < 3; ++v) {
                // The number is padded to two digits so that the order of the names is the order
                // of the loop; unpadded, "Unten 10" would sort before "Unten 2".
                const QString file = t + QStringLiteral("Unten %1/v%2.avi").arg(sub, 2, 10, QLatin1Char('0')).arg(v);
                testsupport::writeFile(dir / file, QByteArray(v + 1, 'v'));
                expected << QStringLiteral("F %1 %2").arg(file).arg(v + 1);
            }
    }
    TTreeScanner s;
    s.setFileMask("*.avi");
    QStringList files;
    // Oben 3 is reported before its own subfolders are chosen, so the flag already counts for
    // them. Folders listed ahead by then must not be handed out with the old setting.
    s.OnDirectoryFound = [&](TTreeScanner* t) {
        if (t->FileFound() == dir / "Oben 3/")
            s.FindHiddenFolders = true;
    };
    s.OnFileFound = [&](TTreeScanner* t) {
        files << QStringLiteral("F %1 %2").arg(t->FileFound().mid(dir.path().size())).arg(t->FileSize());
    };
    s.InitialDirectory = dir.path();
    s.Execute();
    EXPECT_EQ(files, expected);
}
