// The "Weitere Dateien" page (files copied into the disc root, files of a folder of the disc root, both
// as menu entries) and the "AutoPlay" page (the audio file played at start).
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"

#include "common/DiscPath.h"
#include "platform/FileSystem.h"
#include "platform/RootDir.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kavimaker {

namespace {

// Paths that differ only in case count as the same entry.
bool containsNoCase(const platform::ListBox* list, const QString& text) {
    return list->items().contains(text, Qt::CaseInsensitive);
}

QString canonicalFolder(const QString& folder) {
    // Qt returns an empty string for a path that does not exist, and it is passed on as empty so
    // that callers can tell. Otherwise the separator at the end matters for prefix tests: "/disc/"
    // does not match the start of "/disc2/", while "/disc" would.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QString() : IncludeBackslash(c);
}

} // namespace

// For single entries; the folder is worked out afresh on each call.
QString TMainForm::MenuEntryOf(const QString& path) const {
    QString folder, relative;
    return MenuEntryOf(path, folder, relative);
}

// Builds one menu line "title=path". The caller passes the same two strings for a run of files,
// empty at first: they remember the last folder and its relative form, so RelativeFolder runs only
// when the folder changes. Edit2 must not change during such a run, as the remembered value would
// not follow.
QString TMainForm::MenuEntryOf(const QString& path, QString& folder, QString& relative) const {
    // Split at the native separator only: a "\\" inside a name stays in it, and the build refuses it.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QStringView name = QStringView(path).mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (folder.isEmpty() || QStringView(path).left(slash + 1) != folder) {
        folder = path.left(slash + 1);
        relative = RelativeFolder(Edit2->text(), folder);
    }
    // Only the last extension is cut: with "Filme/" as relative part, "Urlaub.2.avi" gives
    // "Urlaub.2=Filme/Urlaub.2.avi". A name without a dot is used whole.
    const QStringView base = dot < 0 ? name : name.left(dot);
    QString line;
    line.reserve(base.size() + 1 + relative.size() + name.size());
    line.append(base).append(QLatin1Char('=')).append(relative).append(name);
    return line;
}

void TMainForm::Button14Click() {
    platform::FileRequest request;
    request.title = Kavimaker::tr("Dateien hinzufügen");
    request.filter = Kavimaker::tr("Alle (*)");
    request.multiple = true;
    request.folder = RootFolder;
    AddExtraFiles(services_.dialogs->openFiles(request));
}

