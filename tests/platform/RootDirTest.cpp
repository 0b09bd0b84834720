/*
 * Runs three parameterised tests with the kernel walk switched on and again with it off, so both
 * ways of resolving a path must give the same answers. Each test builds a Hostile tree in a fresh
 * temporary folder, opens a RootDir on its root half and compares the answers with what the links
 * and special files there should give. The switch is set through a static function, so the fixture
 * sets it before each test body and turns it on again afterwards. The writing test checks the
 * outside half by plain file access, not through RootDir.
 */
#include "platform/RootDir.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::TempDir;

namespace {

// A root beside a folder that stands for the rest of the machine: every way out of the root the disc
// could hold, and files inside that links may reach.
struct Hostile {
    // Members are initialised in this order, so dir has to stay ahead of root and outside, which
    // are built from it. Both end in a slash because names are appended to them directly.
    TempDir dir;
    QString root = dir / "root/";
    QString outside = dir / "outside/";
    Hostile() {
        testsupport::writeFile(outside + "secret.txt", "secret");
        testsupport::writeFile(outside + "dir/kept.so", "kept");
        testsupport::writeFile(root + "in.txt", "inside");
        testsupport::writeFile(root + "sub/inner.txt", "inner");
        link("in.txt", "linkIn");
        link("sub/inner.txt", "linkDeep");
        link("../outside/secret.txt", "linkOut");
        link(outside + "secret.txt", "absoluteOut");
        link((root + "in.txt").toUtf8(), "absoluteIn");
        // The text starts with the root's own path and still leaves it: from sub, two steps up
        // reach the folder above root. Comparing only the start of the target would take this for
        // an inside link.
        link((root + "sub/../../outside/secret.txt").toUtf8(), "absoluteUp");
        // The first target lies inside, but it is a link that leaves, so checking has to go on
        // after an absolute link was mapped back into the root.
        link((root + "linkOut").toUtf8(), "absoluteToLinkOut");
        link("../outside/dir", "dirOut");
        // A relative target counts from the folder holding the link, so from root/sub it takes two
        // steps up to leave, where linkOut needs one.
        link("../../outside/secret.txt", "sub/up");
        link("../in.txt", "sub/upIn");
        link("loop", "loop");
        link("gone.txt", "dangling");
        // A plain open of a fifo for reading waits until someone writes, so a careless read would
        // hang the test.
        EXPECT_EQ(::mkfifo((root + "fifo").toUtf8().constData(), 0644), 0);
    }
    // The target is stored as given and need not exist. An existing name makes symlink() fail, so
    // each name can be linked once.
    void link(const QString& target, const QString& name) const {
        EXPECT_EQ(::symlink(target.toUtf8().constData(), (root + name).toUtf8().constData()), 0) << name.toStdString();
    }
    // What lies outside is never changed.
    void expectOutsideUntouched() const {
        EXPECT_EQ(testsupport::readFile(outside + "secret.txt"), "secret");
        EXPECT_EQ(testsupport::readFile(outside + "dir/kept.so"), "kept");
        // Counting entries catches files added through a link, which reading the old ones would
        // miss. The two are secret.txt and dir; QDir lists broken links and special files only
        // with the System flag.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 2);
        EXPECT_EQ(QDir(outside + "dir").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 1);
    }
};

class RootDirWalk : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { RootDir::setKernelWalk(GetParam()); }
    void TearDown() override { RootDir::setKernelWalk(true); }
};

} // namespace

