/*
 * Checks how menu entries are read from an ini text, which pictures are linked to a video, and
 * which skin picture wins. The last two need real files, so those tests build their folder in a
 * TempDir.
 */
#include "common/DiscPath.h"
#include "platform/IniFile.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace menu;
using testsupport::TempDir;

namespace {

const QString kRoot = QStringLiteral("/disc/");

Entries videos(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Entries e;
    for (auto& [n, p] : pairs) {
        e.names.append(QString::fromUtf8(n));
        e.paths.append(QString::fromUtf8(p));
    }
    return e;
}

} // namespace

TEST(MenuRules, ReadVideosInFileOrder) {
    const platform::IniFile ini = platform::IniFile::fromBytes(
        "[PictureOptions]\r\nWidth=640\r\n[Videos]\r\nZeta=z.avi\r\nA=B=Filme\\x.avi\r\nMitte=m.avi\r\n");
    // Only the first "=" splits a line, so the second entry gets the name "A" and keeps the other
    // "=" in its path. Width, from another section, is left out.
    const Entries e = readVideos(ini);
    EXPECT_EQ(e.names, QStringList({"Zeta", "A", "Mitte"}));
    EXPECT_EQ(e.paths, QStringList({"z.avi", "B=Filme\\x.avi", "m.avi"}));
}

TEST(MenuRules, LinkEntriesOnARealFolderTree) {
    TempDir dir;
    testsupport::writeFile(dir / "Filme/Clip.avi", "v");
    testsupport::writeFile(dir / "Filme/Clip.jpg", "p");
    testsupport::writeFile(dir / "Filme/Clip (1).jpg", "p");
    testsupport::writeFile(dir / "Filme/.Clip (hidden).JPG", "p");
    testsupport::writeFile(dir / "Filme/Clip (3).png", "p");
    testsupport::makeDir(dir / "Filme/Ordner (x).jpg");
    // The plain Clip.jpg, the png and the folder are left out. The video's "filme" still finds the
    // folder Filme, and the links keep the entry's spelling.
    const Entries links = linkEntries(dir.path(), "", videos({{"Clip", "filme\\Clip.avi"}}));
    EXPECT_EQ(links.paths, QStringList({"=filme\\.Clip (hidden).JPG", "=filme\\Clip (1).jpg"}));
}

TEST(MenuRules, SkinPictureTakesTheFirstThatExists) {
    TempDir dir;
    EXPECT_EQ(skinPicture(dir.path()), "");
    // Files are added from the weakest to the strongest and stay, so each check shows the new one
    // beating those before.
    testsupport::writeFile(dir / "ASKIN.JPEG", "j");
    EXPECT_EQ(skinPicture(dir.path()), dir / "ASKIN.JPEG");
    testsupport::writeFile(dir / "aSkin.jpg", "j");
    EXPECT_EQ(skinPicture(dir.path()), dir / "aSkin.jpg");
    testsupport::writeFile(dir / "askin.bmp", "b");
    EXPECT_EQ(skinPicture(dir.path()), dir / "askin.bmp");
}
