#include "player/shellvid.h"

#include "core/VideoTools.h"

#include "platform/Launch.h"

#include <QCollator>

#include <algorithm>

namespace kavilo {

namespace shellvid {

const QStringList VideoExtensions = [] {
    QStringList list;
    for (const char* ext : core::videotools::VideoExtensions)
        list.append(QString::fromLatin1(ext));
    return list;
}();
QStringList VideoFileTypes;

namespace {

// Sorted in the user's order without regard to case; a text equal to one present (without case) is
// dropped.
void addSortedUnique(QStringList& list, const QString& text) {
    for (const QString& s : list)
        if (s.compare(text, Qt::CaseInsensitive) == 0)
            return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto at = std::upper_bound(list.begin(), list.end(), text,
                                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    list.insert(at, text);
}

} // namespace

QString FindVideoTools() {
    VideoFileTypes.clear();
    // Only video types: ".ts" also names translation sources, whose editors are no video tools.
    for (const QString& ext : VideoExtensions) {
        const QString type = platform::mimeTypeOfName(QStringLiteral("video") + ext.toLower());
        VideoFileTypes.append(type.startsWith(QLatin1String("video/")) ? type : QString());
    }
    QStringList commands;
    for (const QString& type : VideoFileTypes)
        for (const QString& command : platform::applicationCommandLines(type))
            addSortedUnique(commands, command);
    // The program of each command. (The reduction of Windows command strings at ".", "E" and "X" would
    // cut every path here at its first "/"; the first word of the command line is the program.)
    QStringList tools;
    for (const QString& command : commands)
        addSortedUnique(tools, platform::programOfCommandLine(command));
    QString text;
    for (const QString& tool : tools)
        text += tool + QStringLiteral("\r\n");
    return text;
}

} // namespace shellvid

} // namespace kavilo
