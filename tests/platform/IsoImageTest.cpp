// The ISO image of a folder: what its name trees hold, and an image that is whole or not there at all.
#include "platform/IsoImage.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;

namespace {

// No test creates Kavilo.EXE, and images are still written, so a program named in the request may
// be absent from the folder.
platform::IsoRequest requestFor(const QString& folder) {
    return {folder, QStringLiteral("Disc"), {QStringLiteral("Kavilo.EXE")}};
}

// A file under the raw bytes of its name, as a stick written on Windows holds it.
void writeRaw(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // An ASSERT in a helper leaves the helper only. The calling test is marked as failed but runs
    // on.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// Returns standard output alone; the exit code and error output are not looked at, so callers must
// check for text or files they expect.
QString xorriso(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xorriso"), arguments);
    // waitForFinished is false after 60 seconds and also when the program could not be started.
    // The marker then fails the checks that look for a name in the output.
    if (!p.waitForFinished(60000))
        return QStringLiteral("<xorriso hangs>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList changedPaths(const platform::IsoNames& names) {
    QStringList out;
    for (const auto& c : names.changed)
        out.append(c.path);
    // A path may be listed more than once, and the tests care only whether it is listed. The order
    // of first appearance stays.
    out.removeDuplicates();
    return out;
}

} // namespace

TEST(IsoImage, TheNameTreesAreReadBackFromTheImage) {
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Filme/Clip.avi", "clip");
    testsupport::writeFile(root + "Filme/Teil;1.avi", "teil");
    // With its extension this name has 74 characters and the folder below has 66, both over the 64
    // that Joliet allows.
    testsupport::writeFile(root + "Filme/" + QString(70, 'L') + ".avi", "lang");
    testsupport::writeFile(root + QString(66, 'O') + "/In.avi", "tief");
    testsupport::writeFile(dir / "draussen.avi", "geheim");
    writeRaw(QFile::encodeName(root) + "Filme/\xDC" "bung.avi", "uebung");
    // On disk the name has only 144 bytes, one for each character, so the file system takes it.
    // Each ü needs two bytes in UTF-8, hence 2 * 140 + 4 = 284, more than the 255 of a usual file
    // name.
    writeRaw(QFile::encodeName(root) + QByteArray(140, '\xFC') + ".avi", "lang");   // 284 bytes in UTF-8
    writeRaw(QFile::encodeName(root) + "Filme/Men\xFC.avi", "1252");                   // "Menü.avi" twice
    writeRaw(QFile::encodeName(root) + "Filme/Men\xC3\xBC.avi", "utf-8");
    // Only this first link is acceptable: it leads to a regular file within the root. The next
    // three lead outside, to a folder and to nothing.
    QFile::link(root + "Filme/Clip.avi", root + "Filme/Kopie.avi");
    QFile::link(dir / "draussen.avi", root + "Filme/Aussen.avi");
    QFile::link(root + "Filme", root + "Ordnerlink");
    QFile::link(root + "fehlt.avi", root + "Leer.avi");
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "Rohr").constData(), 0644), 0);

    platform::IsoNames names;
    QString why;
    ASSERT_TRUE(platform::isoNames(requestFor(root), &names, &why)) << why.toStdString();
    // Only the folder with the long name is listed, not the file In.avi inside it, whose own name
    // stays as it is.
    EXPECT_EQ(changedPaths(names), QStringList({"Filme/" + QString(70, 'L') + ".avi", "Filme/Teil;1.avi",
                                                QString(66, 'O')}));
    QStringList refused;
    for (const auto& r : names.refused)
        refused.append(r.path + ": " + r.reason.section(';', 0, 0));
    EXPECT_EQ(refused, QStringList({"Filme/Aussen.avi: die Verknüpfung führt aus dem Root-Verzeichnis hinaus",
                                    "Filme/Menü.avi: Der Name steht in diesem Ordner zweimal, einmal in UTF-8 und einmal "
                                    "in Windows-1252",
                                    "Leer.avi: die Verknüpfung zeigt ins Leere",
                                    "Ordnerlink: die Verknüpfung zeigt auf einen Ordner",
                                    "Rohr: keine gewöhnliche Datei (Gerät, Pipe oder Socket)",
                                    QString(140, QChar(0xFC)) + ".avi: Der Name hat in UTF-8 284 Bytes"}));

    // An image of a folder with something it cannot hold is refused, and none is left.
    EXPECT_FALSE(platform::writeIsoImage(requestFor(root), dir / "a.iso", {}, &why));
    // The refusal has to name an offending path, so that the user knows what to remove.
    EXPECT_TRUE(why.contains("Filme/Aussen.avi")) << why.toStdString();
    EXPECT_FALSE(QFile::exists(dir / "a.iso"));

    // Without them: the link inside holds the file's bytes, the Windows-1252 name is UTF-8 in Rock Ridge
    // and the same text in Joliet.
    for (const char* gone : {"Filme/Aussen.avi", "Leer.avi", "Ordnerlink", "Rohr"})
        ASSERT_TRUE(QFile::remove(root + gone)) << gone;
    // These two names are no UTF-8, and QFile::remove would look for other bytes; unlink takes
    // them as they are.
    ASSERT_EQ(::unlink((QFile::encodeName(root) + QByteArray(140, '\xFC') + ".avi").constData()), 0);
    ASSERT_EQ(::unlink((QFile::encodeName(root) + "Filme/Men\xFC.avi").constData()), 0);
    // The overlong names and the one with a semicolon are still in the folder. Changed names are
    // only reported, and refused ones alone prevent an image.
    ASSERT_TRUE(platform::writeIsoImage(requestFor(root), dir / "a.iso", {}, &why)) << why.toStdString();
    // xorriso prefers Rock Ridge when an image has it. The second call turns that off, so the same
    // folder is listed from the Joliet tree.
    const QString rockRidge = xorriso({"-indev", dir / "a.iso", "-ls", "/Filme"});
    const QString joliet = xorriso({"-rockridge", "off", "-indev", dir / "a.iso", "-ls", "/Filme"});
    for (const QString& listing : {rockRidge, joliet}) {
        EXPECT_TRUE(listing.contains("'Übung.avi'")) << listing.toStdString();
        EXPECT_TRUE(listing.contains("'Kopie.avi'")) << listing.toStdString();
    }
    // xorriso copies files out of an image only after -osirrox is switched on.
    xorriso({"-osirrox", "on", "-indev", dir / "a.iso", "-extract", "/Filme", dir / "aus"});
    // The extracted copy holds the bytes of Clip.avi, which shows that the link went in as a file
    // with content and not as a link.
    EXPECT_EQ(testsupport::readFile(dir / "aus/Kopie.avi"), "clip");
    EXPECT_EQ(testsupport::readFile(dir / "aus/Übung.avi"), "uebung");
}

