/*
 * Builds what tests work on and reads back what they leave: files, pictures and clips drawn from
 * numbers, mounts that end with their object, a run of the batch build, and a folder's content as
 * a map. For a clip, a drawing function supplies each frame, which is encoded as JPEG and packed
 * into an AVI in memory. Failed writes and copies count against the running test, while the two
 * mounts keep the outcome and an error text in the object, since mounting needs rights a test run
 * may lack.
 */
#include "TestSupport.h"

#include "MjpegAvi.h"

#include "platform/FileSystem.h"

#include "platform/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace testsupport {

// One object for the whole program, built at the first call. Being static, it outlives an
// application object local to main that was given it.
platform::standins::RecordingMessages& applicationMessages() {
    static platform::standins::RecordingMessages messages;
    return messages;
}

TempDir::TempDir() {
    // EXPECT, because gtest's ASSERT macros return from the function and do not compile in a
    // constructor.
    EXPECT_TRUE(dir_.isValid());
}

// A failed ASSERT leaves only this function; the calling test goes on with the failure recorded.
// An existing file is replaced.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QByteArray bytes;
    platform::fs::readFile(path, qint64(1) << 40, &bytes);
    return bytes;
}

void makeDir(const QString& path) {
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

QImage sceneFrame(QSize size, int n) {
    QImage img(size, QImage::Format_RGB888);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(240, 180, 30));
    g.setColorAt(1, QColor(40, 20, 150));
    p.fillRect(img.rect(), g);
    p.setBrush(Qt::white);
    // The disc moves 9 pixels a frame and wraps: at width 320, frame 10 puts its centre at 110 and
    // frame 32 at 28 (288 % 280 + 20). The max keeps the divisor from reaching zero in narrow
    // pictures.
    p.drawEllipse(QPoint(20 + n * 9 % std::max(1, size.width() - 40), size.height() / 2), 16, 16);
    return img;
}

QByteArray aviClip(QSize size, int count, const std::function<QImage(int)>& draw) {
    std::vector<QByteArray> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(platform::encodeJpeg(draw(i), 85));
    return mjpeg::makeAvi(frames, size.width(), size.height(), 10);
}

QByteArray darkOpeningClip(QSize size, int count, int dark) {
    return aviClip(size, count, [&](int i) {
        // Scene frames keep their number in the clip: with dark = 3, the first one shown is scene
        // 3, not scene 0. If dark reaches count, the whole clip is black.
        if (i >= dark)
            return sceneFrame(size, i);
        QImage black(size, QImage::Format_RGB888);
        black.fill(Qt::black);
        return black;
    });
}

QByteArray jpegBytes(int width, int height, int quality) {
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 128));
    return platform::encodeJpeg(img, quality);
}

TmpfsMount::TmpfsMount(const QString& folder, const QString& options, unsigned long flags) : folder_(folder) {
    QDir().mkpath(folder);
    const QByteArray f = QFile::encodeName(folder);
    const QByteArray o = options.toLocal8Bit();
    // errno is read only on failure. The folder made above stays behind after the unmount.
    if (::mount("tmpfs", f.constData(), "tmpfs", flags, o.constData()) == 0) {
        ok_ = true;
    } else {
        error_ = QStringLiteral("mounting a tmpfs was refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

bool TmpfsMount::remountReadOnly() {
    const QByteArray f = QFile::encodeName(folder_);
    return ::mount("tmpfs", f.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

TmpfsMount::~TmpfsMount() {
    // Only a mount made here is undone; otherwise one that was there before could be taken away.
    // MNT_DETACH works even while files in it are open.
    if (ok_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

ReadOnlyBind::ReadOnlyBind(const QString& path) : path_(path) {
    const QByteArray p = QFile::encodeName(path);
    if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0) {
        error_ = QStringLiteral("a bind mount was refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Two steps, because Linux ignores MS_RDONLY when the bind is first made. MS_BIND in the
    // remount limits read-only to this mount point and leaves the file system beneath writable.
    if (::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        // The text is made before the unmount, which could overwrite errno.
        error_ = QStringLiteral("a read-only remount was refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::umount2(p.constData(), MNT_DETACH);
        return;
    }
    ok_ = true;
}

ReadOnlyBind::~ReadOnlyBind() {
    if (ok_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

// The file is taken as soon as it exists, so its writer must put it in place complete. It is then
// removed, so that the next wait cannot find the old record.
QStringList waitForRecord(const QString& path) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        if (QFile::exists(path)) {
            QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'));
            // A closing newline yields no extra line: "a\nb\n" gives two. An empty file gives an
            // empty list, distinct from the timeout's "<no record>".
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            QFile::remove(path);
            return lines;
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return {QStringLiteral("<no record>")};
}

QProcessEnvironment desktopIn(const QString& locale, QProcessEnvironment env) {
    // These take precedence over LANG and would hide the locale asked for.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), locale);
    return env;
}

// programFolder must end in a slash, distFolder must not. Programs already in the folder are kept,
// so a test can place its own beforehand or run twice with the same settings.
BatchRun runBatchBuild(const QString& distFolder, const QString& programFolder, const QString& root,
                       const QStringList& arguments, const QStringList& environment) {
    QDir().mkpath(programFolder);
    for (const char* name : {"Kavimaker", "Kavilo.EXE", "Kavilo.ico", "Sonvek.dll", "Kavilo-Lizenzen.txt"}) {
        const QString to = programFolder + QLatin1String(name);
        if (!QFile::exists(to) && !QFile::copy(distFolder + QLatin1Char('/') + QLatin1String(name), to))
            ADD_FAILURE() << "cannot copy " << name << " from " << distFolder.toStdString();
    }
    // The Linux player with its libraries is large: the program folder links to it.
    if (QFileInfo(distFolder + QStringLiteral("/Linux")).isDir() && !QFileInfo::exists(programFolder + QStringLiteral("Linux")))
        QFile::link(distFolder + QStringLiteral("/Linux"), programFolder + QStringLiteral("Linux"));
    QProcess p;
    QProcessEnvironment env = desktopIn(QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), programFolder + QStringLiteral("config"));
    // Split at the first equals sign only: "A=b=c" sets A to "b=c". Applied last, these override
    // the values above.
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(programFolder + QStringLiteral("Kavimaker"), QStringList{QStringLiteral("--build"), root} + arguments);
    // Also false when the program could not start. On a timeout, QProcess kills it when p goes out
    // of scope.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QMap<QString, QByteArray> treeSnapshot(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Links are tested first, because isFile follows them. Keys are what remains after folder,
        // so they begin with a slash unless folder ends in one.
        out.insert(path.mid(folder.size()), info.isSymLink() ? "link:" + info.symLinkTarget().toUtf8()
                                            : info.isFile()  ? readFile(path)
                                                             : QByteArray("folder"));
    }
    return out;
}

QStringList leftoverTemporaries(const QString& folder) {
    // Looks at this folder only, not below it. The names start with a dot, so without Hidden none
    // would be listed.
    return QDir(folder).entryList({QStringLiteral(".kavi-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace testsupport
