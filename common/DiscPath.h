#pragma once
#include <QString>

// Paths as both programs handle them. Absolute paths are native with "/"; relative paths stored in
// files keep the disc form with "\". The name, folder and extension helpers treat "\" and "/" alike.
namespace menu {

// "Filme\Clip.avi" -> "Filme/Clip.avi": where a disc-form path is joined to an absolute one.
QString toNative(const QString& discRelative);
// "Filme/Clip.avi" -> "Filme\Clip.avi": where a native relative path is stored or shown.
QString toDiscForm(const QString& nativeRelative);

QString fileNamePart(const QString& path);   // after the last separator
QString folderPart(const QString& path);     // up to and including the last separator
QString baseNamePart(const QString& path);   // the file name without its extension
// Index of the "." that starts the extension (the last "." after the last separator), or -1.
qsizetype extensionIndex(const QString& path);
QString extensionPart(const QString& path);  // with its ".", or empty
QString changeExtension(const QString& path, const QString& extension);

// A path for a message: at most `limit` characters, keeping its start and its file name with "…"
// where it was cut, so that a hostile or deep path cannot flood a message box.
QString shortPath(const QString& path, qsizetype limit = 160);

// Removes trailing blanks and control characters.
QString trimRight(const QString& text);

// Comparison that maps only the letters a to z to upper case.
bool sameTextAscii(const QString& a, const QString& b);

// Whether a relative path read from a disc's file reaches outside its folder (see core::menu::leavesRoot).
bool leavesRoot(const QString& discRelative);

} // namespace menu