TEST(IsoImage, AFileThatChangesWhileTheImageIsWrittenStopsIt) {
    struct Case {
        const char* name;
        std::function<void(const QString& file)> change;
    };
    const Case cases[] = {
        {"shrinks", [](const QString& f) { ASSERT_EQ(::truncate(QFile::encodeName(f).constData(), 1000), 0); }},
        {"goes", [](const QString& f) { QFile::remove(f); }},
        {"is replaced", [](const QString& f) {
             QFile::remove(f);
             // The replacement is also 4 MiB long, so comparing sizes alone would not notice it.
             testsupport::writeFile(f, QByteArray(4 << 20, 'n'));
         }},
        {"grows", [](const QString& f) {
             QFile file(f);
             file.open(QIODevice::Append);
             file.write("mehr");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString root = dir / "disc/";
        testsupport::writeFile(root + "A.avi", QByteArray(1 << 20, 'a'));
        testsupport::writeFile(root + "Z.avi", QByteArray(4 << 20, 'z'));
        bool changed = false;
        QString why;
        EXPECT_FALSE(platform::writeIsoImage(
            requestFor(root), dir / "a.iso",
            [&](qint64, qint64) {
                // The change is made once, in the first progress call, when the names have been
                // collected and writing is under way. Repeating it would append again or act on a
                // file that is already gone.
                if (!changed)
                    c.change(root + "Z.avi");
                changed = true;
                // False would be the callback's own way to stop. With true, the failure can only
                // come from the changed file.
                return true;
            },
            &why));
        // The message starts with the path of the changed file, relative to the root.
        EXPECT_TRUE(why.startsWith("Z.avi: ")) << why.toStdString();
        // Hidden files are included because a part file's name starts with a dot. The source files
        // do not show up, as they lie in the folder disc.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no image, no part of one";
    }
}

TEST(IsoImage, TheImageGoesOnlyToAFileOrANewName) {
    TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "A.avi", "a");
    testsupport::makeDir(dir / "Ordner");
    testsupport::writeFile(dir / "alt.iso", "alt");
    QFile::link(dir / "alt.iso", dir / "link.iso");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir / "rohr.iso").constData(), 0644), 0);
    struct Case {
        QString target;
        const char* why;
    };
    // A link is refused even though alt.iso behind it is a regular file that could be replaced
    // directly. A trailing slash after an existing folder is treated like the folder itself.
    const Case refused[] = {
        {QString(), "Kein Dateiname"},
        {dir / "Ordner", "keine gewöhnliche Datei"},
        {dir / "rohr.iso", "keine gewöhnliche Datei"},
        {dir / "link.iso", "keine gewöhnliche Datei"},
        {dir / "fehlt/a.iso", "Der Ordner für"},
        {dir / "Ordner/", "keine gewöhnliche Datei"},
    };
    for (const Case& c : refused) {
        QString why;
        EXPECT_FALSE(platform::writeIsoImage(requestFor(root), c.target, {}, &why)) << c.target.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << c.target.toStdString() << ": " << why.toStdString();
    }
    // Neither the link nor the file behind it may be touched by the refused attempt.
    EXPECT_EQ(testsupport::readFile(dir / "alt.iso"), "alt");
    EXPECT_TRUE(QFileInfo(dir / "link.iso").isSymLink());

    // A part file that a killed run left beside the image goes with the next one; other files stay.
    testsupport::writeFile(dir / ".kavi-iso-neu.iso.Ab12Cd", "halb");
    // The part file's name contains the name of its image. This one belongs to andere.iso, whose
    // run might still be going on, so writing neu.iso must leave it alone.
    testsupport::writeFile(dir / ".kavi-iso-andere.iso.Ab12Cd", "halb");
    QString why;
    ASSERT_TRUE(platform::writeIsoImage(requestFor(root), dir / "neu.iso", {}, &why)) << why.toStdString();
    EXPECT_FALSE(QFile::exists(dir / ".kavi-iso-neu.iso.Ab12Cd"));
    EXPECT_TRUE(QFile::exists(dir / ".kavi-iso-andere.iso.Ab12Cd"));
    // Over an image of its own: replaced.
    ASSERT_TRUE(platform::writeIsoImage(requestFor(root), dir / "alt.iso", {}, &why)) << why.toStdString();
    // The old file had three bytes. A real image is larger than this bound, since 16 sectors of
    // 2048 bytes come before its first descriptor.
    EXPECT_GT(QFileInfo(dir / "alt.iso").size(), 4096);
}

