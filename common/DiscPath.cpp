/*
 * Offers the core's path rules, which work on UTF-8, to callers that hold QStrings. Apart from the
 * two slash conversions, which work on the QString itself, a call turns its texts into UTF-8, lets
 * core::menu decide and converts the answer back. No state is kept here between calls.
 */
#include "common/DiscPath.h"

#include "platform/CoreText.h"

#include "core/DiscPath.h"

namespace menu {

using platform::qs;
using platform::u8;

QString toNative(const QString& discRelative) {
    // replace works in place, so it is given a copy and the caller's text stays as it was.
    return QString(discRelative).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString toDiscForm(const QString& nativeRelative) {
    return QString(nativeRelative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString fileNamePart(const QString& path) {
    return qs(core::menu::fileNamePart(u8(path)));
}

QString folderPart(const QString& path) {
    return qs(core::menu::folderPart(u8(path)));
}

QString baseNamePart(const QString& path) {
    return qs(core::menu::baseNamePart(u8(path)));
}

qsizetype extensionIndex(const QString& path) {
    // The core counts bytes; the caller counts UTF-16 units of the same text.
    const std::string s = u8(path);
    const std::size_t dot = core::menu::extensionIndex(s);
    // The length of the converted text before the dot is the index wanted: in "Jürgen.avi" the dot
    // is byte 7, as "ü" takes two, but unit 6.
    return dot == core::menu::npos ? -1 : qs(std::string_view(s).substr(0, dot)).size();
}

QString extensionPart(const QString& path) {
    return qs(core::menu::extensionPart(u8(path)));
}

QString changeExtension(const QString& path, const QString& extension) {
    return qs(core::menu::changeExtension(u8(path), u8(extension)));
}

QString trimRight(const QString& text) {
    return qs(core::menu::trimRight(u8(text)));
}

bool sameTextAscii(const QString& a, const QString& b) {
    return core::menu::sameTextAscii(u8(a), u8(b));
}

QString shortPath(const QString& path, qsizetype limit) {
    // A negative limit counts as 0; cast as it is, it would become a huge unsigned number and cut
    // nothing.
    return qs(core::menu::shortPath(u8(path), std::size_t(std::max<qsizetype>(0, limit))));
}

bool leavesRoot(const QString& discRelative) {
    return core::menu::leavesRoot(u8(discRelative));
}

} // namespace menu
