#include "DiscPath.h"

#include <algorithm>

namespace menu {

namespace {
bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

qsizetype lastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

QChar asciiUpper(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}
} // namespace

QString toNative(const QString& discRelative) {
    QString s = discRelative;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString toDiscForm(const QString& nativeRelative) {
    QString s = nativeRelative;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return s;
}

QString fileNamePart(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString folderPart(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString baseNamePart(const QString& path) {
    const QString name = fileNamePart(path);
    const qsizetype dot = extensionIndex(name);
    return dot < 0 ? name : name.left(dot);
}

qsizetype extensionIndex(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > lastSeparator(path) ? dot : -1;
}

QString extensionPart(const QString& path) {
    const qsizetype dot = extensionIndex(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString changeExtension(const QString& path, const QString& extension) {
    const qsizetype dot = extensionIndex(path);
    return (dot < 0 ? path : path.left(dot)) + extension;
}

QString trimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].unicode() <= ' ')
        --n;
    return text.left(n);
}

bool sameTextAscii(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

QString shortPath(const QString& path, qsizetype limit) {
    if (path.size() <= limit)
        return path;
    const QString ellipsis = QStringLiteral("…");
    QString name = fileNamePart(path);
    const qsizetype nameRoom = limit / 2;
    if (name.size() > nameRoom)
        name = name.left(nameRoom / 2) + ellipsis + name.right(nameRoom - nameRoom / 2 - 1);
    const qsizetype head = std::max<qsizetype>(0, limit - name.size() - 2);
    return path.left(head) + ellipsis + path.mid(path.size() - fileNamePart(path).size() - 1, 1) + name;
}

} // namespace menu