// An image of many stretches of the medium's write-behind, with a file that does not end on a block:
// the image is as long as the writer announced, and the file comes back byte for byte.
TEST(IsoImage, AnImageOfManyStretchesReadsBackWhole) {
    TempDir dir;
    const QString root = dir / "disc/";
    // 100 MiB is a multiple of the 2048-byte block, so the last block holds 777 bytes of the file
    // and the rest is padding, which must not come back with it.
    QByteArray big(100 * 1024 * 1024 + 777, Qt::Uninitialized);
    // A xorshift generator with a fixed start: the bytes are the same on each run, yet a stretch
    // that is lost, repeated or swapped shows up. The start must not be zero, as the sequence
    // would then stay at zero.
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < big.size(); ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        big[i] = char(x);
    }
    testsupport::writeFile(root + "Filme/Lang.avi", big);
    qint64 announced = 0;
    QString why;
    // The comma expression stores the total and then yields true, so the writing goes on whatever
    // the total is.
    ASSERT_TRUE(platform::writeIsoImage(
        requestFor(root), dir / "a.iso", [&](qint64, qint64 total) { return announced = total, true; }, &why))
        << why.toStdString();
    EXPECT_GT(announced, big.size());
    EXPECT_EQ(QFileInfo(dir / "a.iso").size(), announced);
    xorriso({"-osirrox", "on", "-indev", dir / "a.iso", "-extract", "/Filme", dir / "aus"});
    // Compared with == inside EXPECT_TRUE, so that a failure does not print 100 MiB of bytes.
    EXPECT_TRUE(testsupport::readFile(dir / "aus/Lang.avi") == big);
}

