/*
 * Runs the file functions against real temporary folders: lookup that ignores case, masks,
 * listings, sizes, limited reads, tree walks and atomic writes. Each test builds its own tree,
 * partly through plain system calls where Qt could not make the needed name, pipe or mode. The
 * results are then compared with what the disk holds. Paths that cannot be found or read must be
 * reported by the return value, since the tests expect no exception.
 */
#include "platform/FileSystem.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::TempDir;

TEST(FileSystem, ResolvesWithoutRegardToCase) {
    TempDir dir;
    testsupport::writeFile(dir / "Filme/Clip.jpg", "x");
    testsupport::writeFile(dir / "Filme/Teil 2/Nested Folder/Bild.JPG", "y");
    struct Case {
        QString asked;
        QString expected;   // empty: not found, returned unchanged
    };
    // Each part of the path is matched on its own, folders included, and the answer carries the
    // spelling on disk. A trailing slash survives: "filme/" becomes "Filme/". When one part is
    // missing, the question comes back as it was asked, so the result of resolve alone does not
    // tell whether the path exists.
    const Case cases[] = {
        {dir / "Filme/Clip.jpg", dir / "Filme/Clip.jpg"},
        {dir / "filme/CLIP.JPG", dir / "Filme/Clip.jpg"},
        {dir / "FILME/teil 2/nested folder/bild.jpg", dir / "Filme/Teil 2/Nested Folder/Bild.JPG"},
        {dir / "filme/", dir / "Filme/"},
        {dir / "Filme/Missing.jpg", QString()},
        {dir / "Nowhere/Clip.jpg", QString()},
    };
    for (const Case& c : cases) {
        const QString got = fs::resolve(c.asked);
        EXPECT_EQ(got, c.expected.isEmpty() ? c.asked : c.expected) << c.asked.toStdString();
        EXPECT_EQ(fs::exists(c.asked), !c.expected.isEmpty()) << c.asked.toStdString();
    }
    // The two checks ignore case as well, but tell files and folders apart: a path that exists
    // passes just one of them.
    EXPECT_TRUE(fs::fileExists(dir / "filme/clip.jpg"));
    EXPECT_FALSE(fs::folderExists(dir / "filme/clip.jpg"));
    EXPECT_TRUE(fs::folderExists(dir / "FILME"));
    EXPECT_FALSE(fs::fileExists(dir / "FILME"));
}

TEST(FileSystem, SeesFilesCreatedAfterAListingWasCached) {
    TempDir dir;
    testsupport::writeFile(dir / "A.txt", "a");
    EXPECT_EQ(fs::resolve(dir / "a.TXT"), dir / "A.txt");
    // This miss comes after the folder was looked at and before B.TXT exists. A cache that trusted
    // the folder's modification time alone could repeat the miss afterwards, as the time may not
    // have moved on.
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
    testsupport::writeFile(dir / "B.TXT", "b");     // within the same clock tick as the listing
    EXPECT_EQ(fs::resolve(dir / "b.txt"), dir / "B.TXT");
    QFile::remove(dir / "A.txt");
    // The opposite direction: a name seen earlier must not be answered from the cache once its
    // file is gone.
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
}

