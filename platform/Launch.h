#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Result codes of launchFile, as the Windows shell reports them: above 32 is success.
enum LaunchResult : quint32 {
    LaunchFileNotFound = 2,
    LaunchBadFormat = 11,
    LaunchNoAssociation = 31,
    LaunchOk = 42,
};

// Opens a file, folder or program the way a desktop does it and never waits for it:
// - a missing path gives 2;
// - a folder opens in the application registered for folders (the file manager);
// - an executable file (a program or a script with "#!") starts directly with the parameters as its
//   arguments, split by the Windows command-line rules, in the working folder when one is given;
// - any other file opens in the application that the MIME database associates with its type; 31 when
//   there is none.
// A file name in double quotes is taken without them. No shell ever sees a file name or a parameter.
quint32 launchFile(const QString& file, const QString& parameters, const QString& workingFolder, int showCommand);

// Splits a parameter string into arguments by the Windows command-line rules: blanks separate,
// double quotes group, 2n backslashes before a quote give n and the quote counts, 2n+1 give n and a
// literal quote, "" inside quotes is a literal quote, other backslashes are literal.
QStringList splitCommandLine(const QString& parameters);

// The MIME type the database gives a file by its name, falling back to its content when the name
// says nothing. Empty when only "application/octet-stream" can be said.
QString mimeTypeOfFile(const QString& path);

// Moves a file or folder into the desktop's trash (the freedesktop trash: the home trash, or the
// trash at the top of another mounted volume). False when it is missing or cannot be trashed.
bool moveToTrash(const QString& path);

// A program that launchFile starts directly: an executable ELF file or script with "#!".
bool isProgramFile(const QString& path);

// One argument in double quotes for a parameter string that splitCommandLine reads back unchanged,
// whatever quotes and backslashes it holds.
QString quoteArgument(const QString& argument);

// The MIME type the database gives a file of this name; empty when it knows none
// ("application/octet-stream").
QString mimeTypeOfName(const QString& fileName);

// The content types the desktop gives a mounted medium by its files ("x-content/unix-software" for an
// autorun.sh, "x-content/win32-software" for an autorun.inf, ...).
QStringList contentTypesOfTree(const QString& folder);

// The command lines (the Exec lines) of the applications registered for a MIME type.
QStringList applicationCommandLines(const QString& mimeType);

// The program a command line starts: its first word under the quoting rules of desktop entries, made a
// full path through PATH when it has no "/". Empty when there is no such program.
QString programOfCommandLine(const QString& commandLine);

} // namespace platform
