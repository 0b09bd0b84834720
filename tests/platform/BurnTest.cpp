// Burning to pseudo-drives (a file as the drive): what the medium holds before, what a write leaves, and
// that only a medium read back as the image counts as written.
#include "platform/Burn.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using platform::burn::Drive;
using platform::burn::MediumState;
using platform::burn::Progress;
using platform::burn::Request;
using platform::burn::Result;
using testsupport::TempDir;

namespace {

// Bytes no block of which repeats, and a size that is no whole number of blocks.
QByteArray imageBytes(qint64 size) {
    // The bytes may start uninitialised because the loop below fills every one of them.
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

QString pseudo(const QString& file) {
    return QStringLiteral("stdio:") + file;
}

// Simulating and erasing stay at the defaults of Request. A test that wants one of them sets it on
// the result.
Request requestFor(const QString& drive, const QString& image) {
    Request r;
    r.address = pseudo(drive);
    r.image = image;
    return r;
}

// A missing file and one of length zero count alike, since in both cases no byte has reached the
// drive.
bool fileEmpty(const QString& path) {
    return !QFile::exists(path) || QFile(path).size() == 0;
}

} // namespace

TEST(Burn, AnImageGoesToAPseudoDriveAndReadsBackAsItIs) {
    TempDir dir;
    // 3146728 bytes, which is 1536 blocks of 2048 bytes and 1000 bytes more, so the last block is
    // not full.
    const QByteArray bytes = imageBytes(3 * 1024 * 1024 + 1000);
    testsupport::writeFile(dir / "disc.iso", bytes);

    Drive before;
    QString error;
    // The file behind the drive does not exist yet; inspecting it must still succeed and report an
    // empty medium.
    ASSERT_TRUE(platform::burn::inspectDrive(pseudo(dir / "drive"), &before, &error)) << error.toStdString();
    EXPECT_EQ(before.state, MediumState::Blank);
    EXPECT_FALSE(before.holdsData);
    EXPECT_TRUE(before.overwritable);
    EXPECT_GT(before.freeBytes, bytes.size());

    QList<Progress::Phase> phases;
    qint64 lastDone = 0;
    const Result r = platform::burn::burnImage(requestFor(dir / "drive", dir / "disc.iso"), [&](const Progress& p) {
        // A phase is noted when it differs from the last one, so many reports in a row leave one
        // entry.
        if (phases.isEmpty() || phases.last() != p.phase)
            phases.append(p.phase);
        EXPECT_LE(p.done, p.total);
        lastDone = p.done;
        // Returning true lets the burn go on; the cancelling test below returns false to stop it.
        return true;
    });
    ASSERT_EQ(r.outcome, Result::Written) << r.text().toStdString();
    EXPECT_EQ(r.text(), QStringLiteral("Der Datenträger ist fehlerfrei geschrieben."));
    // The checksum is the SHA-256 of the image's own bytes in lower-case hex. Padding on the
    // medium must not enter into it.
    EXPECT_EQ(r.checksum, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(phases.contains(Progress::Verifying));
    // The last report ends at the exact size of the image, 3146728, and not at the next full
    // block, 3147776.
    EXPECT_EQ(lastDone, bytes.size());
    EXPECT_EQ(testsupport::readFile(dir / "drive").left(bytes.size()), bytes);

    Drive after;
    ASSERT_TRUE(platform::burn::inspectDrive(pseudo(dir / "drive"), &after, &error));
    EXPECT_TRUE(after.holdsData);
    EXPECT_EQ(after.stateText(), QStringLiteral("beschrieben (wird überschrieben)"));
}

TEST(Burn, NothingIsWrittenWhenTheDriveSaysNo) {
    TempDir dir;
    testsupport::writeFile(dir / "disc.iso", imageBytes(3 * 1024 * 1024));
    testsupport::writeFile(dir / "empty.iso", "");

    // A simulation goes through the motions and leaves the medium as it was.
    Request simulate = requestFor(dir / "drive", dir / "disc.iso");
    simulate.simulate = true;
    // No callback is passed here, so burnImage has to work without anyone following the progress.
    EXPECT_EQ(platform::burn::burnImage(simulate, {}).outcome, Result::Simulated);
    EXPECT_TRUE(fileEmpty(dir / "drive"));

    // No image, or an empty one.
    for (const QString& image : {dir / "missing.iso", dir / "empty.iso"}) {
        const Result r = platform::burn::burnImage(requestFor(dir / "drive", image), {});
        EXPECT_EQ(r.outcome, Result::Refused) << image.toStdString();
        // The refusal has to name the image, so that the user sees which file is meant.
        EXPECT_TRUE(r.text().contains(image)) << r.text().toStdString();
    }
    EXPECT_TRUE(fileEmpty(dir / "drive"));

    // A drive that cannot be there.
    const Result gone = platform::burn::burnImage(requestFor(dir / "no/such/folder/drive", dir / "disc.iso"), {});
    // The exact outcome is left open, but it may not be a success and must come with a text to
    // show.
    EXPECT_NE(gone.outcome, Result::Written);
    EXPECT_FALSE(gone.text().isEmpty());
}

TEST(Burn, APseudoDriveTooSmallIsRefusedBeforeWriting) {
    TempDir dir;
    testsupport::makeDir(dir / "small");
    // The mount limits the drive to 1 MiB, while the image of 3 MiB lies outside it. Where
    // mounting is not possible the test is skipped.
    testsupport::TmpfsMount small(dir / "small", QStringLiteral("size=1m"));
    if (!small.ok())
        GTEST_SKIP() << small.error().toStdString();
    testsupport::writeFile(dir / "disc.iso", imageBytes(3 * 1024 * 1024));

    // Any progress report at all would mean that the burn had begun before the size was compared.
    bool called = false;
    const Result r = platform::burn::burnImage(requestFor(dir / "small/drive", dir / "disc.iso"), [&](const Progress&) {
        called = true;
        return true;
    });
    EXPECT_EQ(r.outcome, Result::Refused);
    // The size is counted in units of 1024 * 1024: 3145728 bytes give 3,0, where decimal megabytes
    // would give 3,1.
    EXPECT_TRUE(r.text().contains(QStringLiteral("3,0 MB groß"))) << r.text().toStdString();
    EXPECT_FALSE(called);
    EXPECT_TRUE(fileEmpty(dir / "small/drive"));
}

TEST(Burn, AfterACancelledBurnTheMediumHoldsDataAndIsOnlyWrittenWhenErasingWasAgreed) {
    TempDir dir;
    // Large enough that the burn still has work left when the first progress arrives.
    const QByteArray bytes = imageBytes(64 * 1024 * 1024);
    testsupport::writeFile(dir / "disc.iso", bytes);

    // The callback agrees while nothing is done and refuses at the first bytes reported, so the
    // burn stops after it has begun to write.
    const Result cancelled = platform::burn::burnImage(requestFor(dir / "drive", dir / "disc.iso"),
                                                       [](const Progress& p) { return p.done == 0; });
    EXPECT_EQ(cancelled.outcome, Result::Cancelled);
    EXPECT_EQ(cancelled.text(), QStringLiteral("Das Brennen wurde abgebrochen."));
    const QByteArray left = testsupport::readFile(dir / "drive");
    // Were nothing left on the drive, the refusal below would have no reason and the test no
    // point.
    ASSERT_FALSE(left.isEmpty());

    Drive drive;
    QString error;
    ASSERT_TRUE(platform::burn::inspectDrive(pseudo(dir / "drive"), &drive, &error));
    EXPECT_TRUE(drive.holdsData);

    const Result asked = platform::burn::burnImage(requestFor(dir / "drive", dir / "disc.iso"), {});
    EXPECT_EQ(asked.outcome, Result::HoldsData);
    EXPECT_TRUE(asked.text().contains(QStringLiteral("enthält Daten"))) << asked.text().toStdString();
    // The refused burn leaves the half-written medium byte for byte as it was.
    EXPECT_EQ(testsupport::readFile(dir / "drive"), left);

    // The same request as the refused one apart from the consent to erase.
    Request agreed = requestFor(dir / "drive", dir / "disc.iso");
    agreed.erase = true;
    const Result again = platform::burn::burnImage(agreed, {});
    EXPECT_EQ(again.outcome, Result::Written) << again.text().toStdString();
    EXPECT_EQ(testsupport::readFile(dir / "drive").left(bytes.size()), bytes);
}

TEST(Burn, AMediumThatDoesNotReadBackIsNeverCalledWritten) {
    TempDir dir;
    testsupport::writeFile(dir / "disc.iso", imageBytes(1024 * 1024));
    // Writes to /dev/null go well; nothing comes back.
    const Result r = platform::burn::burnImage(requestFor(QStringLiteral("/dev/null"), dir / "disc.iso"), {});
    // A successful write is not enough: reading /dev/null ends at once, so the comparison with the
    // image has to fail. Which failure is reported stays open.
    EXPECT_NE(r.outcome, Result::Written);
    // The text is checked apart from the outcome, because it is what the user gets to see.
    EXPECT_NE(r.text(), QStringLiteral("Der Datenträger ist fehlerfrei geschrieben."));
    EXPECT_FALSE(r.text().isEmpty());
}