TEST(FileSystem, MasksMatchAsOnWindows) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    // "*.*" and "x.*" also match names without a dot, while "?" takes exactly one character, so
    // "ab.b" fails "?.b". The mask must cover the whole name, which is why "clip.avi.txt" fails
    // "*.avi". Parentheses are ordinary characters, and case is ignored for umlauts too.
    const Case cases[] = {
        {"Clip.AVI", "*.avi", true},   {"clip.avi", "*.AVI", true},  {"clip.avi.txt", "*.avi", false},
        {"README", "*.*", true},       {"README", "*", true},        {"a.b", "?.b", true},
        {"ab.b", "?.b", false},        {"Clip (1).jpg", "*(*).jpg", true}, {"Übung.jpg", "übung.*", true},
        {"x", "x.*", true},            {".hidden.jpg", "*.jpg", true}, {"a.jpeg", "*.jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::matchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(FileSystem, ListsByMaskWithHiddenFlag) {
    TempDir dir;
    testsupport::writeFile(dir / "Clip.JPG", "1");
    testsupport::writeFile(dir / ".secret.jpg", "22");
    testsupport::writeFile(dir / "notes.txt", "333");
    testsupport::makeDir(dir / "Folder.jpg");
    QList<fs::Entry> found = fs::list(dir.path(), "*.jpg");
    // The test relies on no order from list, so it sorts by name first. By character code "."
    // comes before "C" and "C" before "F", which fixes the indexes used below.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].name, ".secret.jpg");
    EXPECT_TRUE(found[0].hidden);
    EXPECT_EQ(found[0].size, 2);
    EXPECT_EQ(found[1].name, "Clip.JPG");
    EXPECT_FALSE(found[1].hidden);
    EXPECT_EQ(found[2].name, "Folder.jpg");
    // The mask looks at the name only: a folder called like a picture is listed too, and the
    // caller has to check isFolder.
    EXPECT_TRUE(found[2].isFolder);
    // A folder that does not exist gives an empty list, the same as one without matches.
    EXPECT_TRUE(fs::list(dir / "missing", "*").isEmpty());
}

TEST(FileSystem, FileSizeOf) {
    TempDir dir;
    testsupport::writeFile(dir / "empty.bin", "");
    testsupport::writeFile(dir / "three.bin", "abc");
    testsupport::makeDir(dir / "folder");
    // A sparse file of 5 GiB: the size must not be cut to 32 bits.
    const QByteArray big = QFile::encodeName(dir / "big.bin");
    const int fd = ::open(big.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Setting the length writes no data, so the file takes hardly any room. Cut to 32 bits,
    // 5368709120 would come out as 1073741824.
    ASSERT_EQ(::ftruncate(fd, 5368709120LL), 0);
    ::close(fd);

    struct Case {
        QString path;
        qint64 size;
    };
    // -1 means no file, which keeps a missing path or a folder apart from an empty file with its
    // size of 0. The name may hold a mask: "th*.bin" finds three.bin and gives 3, while a mask
    // without a match gives -1.
    const Case cases[] = {
        {dir / "missing.bin", -1}, {dir / "folder", -1},       {dir / "empty.bin", 0},
        {dir / "three.bin", 3},    {dir / "THREE.BIN", 3},     {dir / "big.bin", 5368709120LL},
        {dir / "th*.bin", 3},      {dir / "nothing*.bin", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::fileSizeOf(c.path), c.size) << c.path.toStdString();
}

TEST(FileSystem, ReadFileTakesOnlyWholeRegularFilesWithinItsLimit) {
    TempDir dir;
    testsupport::writeFile(dir / "menu.ini", "[Videos]\r\n");
    testsupport::writeFile(dir / "gross.bin", QByteArray(5000, 'x'));
    // Nobody ever opens this pipe for writing, so a plain blocking open for reading would hang the
    // test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir / "fifo.ini").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir / "null.jpg"));
    ASSERT_TRUE(QFile::link(dir / "menu.ini", dir / "link.ini"));
    testsupport::makeDir(dir / "ordner.ini");
    struct Case {
        const char* name;
        bool ok;
        QByteArray bytes;
    };
    // The limit in the calls below is 4096 bytes, and gross.bin has 5000. Both links are followed,
    // and what decides is the kind of file at their end.
    const Case cases[] = {
        {"menu.ini", true, "[Videos]\r\n"},
        {"MENU.INI", true, "[Videos]\r\n"},    // found without regard to case
        {"link.ini", true, "[Videos]\r\n"},    // a link to a regular file is followed
        {"fifo.ini", false, {}},               // never blocks waiting for a writer
        {"null.jpg", false, {}},               // a device is no file: no endless read
        {"ordner.ini", false, {}},
        {"fehlt.ini", false, {}},
        {"gross.bin", false, {}},              // over the limit of 4096
    };
    for (const Case& c : cases) {
        // The buffer starts with old content, so a failed read passes only if it empties the
        // buffer instead of leaving "alt" in it.
        QByteArray out("alt");
        QString why;
        EXPECT_EQ(fs::readFile(dir / c.name, 4096, &out, &why), c.ok) << c.name;
        EXPECT_EQ(out, c.bytes) << c.name;
        // The reason is filled exactly when the read fails; after a success it stays empty.
        EXPECT_EQ(why.isEmpty(), c.ok) << c.name;
        // Into a string, as the menu file is read, the same.
        std::string text("alt");
        EXPECT_EQ(fs::readFile(dir / c.name, 4096, &text), c.ok) << c.name;
        EXPECT_EQ(text, c.bytes.toStdString()) << c.name;
    }
}

TEST(FileSystem, ReadFileOfAFileThatKeepsGrowingEndsAtItsLimit) {
    // A writer appends for as long as the read goes on: the read must end anyway, with no more than
    // the limit in memory, either with the whole file as it was or with "too big".
    TempDir dir;
    // The file starts at 1000 bytes and grows by 512 at a time. After 126 chunks it has 65512
    // bytes and still fits the limit of 65536; one more makes 66024, and from then on a read has
    // to refuse it.
    const QString path = dir / "waechst.ini";
    testsupport::writeFile(path, QByteArray(1000, 'a'));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
        const QByteArray chunk(512, 'b');
        // The empty body is intended: the write in the condition does the work, and the loop ends
        // on stop or on the first write that fails.
        while (fd >= 0 && !stop && ::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    });
    for (int i = 0; i < 50; ++i) {
        QByteArray out;
        const bool ok = fs::readFile(path, 64 * 1024, &out);
        EXPECT_LE(out.size(), 64 * 1024);
        // The file is never empty, so empty output can only mean a refused read, and a refused
        // read must not leave a partial one.
        EXPECT_EQ(ok, !out.isEmpty());
    }
    // The flag has to be set before join, or join would wait for a writer that has no other reason
    // to end.
    stop = true;
    writer.join();
}

TEST(FileSystem, EveryListedNameLeadsBackToItsOwnBytes) {
    TempDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray names[] = {
        "plain.avi",
        "Caf\xC3\xA9.avi",             // UTF-8
        "\xC4rger.avi",                // Windows-1252 from a stick written on Windows
        "\xEF\xBB\xBFStart.avi",       // a byte-order mark is part of the name, not to be dropped
        "\xEF\xBB\xBF\xEF\xBB\xBF.avi",
    };
    for (const QByteArray& name : names) {
        // The name goes to the system as raw bytes. Through a QString, the lone 0xC4 would not be
        // kept as it is.
        const int fd = ::open((folder + name).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const QList<fs::Entry> listed = fs::list(dir.path());
    // Together with the search below this makes the match one to one: five distinct names, five
    // entries, and each name found among them.
    EXPECT_EQ(listed.size(), qsizetype(std::size(names)));
    QByteArrayList back;
    for (const fs::Entry& e : listed) {
        // The way back under test: the listed text goes through fs::encodeName and must give the
        // original bytes, which stat then proves by finding the file.
        const QByteArray bytes = fs::encodeName(dir.path() + e.name);
        back.append(bytes.mid(folder.size()));
        struct stat st;
        EXPECT_EQ(::stat(bytes.constData(), &st), 0) << bytes.toHex().constData();
    }
    for (const QByteArray& name : names) {
        EXPECT_TRUE(back.contains(name)) << name.toHex().constData();
        ::unlink((folder + name).constData());   // the temporary folder cannot remove names that are no UTF-8
    }
}

// The tree a build copies file by file: hidden names and names that are no UTF-8 included, a link to a
// file taken as a file, a link to a folder never entered.
TEST(FileSystem, TreeBelowNamesEveryFileAndFolderOnce) {
    TempDir dir;
    testsupport::makeDir(dir / "lib/plugins");
    testsupport::writeFile(dir / "kavilo", "1");
    testsupport::writeFile(dir / ".hidden", "2");
    testsupport::writeFile(dir / "lib/plugins/libqxcb.so", "3");
    const QByteArray cp1252 = QFile::encodeName(dir / "lib/") + "\xC4rger.so";
    const int fd = ::open(cp1252.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Both link targets are relative, so they are resolved from the folder that holds the links.
    ASSERT_EQ(::symlink("kavilo", QFile::encodeName(dir / "link-to-file").constData()), 0);
    ASSERT_EQ(::symlink("lib", QFile::encodeName(dir / "link-to-folder").constData()), 0);

    fs::Tree tree = fs::treeBelow(dir.path());
    tree.files.sort();
    tree.folders.sort();
    // link-to-folder appears neither here nor among the files, so a link that points back up the
    // tree cannot send the walk round in circles.
    EXPECT_EQ(tree.folders, QStringList({"lib", "lib/plugins"}));
    // Four of the five are named below; the fifth is the file with the Windows-1252 name, whose
    // decoded text is not spelled out.
    ASSERT_EQ(tree.files.size(), 5) << tree.files.join(' ').toStdString();
    for (const QString f : {".hidden", "kavilo", "lib/plugins/libqxcb.so", "link-to-file"})
        EXPECT_TRUE(tree.files.contains(f)) << f.toStdString();
    // Paths in the tree are relative to its root. With the root in front, each must lead to a file
    // again, the Windows-1252 name included.
    for (const QString& f : tree.files)
        EXPECT_TRUE(fs::fileExists(dir.path() + f)) << f.toStdString();
    EXPECT_TRUE(fs::treeBelow(dir / "missing").files.isEmpty());
    ::unlink(cp1252.constData());
}

TEST(FileSystem, AReplacedFileKeepsItsOwnModesNeverThoseBehindALink) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "programm", "p");
    ::chmod(QFile::encodeName(dir / "programm").constData(), 04755);
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
        mode_t mode;
    };
    // A file of its own keeps its permissions without the set-uid bit: 04755 becomes 0755. A link
    // counts as no file of its own, so the new file gets 0644 and takes nothing from the program
    // or device behind it.
    const Case cases[] = {
        {"new", [](const QString&) {}, 0644},
        {"own 0600", [](const QString& p) {
             testsupport::writeFile(p, "x");
             ::chmod(QFile::encodeName(p).constData(), 0600);
         }, 0600},
        {"own set-uid", [](const QString& p) {
             testsupport::writeFile(p, "x");
             ::chmod(QFile::encodeName(p).constData(), 04755);
         }, 0755},
        {"link to a set-uid program", [&](const QString& p) { QFile::link(dir / "programm", p); }, 0644},
        {"link to a device", [](const QString& p) { QFile::link("/dev/null", p); }, 0644},
    };
    for (const Case& c : cases) {
        const QString path = dir / (QString::fromLatin1(c.name) + ".ini");
        c.make(path);
        QString why;
        ASSERT_TRUE(platform::fs::writeFileAtomically(path, "[A]\r\n", &why)) << c.name << why.toStdString();
        struct stat st;
        // lstat looks at the path itself; stat would follow a link that was wrongly left in place
        // and report its target.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name << ": the link itself is replaced";
        // The mask 07777 includes the set-uid, set-gid and sticky bits, so one that was carried
        // over fails the comparison.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    }
    // Writing through the link would have replaced this text with the menu's.
    EXPECT_EQ(testsupport::readFile(dir / "programm"), "p");
}
