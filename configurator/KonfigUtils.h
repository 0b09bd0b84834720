#pragma once
#include "platform/Services.h"
#include "platform/Translate.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <string>

// The configurator's file and shell helpers. Absolute paths are native and folders end with "/";
// the routines named "Backslash" work with that separator. LaunchFile and FileSizeOf are the shared
// ones of KaviloUtils.h.
#include "common/KaviloUtils.h"

namespace platform {
class RootDir;
}

namespace kavimaker {

using platform::Kavimaker;

// Whether the author's desktop speaks German (LC_ALL, LC_MESSAGES, LANG, then LANGUAGE); English otherwise.
bool AuthorReadsGerman();
// The window, the messages and the help in the author's language: German as written, with Qt's German
// texts beside the program or from the system; elsewhere our English translation.
bool InstallAuthorLanguage(const QString& programFolder = QString());

// The folder of the running configurator with a trailing separator, and its plug-in folder. Set once
// at start by InitConfiguratorFolder.
void InitConfiguratorFolder(const QString& executable);
const QString& ConfiguratorFolder();
const QString& PlugInFolder();

QString IncludeBackslash(const QString& path);
// A text with each control character shown as "^A", "^[", ...: a name that holds one is shown, never
// sent (in a terminal it could be an escape sequence). A message's own line feeds may stay.
QString VisibleControls(const QString& text, bool keepLineFeeds = true);
QString ExcludeBackslash(const QString& path);

// The folder relative to the root, in disc form with "\" and a trailing "\"; empty when it is the root.
// The folder must lie below the root; that is not checked.
QString RelativeFolder(const QString& root, const QString& folder);

// Whether a relative path read from a file in the root (disc form) reaches outside the root: by its text,
// or through a link on the way. Such a path is never copied, written back or written to.
bool PathLeavesRoot(const QString& root, const QString& discRelative);

// The same for many paths of one root: each folder is followed to its real place once.
class RootGuard {
public:
    explicit RootGuard(const QString& root);
    bool leaves(const QString& discRelative);

private:
    bool inside(const QString& existing);   // an existing path, its links followed
    QString root_;            // ending with "/"
    QString canonicalRoot_;   // without "/" at the end
    QHash<QString, bool> folders_;
};

// The configurator's own section of the menu file, which the players do not read: the videos the author
// left out of the menu, as "LeftOut1", "LeftOut2", … with their target texts.
inline constexpr char kKavimakerSection[] = "Kavimaker";
inline constexpr char kLeftOutKey[] = "LeftOut";

// The target of an entry's value in the menu file, as the player reads it: the text after a first "=".
QString MenuValueTarget(const QString& value);

// The target text of a menu entry line: the text after its last "=", or the whole line.
QString EntryTarget(const QString& line);

// A folder or file name made from free text: every character but A-Z, a-z, 0-9, "-", ".", "=", "@",
// "_", "~" becomes "_"; empty gives "-"; a leading "." gets "_" in front; at most 255 characters.
QString ValidFileName(const QString& text);

// Menu entry lines ("Name=Target") whose names the menu can hold each: a name equal to an earlier one
// without regard to case gets its folder ("Intro (Reihe 2)"), or a number where that is taken too
// ("Clip (2)"); the same name with the same target again is dropped, being the same entry. `renamed`
// gets "old line  ->  new name" for each one changed.
QStringList DistinctMenuNames(const QStringList& lines, QStringList* renamed = nullptr);

// Moves files and folders to the desktop's trash, without asking and without messages.
bool ShellDelete(const QStringList& paths);

// The file manager shows the file selected. Returns a value above 31 on success, 2 otherwise.
int ExplorerSelect(platform::Shell& shell, const QString& path, int showCommand);

// A folder chosen by the user below `start` (or anywhere without one), with a trailing separator;
// empty when cancelled.
// Whether every Windows 10 and 11 has this font family; elsewhere Windows shows another in its place.
bool WindowsHasFont(const QString& family);

QString BrowseForFolder(platform::Dialogs& dialogs, const QString& title, const QString& start);

// Whether two paths name the same file (the same inode), and whether two files hold the same bytes.
bool SameFile(const QString& a, const QString& b);
bool SameFileContents(const QString& a, const QString& b);

// "aSkin." with an extension of a picture the player takes as its skin (bmp, jpg, jpeg), any case.
bool IsSkinPictureName(const QString& name);

// Removes the temporary files an interrupted save or copy of ours left in a folder of the root
// (".kavi-save-*", ".kavi-copy-*"), so they are neither burned nor counted. The folder is reached
// without links.
void RemoveLeftoverTemporaries(const platform::RootDir& root, const QString& folder);
// Whether a name is one of those temporaries.
bool IsLeftoverTemporary(const QString& name);

// The start of a disc on Linux: "autorun.sh", which desktops offer to run after mounting, starts the
// player of the root's "Linux" folder. Written unless a regular file of that name that is not ours is
// there (false then, and it stays); a link or special file there is replaced, never followed. Throws
// platform::Error when it cannot be written.
bool WriteLinuxAutorun(const platform::RootDir& root);
extern const QByteArray LinuxAutorunScript;
// A disc without the Linux player: the files of `delivered` (the configurator's "Linux" folder) that
// the root's "Linux" holds with the same bytes go, with the folders they leave empty, and so does our
// "autorun.sh". Whatever else is there is the author's and stays; a link is never followed.
void RemoveLinuxPlayer(const platform::RootDir& root, const QString& delivered);

// The programs' files a disc carries, written from the configurator's own folder whenever the root's
// bytes differ; a link or special file at a delivered name is replaced, never followed. `relative`
// is the name in the root (found without regard to case at the top). Empty on success, otherwise the
// sentence for the author.
QString DeliverFile(const platform::RootDir& root, const QString& source, const QString& relative);
// The Linux player's whole folder: every file of `delivered` as ours, and every other file of the
// root's "Linux" removed (the player's $ORIGIN would load it). A link or file named "Linux" or like one
// of its folders becomes a folder.
QString DeliverLinuxPlayer(const platform::RootDir& root, const QString& delivered);
// The root's name of a delivered file at the top: an existing name equal without case, else `name`.
QString DeliveredName(const platform::RootDir& root, const QString& name);
// The delivered files of a root that differ from the configurator's (or are links or special files):
// the Windows player, its icon and licences, the audio library where the root has it, and, where the
// root has the Linux player, every file of its folder, and the foreign ones there.
QStringList ForeignDeliveredFiles(const platform::RootDir& root, const QString& source);

// "LIESMICH.txt" for people, on how to start the menu when nothing starts by itself; only where the
// root has no file of that name. Throws platform::Error when it cannot be written.
void WriteReadMe(const platform::RootDir& root, bool webPage, bool linuxPlayer = true);

// The menu as the web page "index.html" of the root, made from the menu file the root holds.
std::string WebPageOf(const QString& root);
// Writes it unless a file of that name that is not ours is there (false then, and it stays). Throws
// platform::Error when it cannot be written.
bool WriteWebPage(const QString& root);
// Removes the root's page when it is ours.
void RemoveWebPage(const QString& root);
// The links of the root's page (when it is ours) that lead nowhere on the disc, decoded.
QStringList DeadWebLinks(const QString& root);

// Points the root's autorun file at the player and its icon, keeping everything else it holds.
// Throws platform::Error when it cannot be written.
void UpdateAutorunFile(const platform::RootDir& root);
// The root's menu file (its name found without regard to case), links inside the root followed; false
// with the reason where it is missing, leads out or cannot be read.
bool ReadMenuFile(const platform::RootDir& root, QByteArray* bytes, QString* why);

} // namespace kavimaker
