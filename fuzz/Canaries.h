#pragma once
// What the fuzz targets that judge by canaries share: planting a file, and the state of a folder to
// compare before and after.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace fuzzing {

inline void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        __builtin_trap();
}

// Every name below a folder with its bytes and time (and with `modes` its permissions), links as links.
inline QMap<QString, QByteArray> state(const QString& folder, bool modes = false) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray what = QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        if (modes)
            what += ' ' + QByteArray::number(int(info.permissions()));
        if (info.isSymLink())
            what += " link " + info.symLinkTarget().toUtf8();
        else if (info.isFile()) {
            QFile f(info.filePath());
            f.open(QIODevice::ReadOnly);
            what += ' ' + f.readAll();
        }
        out.insert(info.filePath(), what);
    }
    return out;
}

} // namespace fuzzing
