#pragma once
#include <functional>
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "platform/StandIns.h"

#include <optional>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.left() << "," << r.top() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << "x" << s.height();
}

namespace testsupport {

// The messages of the test program's general error handler.
platform::standins::RecordingMessages& applicationMessages();

// A fresh folder that is removed at the end of the test; path() ends with "/".
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString operator/(const QString& relative) const { return path() + relative; }

private:
    QTemporaryDir dir_;
};

// Writes a file, creating its folders. Fails the test on error.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
void makeDir(const QString& path);

// A small picture with a colour gradient, as JPEG bytes.
QByteArray jpegBytes(int width, int height, int quality = 85);

// A frame worth showing: a gradient with a ball that moves with `n`.
QImage sceneFrame(QSize size, int n);
// A Motion-JPEG AVI of `count` frames at 10 per second; frame i is `draw(i)`.
QByteArray aviClip(QSize size, int count, const std::function<QImage(int)>& draw);
// A clip of `count` scene frames after `dark` black ones.
QByteArray darkOpeningClip(QSize size, int count, int dark);

// A tmpfs mounted on a folder, unmounted at the end. Root may mount here; where mounting is refused
// the object reports it and the test skips.
class TmpfsMount {
public:
    // `flags`: mount flags such as MS_NOEXEC.
    TmpfsMount(const QString& folder, const QString& options, unsigned long flags = 0);
    ~TmpfsMount();
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    bool remountReadOnly();

private:
    QString folder_;
    bool ok_ = false;
    QString error_;
};

// A file or folder made read-only by a read-only bind mount over itself (root ignores permissions),
// undone at the end. Where mounting is refused the object reports it and the test skips.
class ReadOnlyBind {
public:
    explicit ReadOnlyBind(const QString& path);
    ~ReadOnlyBind();
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }

private:
    QString path_;
    bool ok_ = false;
    QString error_;
};

// Waits (up to 15 s, letting events run) for a record that a detached helper program moves into place,
// returns its lines and removes it; "<no record>" when none came.
QStringList waitForRecord(const QString& path);

// "Kavimaker --build ROOT ARGS..." run as its own process from a program folder of the test's (the
// configurator, the player, its icon and the audio library copied there from `distFolder`), with its
// own configuration folder, so nothing of the build tree or the user changes.
// The environment of a desktop in `locale` ("de_DE.UTF-8", "en_US.UTF-8"): the configurator takes the
// author's language from it. No other locale setting is left to outrank it.
QProcessEnvironment desktopIn(const QString& locale,
                              QProcessEnvironment env = QProcessEnvironment::systemEnvironment());
// Builds on a German desktop unless `environment` says otherwise ("LANG=…").
struct BatchRun {
    int exitCode = -1;
    QString out, err;
};
BatchRun runBatchBuild(const QString& distFolder, const QString& programFolder, const QString& root,
                       const QStringList& arguments = {},
                       const QStringList& environment = {});

// The names of leftover temporary files of an interrupted save in a folder (".kavi-…").
QStringList leftoverTemporaries(const QString& folder);
// Every name below a folder, relative to it, with what it holds: a file its bytes, a link "link:" and its
// target, a folder "folder". Links are not followed, so a change anywhere below shows.
QMap<QString, QByteArray> treeSnapshot(const QString& folder);

} // namespace testsupport