// The Linux player's folder goes in zisofs-compressed where that saves blocks, as Linux's ISO 9660
// driver reads it; nothing else is compressed (Windows reads those), and every file comes back whole.
TEST(IsoImage, TheLinuxFolderIsCompressedAndNothingElse) {
    TempDir dir;
    const QString root = dir / "disc/";
    QByteArray library;
    // Lines that share most of their text, repeated up to 3 MiB, compress well, as the size check
    // below needs.
    for (int i = 0; library.size() < 3 * 1024 * 1024; ++i)
        library += "symbol_" + QByteArray::number(i * 7919 % 100003) + "@Qt_6\n";
    // Pseudo-random bytes do not compress, so storing them compressed would save no block.
    QByteArray noise(200 * 1024, Qt::Uninitialized);
    quint32 x = 88172645u;
    for (char& c : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = char(x);
    }
    // Two paths are there as traps: "Filme/Linux/" has the folder's name further down, and
    // "LinuxFilme/" merely begins with it. Neither may be treated as the Linux folder.
    const QMap<QString, QByteArray> files{
        {"Linux/kavilo", library.left(900 * 1024)},
        {"Linux/lib/libQt6Core.so.6", library},
        {"Linux/lib/leer.so", {}},
        {"Linux/lib/rauschen.so", noise},   // would not shrink: stays as it is
        {"Kavilo.INI", library.left(100 * 1024)},
        {"Filme/Linux/Clip.txt", library.left(64 * 1024)},
        {"LinuxFilme/Clip.txt", library.left(64 * 1024)},
    };
    for (auto it = files.begin(); it != files.end(); ++it)
        testsupport::writeFile(root + it.key(), it.value());
    platform::IsoRequest request = requestFor(root);
    request.programs.append("Linux/kavilo");
    // The slash at the end belongs to the entry: it separates "Linux/kavilo" from
    // "LinuxFilme/Clip.txt".
    request.linuxOnly = {"Linux/"};
    QString why;
    ASSERT_TRUE(platform::writeIsoImage(request, dir / "a.iso", [](qint64, qint64) { return true; }, &why))
        << why.toStdString();
    // The whole image, all seven files included, must be smaller than the library alone, which is
    // possible only if that was compressed.
    EXPECT_LT(QFileInfo(dir / "a.iso").size(), library.size()) << "the library went in whole";

    const QString streams = xorriso({"-indev", dir / "a.iso", "-find", "/", "-type", "f", "-exec", "show_stream"});
    for (auto it = files.begin(); it != files.end(); ++it) {
        // A file of at most 2048 bytes already fits in one block and cannot save any, so the empty
        // leer.so stays as it is, like the noise.
        const bool compressed = it.key().startsWith("Linux/") && it.value().size() > 2048 &&
                                !it.key().endsWith("rauschen.so");
        // Cuts out the rest of the line after the quoted path. The quote and slash in front tie
        // the match to the full path, so "/Filme/Linux/" is not mistaken for "/Linux/". If the
        // path is missing, the result is empty, which the next check reports separately.
        const QString line = streams.section("'/" + it.key() + "' <", 1, 1).section('\n', 0, 0);
        EXPECT_FALSE(line.isEmpty()) << it.key().toStdString() << "\n" << streams.toStdString();
        EXPECT_EQ(line.contains("--zisofs"), compressed) << it.key().toStdString() << ": " << line.toStdString();
    }
    const QString modes = xorriso({"-indev", dir / "a.iso", "-lsdl", "/Linux/kavilo"});
    // The execute bits come from the entry in programs, as the test writes the source file without
    // setting any mode.
    EXPECT_TRUE(modes.startsWith("-r-xr-xr-x")) << modes.toStdString();
    xorriso({"-osirrox", "on", "-indev", dir / "a.iso", "-extract", "/", dir / "aus"});
    // xorriso unpacks the compressed files while extracting, so all of them, compressed or not,
    // must equal their source.
    for (auto it = files.begin(); it != files.end(); ++it)
        EXPECT_TRUE(testsupport::readFile(dir / "aus/" + it.key()) == it.value()) << it.key().toStdString();
    // Windows reads Joliet: there the Linux folder, compressed bytes it could not run, is not at all;
    // names that merely hold "Linux" are.
    const QString joliet = xorriso({"-read_fs", "norock", "-indev", dir / "a.iso", "-find", "/", "-type", "f"});
    // The quote before the slash ties the search to the top of the image, so "'/Filme/Linux/" does
    // not count as a hit.
    EXPECT_FALSE(joliet.contains("'/Linux/")) << joliet.toStdString();
    for (const char* kept : {"'/Filme/Linux/Clip.txt'", "'/LinuxFilme/Clip.txt'", "'/Kavilo.INI'"})
        EXPECT_TRUE(joliet.contains(kept)) << kept << "\n" << joliet.toStdString();
    // The check reads the image's trees back: the folder left out of Joliet on purpose is no finding.
    platform::IsoNames names;
    ASSERT_TRUE(platform::isoNames(request, &names, &why)) << why.toStdString();
    // The list should be empty; the loop reports each entry with its reason instead of only a
    // wrong count.
    for (const auto& item : names.changed)
        ADD_FAILURE() << item.path.toStdString() << ": " << item.reason.toStdString();
}