TEST_P(RootDirWalk, ReadsOnlyWhatLiesInside) {
    Hostile h;
    const RootDir root(h.root);
    ASSERT_TRUE(root.valid());
    struct Case {
        const char* path;
        const char* bytes;   // nullptr: refused
        // Separate from refusal: the fifo, the loop, the dangling link, the folder and the missing
        // file are refused too, but none of them leads out.
        bool leadsOut;
    };
    // A leading slash means the root of RootDir, not of the machine. Steps up are fine while they
    // stay inside: "./sub/../in.txt" is read, "sub/../../outside/secret.txt" is not.
    const Case cases[] = {
        {"in.txt", "inside", false},
        {"/in.txt", "inside", false},
        {"./sub/../in.txt", "inside", false},
        {"linkIn", "inside", false},
        {"linkDeep", "inner", false},
        {"sub/upIn", "inside", false},
        {"linkOut", nullptr, true},
        {"absoluteOut", nullptr, true},
        // A file manager's links are absolute; one naming a file of the root is read as that file.
        {"absoluteIn", "inside", false},
        {"absoluteUp", nullptr, true},
        {"absoluteToLinkOut", nullptr, true},
        {"dirOut/kept.so", nullptr, true},
        {"sub/up", nullptr, true},
        {"../outside/secret.txt", nullptr, true},
        {"sub/../../outside/secret.txt", nullptr, true},
        {"fifo", nullptr, false},   // never blocks
        {"loop", nullptr, false},
        {"dangling", nullptr, false},
        {"sub", nullptr, false},
        {"missing.txt", nullptr, false},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        QString error;
        // The limit of 1048576 bytes is far above these few bytes, so size is never the reason for
        // a refusal here.
        const bool read = root.readFile(QString::fromUtf8(c.path), 1 << 20, &bytes, &error);
        EXPECT_EQ(read, c.bytes != nullptr) << c.path;
        if (c.bytes)
            EXPECT_EQ(bytes, QByteArray(c.bytes)) << c.path;
        else
            EXPECT_FALSE(error.isEmpty()) << c.path;
        EXPECT_EQ(root.leadsOut(QString::fromUtf8(c.path)), c.leadsOut) << c.path;
        EXPECT_EQ(error.contains(QStringLiteral("hinausführt")), c.leadsOut) << c.path;
    }
    // kindOf judges the name itself, kindFollowed what it leads to. So linkOut is a Link to the
    // first and Missing to the second.
    EXPECT_EQ(root.kindOf("linkOut"), RootDir::Kind::Link);
    EXPECT_EQ(root.kindOf("fifo"), RootDir::Kind::Special);
    EXPECT_EQ(root.kindOf("dirOut/kept.so"), RootDir::Kind::Missing);
    EXPECT_EQ(root.kindFollowed("linkIn"), RootDir::Kind::File);
    EXPECT_EQ(root.kindFollowed("linkOut"), RootDir::Kind::Missing);
    EXPECT_TRUE(root.sameAs("linkIn", h.root + "in.txt"));
    EXPECT_FALSE(root.sameAs("linkOut", h.outside + "secret.txt"));
}

TEST_P(RootDirWalk, WritesAndRemovesNothingOutside) {
    Hostile h;
    const RootDir root(h.root);
    QString error;
    // Through a linked folder: refused.
    EXPECT_FALSE(root.writeFile("dirOut/new.txt", "x", &error));
    // The source is an ordinary path of the machine; only the target is held to the root. The
    // target exists outside, so following dirOut would overwrite kept.so.
    EXPECT_FALSE(root.copyFrom(h.root + "in.txt", "dirOut/kept.so", &error));
    EXPECT_FALSE(root.remove("dirOut/kept.so"));
    EXPECT_FALSE(root.writeFile("../outside/new.txt", "x", &error));
    EXPECT_FALSE(root.makeFolders("dirOut/lib", false, &error));
    // At a link's or special file's name: the name itself is replaced.
    for (const char* name : {"linkOut", "absoluteOut", "fifo", "dangling"}) {
        ASSERT_TRUE(root.writeFile(name, "ours", &error)) << name << error.toStdString();
        EXPECT_EQ(root.kindOf(name), RootDir::Kind::File) << name;
        EXPECT_EQ(testsupport::readFile(h.root + name), "ours") << name;
    }
    ASSERT_TRUE(root.copyFrom(h.root + "in.txt", "sub/up", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(h.root + "sub/up"), "inside");
    // A delivered folder that is a link becomes a folder of its own.
    ASSERT_TRUE(root.makeFolders("dirOut/lib", true, &error)) << error.toStdString();
    EXPECT_EQ(root.kindOf("dirOut"), RootDir::Kind::Folder);
    ASSERT_TRUE(root.writeFile("dirOut/lib/a.so", "a", &error));
    h.expectOutsideUntouched();
    testsupport::writeFile(h.root + "tree/deep/file.txt", "x");
    h.link("../../../outside/dir", "tree/deep/out");
    h.link("../outside/dir", "gone");
    // Removal has to unlink tree/deep/out without descending into it, or kept.so would be deleted.
    // With "gone" the starting name is itself such a link.
    EXPECT_TRUE(root.removeTree("tree"));
    EXPECT_TRUE(root.removeTree("gone"));
    EXPECT_EQ(root.kindOf("tree"), RootDir::Kind::Missing);
    EXPECT_EQ(root.kindOf("gone"), RootDir::Kind::Missing);
    h.expectOutsideUntouched();
    // No temporary stays behind.
    QStringList names;
    ASSERT_TRUE(root.list("", &names));
    for (const QString& n : names)
        EXPECT_FALSE(n.startsWith(".kavi-")) << n.toStdString();
}

TEST_P(RootDirWalk, ListsWithoutEnteringLinks) {
    Hostile h;
    const RootDir root(h.root);
    QStringList names;
    EXPECT_FALSE(root.list("dirOut", &names));
    const QStringList files = root.filesBelow("");
    EXPECT_TRUE(files.contains("sub/inner.txt"));
    EXPECT_TRUE(files.contains("dirOut"));   // the link itself
    EXPECT_FALSE(files.contains("dirOut/kept.so"));
}

INSTANTIATE_TEST_SUITE_P(KernelAndNameByName, RootDirWalk, ::testing::Bool());
