#include <DiscPath.h>
#include <IniFile.h>
#include <MenuFile.h>
#include <MenuRules.h>

#include "TestSupport.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace menu;
using testsupport::TempDir;

namespace {

const QString kRoot = QStringLiteral("/disc/");

// A folder listing held in memory: folder -> names of its "*.jpg" files.
JpgLister listing(QHash<QString, QStringList> folders) {
    return [folders](const QString& folder) { return folders.value(folder); };
}

Entries videos(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Entries e;
    for (auto& [n, p] : pairs) {
        e.names.append(QString::fromUtf8(n));
        e.paths.append(QString::fromUtf8(p));
    }
    return e;
}

} // namespace

TEST(DiscPath, NamesFoldersExtensions) {
    struct Case {
        QString path, name, folder, ext, jpg;
    };
    const Case cases[] = {
        {"Filme\\Clip.avi", "Clip.avi", "Filme\\", ".avi", "Filme\\Clip.jpg"},
        {"/disc/Filme/a.b.avi", "a.b.avi", "/disc/Filme/", ".avi", "/disc/Filme/a.b.jpg"},
        {"/disc/Ordner.x/Datei", "Datei", "/disc/Ordner.x/", "", "/disc/Ordner.x/Datei.jpg"},
        {"/disc/Filme/", "", "/disc/Filme/", "", "/disc/Filme/.jpg"},
        {"Clip", "Clip", "", "", "Clip.jpg"},
        {"Teil.1.avi", "Teil.1.avi", "", ".avi", "Teil.1.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(extensionPart(c.path), c.ext) << c.path.toStdString();
        EXPECT_EQ(changeExtension(c.path, ".jpg"), c.jpg) << c.path.toStdString();
    }
    EXPECT_EQ(toNative("Filme\\Teil 1\\Clip.avi"), "Filme/Teil 1/Clip.avi");
    EXPECT_EQ(toDiscForm("Filme/Clip.avi"), "Filme\\Clip.avi");
    EXPECT_EQ(trimRight(QStringLiteral("Clip \t\x01")), "Clip");
    EXPECT_TRUE(sameTextAscii("/Disc/FILME/clip", "/disc/filme/CLIP"));
    EXPECT_FALSE(sameTextAscii(QStringLiteral("übung"), QStringLiteral("ÜBUNG")));   // only a to z
}

TEST(MenuRules, TargetsPicturesInfoFiles) {
    struct Case {
        QString target, extra, full, picture, info;
    };
    const Case cases[] = {
        {"B=Filme\\x.avi", "", "/disc/Filme/x.avi", "/disc/Filme/x.jpg", "/disc/Filme/x.txt"},
        {"Filme\\Urlaub.avi", "", "/disc/Filme/Urlaub.avi", "/disc/Filme/Urlaub.jpg", "/disc/Filme/Urlaub.txt"},
        {"Filme\\Urlaub.avi", "Bilder\\", "/disc/Filme/Urlaub.avi", "/disc/Bilder/Urlaub.jpg", "/disc/Bilder/Urlaub.txt"},
        {"a.b.avi", "", "/disc/a.b.avi", "/disc/a.b.jpg", "/disc/a.b.txt"},
        {"Dokumente", "", "/disc/Dokumente", "/disc/Dokumente.jpg", "/disc/Dokumente.txt"},
        {"Teil.1.avi", "Bilder\\", "/disc/Teil.1.avi", "/disc/Bilder/Teil.1.jpg", "/disc/Bilder/Teil.1.txt"},
        {"=Filme\\Clip (1).jpg", "", "/disc/Filme/Clip (1).jpg", "/disc/Filme/Clip (1).jpg", "/disc/Filme/Clip (1).txt"},
    };
    for (const Case& c : cases) {
        const QString full = resolveEntryPath(kRoot, c.target);
        EXPECT_EQ(full, c.full) << c.target.toStdString();
        EXPECT_EQ(entryPicture(kRoot, c.extra, full), c.picture) << c.target.toStdString();
        EXPECT_EQ(entryInfoFile(kRoot, c.extra, full), c.info) << c.target.toStdString();
    }
    EXPECT_EQ(extraPicturePath("Bilder"), "Bilder\\");
    EXPECT_EQ(extraPicturePath("Bilder\\"), "Bilder\\");
    EXPECT_EQ(extraPicturePath(""), "");
    EXPECT_EQ(generalInfoFile(kRoot, ""), "/disc/Info.txt");
    EXPECT_EQ(generalInfoFile(kRoot, extraPicturePath("Bilder")), "/disc/Bilder/Info.txt");
    EXPECT_EQ(audioFile(kRoot, "musik.mp3"), "/disc/musik.mp3");
    EXPECT_EQ(audioFile(kRoot, ""), "");
}

TEST(MenuRules, ReadVideosInFileOrder) {
    const platform::IniFile ini = platform::IniFile::fromBytes(
        "[PictureOptions]\r\nWidth=640\r\n[Videos]\r\nZeta=z.avi\r\nA=B=Filme\\x.avi\r\nMitte=m.avi\r\n");
    const Entries e = readVideos(ini);
    EXPECT_EQ(e.names, QStringList({"Zeta", "A", "Mitte"}));
    EXPECT_EQ(e.paths, QStringList({"z.avi", "B=Filme\\x.avi", "m.avi"}));
}

TEST(MenuRules, LinkEntriesFromExtraPictures) {
    struct Case {
        const char* what;
        Entries videos;
        QString extra;
        QHash<QString, QStringList> folders;
        QStringList names, paths;
    };
    const Case cases[] = {
        {"two pictures of one clip, sorted after the entries",
         videos({{"Clip", "Filme\\Clip.avi"}}),
         "",
         {{"/disc/Filme/", {"Clip (2).jpg", "Clip.jpg", "Clip (1).jpg"}}},
         {"Link to: Clip", "Link to: Clip"},
         {"=Filme\\Clip (1).jpg", "=Filme\\Clip (2).jpg"}},
        {"renamed entry names its links",
         videos({{"Mein Clip", "Filme\\Clip.avi"}}),
         "",
         {{"/disc/Filme/", {"Clip (1).jpg"}}},
         {"Link to: Mein Clip"},
         {"=Filme\\Clip (1).jpg"}},
        {"no entry of that base name",
         videos({{"Clip", "Filme\\Clip.avi"}}),
         "",
         {{"/disc/Filme/", {"Urlaub (alt).jpg"}}},
         {"Link to: Urlaub"},
         {"=Filme\\Urlaub (alt).jpg"}},
        {"file names only: the entry in another folder names the link",
         videos({{"A-Clip", "A\\Clip.avi"}, {"Other", "B\\Other.avi"}}),
         "",
         {{"/disc/B/", {"Clip (2).jpg"}}},
         {"Link to: A-Clip"},
         {"=B\\Clip (2).jpg"}},
        {"brackets anywhere and in any order; base before the last (",
         videos({{"Root", "Root.avi"}}),
         "",
         {{"/disc/", {")x(.jpg", "Root )(.jpg", "no brackets.jpg", "Root(.jpg"}}},
         {"Link to: )x", "Link to: Root )"},
         {"=)x(.jpg", "=Root )(.jpg"}},
        {"base name compared with case",
         videos({{"Clip", "clip.avi"}}),
         "",
         {{"/disc/", {"Clip (1).jpg"}}},
         {"Link to: Clip"},
         {"=Clip (1).jpg"}},
        {"extra picture folder, folders once without case",
         videos({{"Clip", "Filme\\Clip.avi"}, {"Zwei", "filme\\Zwei.avi"}}),
         "Bilder\\",
         {{"/disc/Bilder/", {"Zwei (b).jpg", "Clip (a).jpg"}}, {"/disc/Filme/", {"Clip (9).jpg"}}},
         {"Link to: Clip", "Link to: Zwei"},
         {"=Bilder\\Clip (a).jpg", "=Bilder\\Zwei (b).jpg"}},
    };
    for (const Case& c : cases) {
        const Entries links = linkEntries(kRoot, c.extra, c.videos, listing(c.folders));
        EXPECT_EQ(links.names, c.names) << c.what;
        EXPECT_EQ(links.paths, c.paths) << c.what;
    }
}

TEST(MenuRules, EachFolderIsListedOnceWithoutRegardToCase) {
    QStringList asked;
    const JpgLister lister = [&](const QString& f) {
        asked.append(f);
        return QStringList();
    };
    linkEntries(kRoot, "", videos({{"a", "Filme\\a.avi"}, {"b", "filme\\b.avi"}, {"c", "Andere\\c.avi"}}), lister);
    EXPECT_EQ(asked, QStringList({"/disc/Andere/", "/disc/Filme/"}));
}

TEST(MenuRules, LinkedEntry) {
    // Entries with their link entries appended, as the player holds them.
    const QStringList paths = {"Filme\\Clip.avi", "Film (1999).avi", "A\\Clip.avi", "=Filme\\Clip (1).jpg",
                               "=B\\Clip (2).jpg"};
    struct Case {
        QString extra;
        QString fullPath;
        qsizetype index;
    };
    const Case cases[] = {
        {"", "/disc/Filme/Clip (1).jpg", 0},       // a link launches the video of its base name
        {"", "/disc/FILME/clip (2).jpg", 0},       // letters compared without case
        {"", "/disc/Film (1999).avi", -1},         // "Film" names no entry
        {"", "/disc/B/Clip (2).jpg", -1},          // whole paths: no video Clip in folder B
        {"", "/disc/Filme/Clip.avi", -1},          // no brackets
        {"", "/disc/Filme/Clip ) x.jpg", -1},      // ")" without "("
        {"Bilder\\", "/disc/Bilder/Clip (1).jpg", 0},   // extra folder: file names of the targets
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkedEntryIndex(kRoot, c.extra, paths, c.fullPath), c.index) << c.fullPath.toStdString();
}

TEST(MenuRules, LinkEntriesOnARealFolderTree) {
    TempDir dir;
    testsupport::writeFile(dir / "Filme/Clip.avi", "v");
    testsupport::writeFile(dir / "Filme/Clip.jpg", "p");
    testsupport::writeFile(dir / "Filme/Clip (1).jpg", "p");
    testsupport::writeFile(dir / "Filme/.Clip (hidden).JPG", "p");
    testsupport::writeFile(dir / "Filme/Clip (3).png", "p");
    testsupport::makeDir(dir / "Filme/Ordner (x).jpg");
    const Entries links = linkEntries(dir.path(), "", videos({{"Clip", "filme\\Clip.avi"}}));
    EXPECT_EQ(links.paths, QStringList({"=filme\\.Clip (hidden).JPG", "=filme\\Clip (1).jpg"}));
}

TEST(MenuRules, SkinPictureTakesTheFirstThatExists) {
    TempDir dir;
    EXPECT_EQ(skinPicture(dir.path()), "");
    testsupport::writeFile(dir / "ASKIN.JPEG", "j");
    EXPECT_EQ(skinPicture(dir.path()), dir / "ASKIN.JPEG");
    testsupport::writeFile(dir / "aSkin.jpg", "j");
    EXPECT_EQ(skinPicture(dir.path()), dir / "aSkin.jpg");
    testsupport::writeFile(dir / "askin.bmp", "b");
    EXPECT_EQ(skinPicture(dir.path()), dir / "askin.bmp");
}

TEST(MenuRules, LinkNamesOfManyEntriesAgreeWithTheOneByOneRule) {
    // Duplicated base names (first entry wins), targets with "=", case differences and a name that
    // no entry holds, over enough entries that a quadratic match would show in the benchmark.
    Entries v;
    QStringList pictures;
    for (int i = 0; i < 3000; ++i) {
        const QString base = QStringLiteral("Clip%1").arg(i % 1000);
        v.names.append(QStringLiteral("Name %1").arg(i));
        v.paths.append(i % 7 == 0 ? QStringLiteral("x=Filme\\%1.avi").arg(base) : QStringLiteral("Filme\\%1.avi").arg(base));
        if (i < 1100)
            pictures.append(QStringLiteral("%1 (%2).jpg").arg(i % 3 == 0 ? base.toUpper() : base).arg(i));
    }
    const JpgLister lister = [&](const QString&) { return pictures; };
    const Entries links = linkEntries(kRoot, "", v, lister);
    ASSERT_EQ(links.names.size(), pictures.size());
    for (qsizetype i = 0; i < links.paths.size(); ++i) {
        const QString picture = fileNamePart(toNative(links.paths[i].mid(1)));
        EXPECT_EQ(links.names[i], "Link to: " + findLinkName(kRoot, v, picture)) << picture.toStdString();
    }
    EXPECT_EQ(findLinkName(kRoot, v, "Clip5 (x).jpg"), "Name 5");
    EXPECT_EQ(findLinkName(kRoot, v, "CLIP5 (x).jpg"), "CLIP5");
}