// Copies the picked files into the root, or into the subfolder named in Edit1, and lists the
// copies in ListBox4. Returns the targets that were already there with other contents; an empty
// result can also mean that nothing was picked or that the folder could not be made.
QStringList TMainForm::AddExtraFiles(const QStringList& picked) {
    QStringList kept;   // names the target holds already, with other contents: never overwritten
    if (picked.isEmpty())
        return kept;
    // Copies land beneath the root's handle: a folder name that is a link never takes them elsewhere.
    const platform::RootDir root(RootFolder);
    QString folder;
    if (!Edit1->text().isEmpty()) {
        // One folder below the disc root; a trailing separator typed in either form goes.
        QString name = Edit1->text();
        // Removes any number of trailing separators, so "Filme\/" becomes "Filme".
        while (name.endsWith(QLatin1Char('\\')) || name.endsWith(QLatin1Char('/')))
            name.chop(1);
        name = ValidFileName(ExcludeBackslash(name));
        // The cleaned name goes back into the field, so the user sees the folder that is really
        // used.
        Edit1->setText(name);
        QString why;
        // Without the folder no file is tried, and the list stays as it was.
        if (!root.makeFolders(name, false, &why)) {
            services_.messages->error(Kavimaker::tr("Der Ordner \"%1\" kann nicht angelegt werden: %2").arg(name, why));
            return kept;
        }
        folder = name + QLatin1Char('/');
    }
    const QString target = RootFolder + folder;
    // Files already listed are run through again with the picked ones, so they also reach the
    // folder that is set now.
    QStringList paths;
    for (int i = 0; i < ListBox4->count(); ++i)
        paths.append(ListBox4->text(i));
    paths += picked;
    // Sorting and removing duplicates must use the same comparison, since std::unique drops only
    // neighbours.
    std::sort(paths.begin(), paths.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    paths.erase(std::unique(paths.begin(), paths.end(),
                            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                paths.end());
    for (const QString& path : paths) {
        // The file's own name on this system; a "\\" in it would be a folder separator on the disc.
        const QString name = QFileInfo(path).fileName();
        if (name.contains(QLatin1Char('\\'))) {
            services_.messages->error(Kavimaker::tr("Die Datei \"%1\" kann nicht übernommen werden:\r"
                                                     "Ein \"\\\" im Namen trennt auf CD oder DVD die Ordner.")
                                          .arg(path));
            continue;
        }
        const QString destination = target + name;
        // The file is its own destination here, and a copy would write it onto itself.
        if (destination == path)
            continue;
        const QString relative = folder + name;
        // Three cases: a free name is copied to, and a failed copy is not listed; a name taken by
        // other contents is reported, if the file was picked just now; equal contents pass
        // silently. In the last two the file on the disc is listed.
        if (root.kindOf(relative) == platform::RootDir::Kind::Missing) {
            QString why;
            if (!root.copyFrom(path, relative, &why)) {
                services_.messages->error(Kavimaker::tr("Die Datei \"%1\" kann nicht kopiert werden: %2").arg(path, why));
                continue;
            }
        } else if (picked.contains(path) && !root.sameAs(relative, path)) {
            kept.append(destination);
        }
        if (!containsNoCase(ListBox4, destination))
            ListBox4->addItem(destination);
    }
    platform::fs::clearCache();
    if (!kept.isEmpty())
        services_.messages->warning(Kavimaker::tr("Diese Dateien gibt es im Ziel schon mit anderem Inhalt; sie wurden "
                                                   "nicht überschrieben:\r") +
                                    kept.join(QLatin1Char('\r')));
    return kept;
}

// Accepts plain files only, so a dropped folder is refused. Pictures and texts have fixed masks;
// the video masks come from a comma-separated list, where blanks around a mask and empty parts do
// no harm.
bool TMainForm::DroppableFile(const QString& path) const {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString name = info.fileName();
    for (const char* mask : {"*.jpg", "*.jpeg", "*.bmp", "*.txt"})
        if (platform::fs::matchesMask(name, QLatin1String(mask)))
            return true;
    for (const QString& mask : VideoExtensions.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (platform::fs::matchesMask(name, mask.trimmed()))
            return true;
    return false;
}

void TMainForm::DropFiles(const QStringList& files) {
    // AddExtraFiles opens its root handle on this folder, so it must be set first.
    if (RootFolder.isEmpty()) {
        services_.messages->warning(Kavimaker::tr("Zuerst das Root-Verzeichnis öffnen; dann lassen sich Dateien "
                                                   "hineinziehen."));
        return;
    }
    QStringList taken, refused;
    for (const QString& file : files)
        (DroppableFile(file) ? taken : refused).append(file);
    // Refused files are only reported; the accepted ones go on.
    if (!refused.isEmpty())
        services_.messages->warning(Kavimaker::tr("Nur Videos, Bilder (.jpg, .bmp) und Texte (.txt) werden übernommen; "
                                                   "diese nicht:\r") +
                                    refused.join(QLatin1Char('\r')));
    if (taken.isEmpty())
        return;
    const QString folder = Edit1->text().isEmpty() ? Kavimaker::tr("das Root-Verzeichnis")
                                                   : Kavimaker::tr("den Ordner \"%1\" im Root-Verzeichnis").arg(Edit1->text());
    // The file names are joined on after the placeholders are filled, so a "%" in a name stays as
    // it is. Any answer but yes copies nothing.
    if (services_.messages->question(Kavimaker::tr("%1 %2 in %3 kopieren?\rDie Dateien selbst bleiben, wo sie sind; "
                                                    "nichts wird überschrieben.\r")
                                             .arg(taken.size())
                                             .arg(taken.size() == 1 ? Kavimaker::tr("Datei") : Kavimaker::tr("Dateien"), folder) +
                                         taken.join(QLatin1Char('\r')),
                                     false) != platform::Messages::Answer::Yes)
        return;
    // The result can be dropped, because AddExtraFiles itself reports what it did not overwrite.
    AddExtraFiles(taken);
    PageControl1->setCurrentWidget(Tab3);
}

// Deletes the selected files from the disc root and takes their rows from the list. A row whose
// file was skipped, because it is missing or outside the root, still leaves the list.
void TMainForm::Button15Click() {
    if (ListBox4->currentRow() >= 0) {
        // Taken once before anything is removed, so both loops work on the same rows.
        const QList<int> inOrder = ListBox4->selectedRows();
        const platform::RootDir root(RootFolder);
        for (int row : inOrder) {
            const QString path = ListBox4->text(row);
            // Only what lies in the root, reached without a link out; a link itself goes as a name.
            const QString relative = root.relativeOf(path);
            const QString folder = menu::folderPart(relative);
            // An empty relative path means the file does not lie in the root. The folder is tested
            // for leading out, not the file, so a link is deleted as a link.
            if (relative.isEmpty() || root.leadsOut(folder) || root.kindOf(relative) == platform::RootDir::Kind::Missing)
                continue;
            ShellDelete({path});
            // The emptied subfolder goes too; never the disc root itself.
            if (!folder.isEmpty())
                root.remove(folder, true);
        }
        // From the back, because each removal moves up the rows below it: with rows 1 and 3,
        // taking 1 first would turn 3 into 2.
        for (auto row = inOrder.rbegin(); row != inOrder.rend(); ++row)
            ListBox4->takeItem(*row);
        platform::fs::clearCache();
    }
    // The selection is gone now, so the buttons must be set again.
    ListBox4Click();
}

void TMainForm::ListBox4Click() {
    const bool any = !ListBox4->selectedRows().isEmpty();
    Button18->setEnabled(any);
    Button15->setEnabled(any);
}

void TMainForm::ListBox4DblClick() {
    ListBox4->selectAll();
}

void TMainForm::Button18Click() {
    AddToMenu(ListBox4);
}

void TMainForm::AddToMenu(platform::ListBox* list) {
    if (list->currentRow() < 0)
        return;
    // Adds the selected rows in list order. Entries the menu already holds are not filtered out,
    // so a second click adds them again.
    for (int i = 0; i < list->count(); ++i)
        if (list->isSelected(i))
            ListBox3->addItem(MenuEntryOf(list->text(i)));
}

// Checks that the chosen folder lies below the root, then scans it with its subfolders. While
// another scan runs, the click is kept and repeated afterwards.
void TMainForm::Button20Click() {
    if (TreeScanner1.SearchInProgress()) {
        AfterScan(QStringLiteral("Button20"), [this] { Button20Click(); });
        return;
    }
    const QString chosen = IncludeBackslash(BrowseForFolder(*services_.dialogs, Kavimaker::tr("Ordner übernehmen"), RootFolder));
    if (chosen.isEmpty() || chosen.compare(RootFolder, Qt::CaseInsensitive) == 0)
        return;
    // Compared as the folders really are, so neither ".." nor a link leads out of the disc root.
    const QString real = canonicalFolder(chosen);
    const QString root = canonicalFolder(RootFolder);
    // The root itself ends quietly, also when it was reached by another spelling or through a
    // link.
    if (!real.isEmpty() && real == root)
        return;
    // An empty path means that the folder cannot be resolved, which is treated like one outside.
    // Both sides end in a separator, so a neighbour such as "/disc2/" does not pass for a part of
    // "/disc/".
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root)) {
        services_.messages->error(Kavimaker::tr("Der Ordner\r") + chosen +
                                  Kavimaker::tr("\rbefindet sich nicht im Root Verzeichnis"));
        return;
    }
    TreeScanner1.setFileMask(QStringLiteral("*.*"));
    TreeScanner1.Recursive = true;
    TreeScanner1.Tag = int(ScanJob::FolderFiles);
    // The scan starts from the resolved path, the same one that was just checked.
    TreeScanner1.InitialDirectory = real;
    RunScan();
}

void TMainForm::Button22Click() {
    ListBox5->clear();
    // An emptied list has no selection left to add to the menu.
    Button16->setEnabled(false);
}

void TMainForm::ListBox5Click() {
    Button16->setEnabled(!ListBox5->selectedRows().isEmpty());
}

void TMainForm::ListBox5DblClick() {
    ListBox5->selectAll();
}

void TMainForm::Button16Click() {
    AddToMenu(ListBox5);
}

// Puts only the path into Edit5; the file is not copied here. Cancelling leaves both the path and
// the check box as they were.
void TMainForm::Button26Click() {
    platform::FileRequest request;
    request.title = Kavimaker::tr("Audio Datei suchen");
    request.filter = QStringLiteral("Audio (*.wav *.mp3 *.ogg *.oga *.flac *.wma *.m4a *.aac *.opus);;") + Kavimaker::tr("Alle (*)");
    request.folder = RootFolder;
    const QStringList chosen = services_.dialogs->openFiles(request);
    if (chosen.isEmpty())
        return;
    Edit5->setText(chosen.first());
    // A file chosen is meant to play.
    chkAudioPlay->setChecked(true);
}

} // namespace kavimaker
