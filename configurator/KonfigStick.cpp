// "Auf USB-Stick...": the disc root's files at the top of a stick, as a disc would hold them, read back
// from the stick and compared, and flushed so the stick can be pulled.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"

#include "platform/FileSystem.h"
#include "platform/Removable.h"
#include "platform/RootDir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavimaker {

namespace {

// Writes a copied file through to the stick and drops it from the cache, so that reading it back
// reads the stick.
bool flushToMedium(const QString& path) {
    // A read-only descriptor is enough here, because Linux lets fsync work on it. The file has
    // just been written, so no write access has to be asked for again.
    const int fd = ::open(platform::fs::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // The sync has to come before the cache is dropped: POSIX_FADV_DONTNEED leaves dirty pages
    // where they are, and the later comparison would then read memory instead of the stick.
    const bool synced = ::fsync(fd) == 0;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return synced;
}

// Flushes the whole file system that holds the folder. This also covers what the flush of single
// files leaves out, such as new folders and permission bits set afterwards.
bool syncFileSystem(const QString& folder) {
    const int fd = ::open(platform::fs::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// FAT32 keeps a file's size in 32 bits.
constexpr qint64 kFatFileLimit = 4ll << 30;

// Takes the type name in any case, whether it comes from QStorageInfo or from the caller: "FAT32"
// becomes "fat32" and matches. "exfat" does not match, so the size limit is not applied to it.
bool isFat(const QByteArray& type) {
    const QByteArray t = type.toLower();
    return t == "vfat" || t == "msdos" || t == "fat" || t == "fat32" || t == "fuse.fusefat";
}

} // namespace

// Works in stages: check everything, make the folders, copy and flush each file, sync the stick,
// then compare each file. Refusals for clashes, size or space come before the first write; a
// failure or cancellation later leaves the files copied so far on the stick. Without mayAsk,
// existing files lead to a refusal instead of a question. An empty fileSystem means the type is
// looked up from the target.
bool TMainForm::CopyToStick(const QString& target, bool mayAsk,
                            const std::function<bool(qint64 done, qint64 total)>& progress, const QString& fileSystem) {
    const QString root = IncludeBackslash(Edit2->text());
    const QString to = IncludeBackslash(target);
    for (const Finding& f : CheckDisc()) {
        if (f.level == Finding::Error) {
            ButtonCheckClick();
            return false;
        }
    }
    if (!platform::fs::folderExists(to)) {
        services_.messages->error(Kavimaker::tr("Der Ordner \"%1\" existiert nicht.").arg(target));
        return false;
    }
    // Both directions count: a target inside the root would make the copy part of its own source,
    // and a root inside the target could be overwritten by its own files.
    if (platform::fs::liesBelow(root, to) || platform::fs::liesBelow(to, root)) {
        services_.messages->error(Kavimaker::tr("\"%1\" und das Root-Verzeichnis liegen ineinander. Den Stick selbst wählen, "
                                                 "nicht einen Ordner im Root-Verzeichnis.")
                                      .arg(target));
        return false;
    }
    // The root is read beneath its handle, as the image reads it: links inside are followed, nothing
    // leads out of it onto the stick.
    const platform::RootDir rootDir(root);
    if (!rootDir.valid()) {
        services_.messages->error(Kavimaker::tr("Das Root-Verzeichnis \"%1\" lässt sich nicht öffnen.").arg(root));
        return false;
    }
    // One walk yields both lists: the folders are filled in through the pointer, and the returned
    // names are kept only if they lead to a regular file once links are followed.
    platform::fs::Tree tree;
    for (const QString& file : rootDir.filesBelow(QString(), &tree.folders))
        if (rootDir.kindFollowed(file) == platform::RootDir::Kind::File)
            tree.files.append(file);
    // Measures through a descriptor opened beneath the root handle, so the size belongs to the
    // same file that is copied. A file that cannot be opened counts as 0 here and stops the copy
    // later, when opening it fails again.
    const auto sizeInRoot = [&](const QString& file) -> qint64 {
        const int fd = rootDir.openForReading(file, nullptr);
        struct stat st;
        const bool known = fd >= 0 && ::fstat(fd, &st) == 0;
        if (fd >= 0)
            ::close(fd);
        return known ? qint64(st.st_size) : 0;
    };
    // The type given by the caller goes first; QStorageInfo is asked only when there is none, as
    // for a folder chosen by hand.
    const bool fat = isFat(fileSystem.isEmpty() ? QStorageInfo(to).fileSystemType() : fileSystem.toUtf8());
    qint64 total = 0, replaced = 0;
    QStringList taken;
    for (const QString& file : tree.files) {
        const qint64 size = sizeInRoot(file);
        // The limit itself is already too big: 4ll << 30 is 4294967296 bytes, while 32 bits reach
        // 4294967295. A file of exactly that last size still passes.
        if (fat && size >= kFatFileLimit) {
            services_.messages->error(
                Kavimaker::tr("Die Datei \"%1\" ist %2 MB groß; der Stick hat das Dateisystem FAT, das keine Datei von "
                               "4 GB oder mehr hält. Den Stick mit exFAT formatieren oder die Datei kleiner machen.")
                    .arg(file, FormatMegabytes(double(size))));
            return false;
        }
        total += size;
        // An existing file may be overwritten after a question, but a folder of the same name
        // cannot be replaced by a file, so that ends the copy at once.
        if (platform::fs::nameTaken(to + file)) {
            if (platform::fs::folderExists(to + file)) {
                services_.messages->error(
                    Kavimaker::tr("Auf dem Stick ist \"%1\" ein Ordner; das Root-Verzeichnis hat dort eine Datei.").arg(file));
                return false;
            }
            taken.append(file);
            // The space of files to be overwritten is credited against the need. A negative size
            // is taken as 0, so that it cannot raise the need.
            replaced += std::max<qint64>(0, platform::fs::fileSizeOf(to + file));
        }
    }
    // The opposite clash: a file on the stick stands where a folder has to be made.
    for (const QString& folder : tree.folders) {
        if (platform::fs::fileExists(to + folder)) {
            services_.messages->error(
                Kavimaker::tr("Auf dem Stick ist \"%1\" eine Datei; das Root-Verzeichnis hat dort einen Ordner.").arg(folder));
            return false;
        }
    }
    if (!taken.isEmpty()) {
        const QString text = Kavimaker::tr("Auf \"%1\" gibt es schon %2 der Dateien, etwa \"%3\". Überschreiben?")
                                 .arg(target)
                                 .arg(taken.size())
                                 .arg(taken.first());
        if (!mayAsk) {
            services_.messages->error(text);
            return false;
        }
        if (services_.messages->question(text, false) != platform::Messages::Answer::Yes)
            return false;
    }
    const qint64 available = QStorageInfo(to).bytesAvailable();
    // Only the growth has to fit: with 3000 MB to copy and 1000 MB of it replacing old files, 2000
    // MB free are enough. QStorageInfo gives -1 when it knows nothing about the target, and the
    // check is then skipped.
    if (available >= 0 && total - replaced > available) {
        services_.messages->error(Kavimaker::tr("Auf \"%1\" sind %2 MB frei; der Inhalt des Root-Verzeichnisses braucht %3 MB.")
                                      .arg(target, FormatMegabytes(double(available)),
                                           FormatMegabytes(double(total - replaced))));
        return false;
    }
    // The folders come before the files, so each file finds its parent folder in place.
    for (const QString& folder : tree.folders) {
        if (!platform::fs::makeFolders(to + folder)) {
            services_.messages->error(Kavimaker::tr("Der Ordner \"%1\" lässt sich auf dem Stick nicht anlegen.").arg(folder));
            return false;
        }
    }
    const QStringList programs = IsoRequestOf(root).programs;
    qint64 done = 0;
    // Every byte counts twice, once for copying and once for comparing. With a total of 500 the
    // work is 1000, and the copying ends at 500. The lower bound of 1 keeps the callback from
    // getting a total of 0 when all files are empty.
    const qint64 work = 2 * std::max<qint64>(1, total);
    for (const QString& file : tree.files) {
        const int source = rootDir.openForReading(file, nullptr);
        const bool copied = source >= 0 && platform::fs::copyOpenFile(source, to + file, true);
        if (source >= 0)
            ::close(source);
        // Flushing file by file ties a write error to the file it belongs to, and lets the
        // progress count data that has reached the stick rather than the cache.
        if (!copied || !flushToMedium(to + file)) {
            services_.messages->error(Kavimaker::tr("Die Datei \"%1\" ließ sich nicht auf den Stick kopieren; "
                                                     "ist er voll oder schreibgeschützt?")
                                          .arg(file));
            return false;
        }
        if (programs.contains(file))
            platform::fs::makeExecutable(to + file);
        done += sizeInRoot(file);
        // Cancelling is possible only between files, since the callback runs once after each one.
        if (progress && !progress(done, work)) {
            services_.messages->information(Kavimaker::tr("Das Kopieren wurde abgebrochen; auf dem Stick ist nur ein Teil."));
            return false;
        }
    }
    // Has to follow the last copy and the last makeExecutable, so that those changes are written
    // out too before the comparison starts.
    if (!syncFileSystem(to)) {
        services_.messages->error(Kavimaker::tr("Der Stick \"%1\" ließ sich nicht vollständig schreiben.").arg(target));
        return false;
    }
    for (const QString& file : tree.files) {
        const int original = rootDir.openForReading(file, nullptr);
        // O_NONBLOCK and O_NOCTTY keep the open from hanging or taking over a terminal, should the
        // name lead to something other than a regular file.
        const int copy = ::open(platform::fs::encodeName(to + file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        const bool same = original >= 0 && copy >= 0 && platform::fs::sameOpenContents(original, copy);
        for (int fd : {original, copy})
            if (fd >= 0)
                ::close(fd);
        if (!same) {
            services_.messages->error(
                Kavimaker::tr("Die Kopie von \"%1\" auf dem Stick weicht vom Original ab. Der Stick ist nicht in Ordnung.")
                    .arg(file));
            return false;
        }
        // Counts on from the end of the copying, so the second half of the work belongs to the
        // comparison.
        done += sizeInRoot(file);
        if (progress && !progress(done, work)) {
            services_.messages->information(Kavimaker::tr("Die Prüfung wurde abgebrochen; die Kopie ist nicht geprüft."));
            return false;
        }
    }
    // Set only on full success; StickCopy builds its closing message from it.
    BurnResultText = Kavimaker::tr("Der Inhalt ist kopiert und geprüft: %1 Dateien, %2 MB.")
                         .arg(tree.files.size())
                         .arg(FormatMegabytes(double(total)));
    return true;
}

// Runs one copy from the dialog and keeps the controls in step with it. The volume is an index
// into StickVolumes, or -1 for a folder chosen by hand, which has no volume to eject.
void TMainForm::StickCopy(const QString& to, int volume) {
    // Must be set before the copy starts: events are processed while it runs, and this flag makes
    // ButtonStickClick return and turns the close button into a cancel button.
    Burning = true;
    BurnCancelled = false;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonStickCopy, ButtonStickFolder, ListStick})
        w->setEnabled(false);
    ButtonStickClose->setText(Kavimaker::tr("Abbrechen"));
    LabelStickStatus->setText(Kavimaker::tr("Kopieren nach %1...").arg(QDir::toNativeSeparators(to)));
    // The bar tells this copy only: a copy refused before it began shows none.
    ProgressStick->setValue(0);
    const QString fileSystem = volume >= 0 && volume < StickVolumes.size() ? StickVolumes[volume].fileSystem : QString();
    const bool ok = CopyToStick(to, true, [this](qint64 done, qint64 total) {
        // The bar runs in thousandths and the label in percent: 250 of 1000 sets the bar to 250
        // and shows 25 %. Up to and including the halfway point the label speaks of copying, after
        // it of checking.
        ProgressStick->setValue(int(done * 1000 / std::max<qint64>(1, total)));
        LabelStickStatus->setText((done * 2 <= total ? Kavimaker::tr("Kopieren: %1 %") : Kavimaker::tr("Prüfen: %1 %"))
                                      .arg(done * 100 / std::max<qint64>(1, total)));
        // Lets a click on the cancel button arrive during the copy, which runs in the window's own
        // thread. The flag is read right after it.
        QApplication::processEvents();
        return !BurnCancelled;
    }, fileSystem);
    Burning = false;
    ButtonStickClose->setText(Kavimaker::tr("Schließen"));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonStickCopy, ButtonStickFolder, ListStick})
        w->setEnabled(true);
    // The loop above has enabled all three controls; the copy button goes back to disabled when no
    // volume is listed, as after copying to a chosen folder.
    ButtonStickCopy->setEnabled(!StickVolumes.isEmpty());
    if (!ok) {
        // A bar still at 0 is the sign that the copy was refused before it made progress.
        LabelStickStatus->setText(ProgressStick->value() == 0 ? Kavimaker::tr("Nicht kopiert.")
                                                               : Kavimaker::tr("Nicht fertig kopiert."));
        return;
    }
    QString text = BurnResultText;
    if (volume >= 0 && volume < StickVolumes.size()) {
        QString why;
        // A failed eject does not turn the finished copy into a failure: the reason is only added
        // to the success message.
        text += platform::removable::eject(StickVolumes[volume], &why)
                    ? Kavimaker::tr(" Der Stick ist ausgehängt und kann abgezogen werden.")
                    : QStringLiteral(" ") + why;
    } else {
        text += Kavimaker::tr(" Alles ist geschrieben; nach dem Aushängen kann der Stick abgezogen werden.");
    }
    LabelStickStatus->setText(text);
    services_.messages->information(text);
}

void TMainForm::ButtonStickClick() {
    // While a scan is running the click is put off, and the same method is handed over to run
    // again afterwards.
    if (TreeScanner1.SearchInProgress()) {
        AfterScan(QStringLiteral("Stick"), [this] { ButtonStickClick(); });
        return;
    }
    if (Burning)
        return;
    // The dialog is built once and kept, so the connections below are made only once. What changes
    // between openings is refreshed after this block.
    if (!FormStick) {
        FormStick = new QDialog(this);
        FormStick->setWindowTitle(Kavimaker::tr("Auf USB-Stick"));
        auto* layout = new QVBoxLayout(FormStick);
        ListStick = new QListWidget(FormStick);
        ListStick->setMinimumSize(420, 90);
        LabelStickNote = new QLabel(FormStick);
        LabelStickNote->setWordWrap(true);
        ProgressStick = new QProgressBar(FormStick);
        ProgressStick->setRange(0, 1000);
        LabelStickStatus = new QLabel(FormStick);
        LabelStickStatus->setWordWrap(true);
        layout->addWidget(new QLabel(Kavimaker::tr("Der Inhalt des Root-Verzeichnisses kommt in die oberste Ebene des Sticks."),
                                     FormStick));
        layout->addWidget(ListStick);
        layout->addWidget(LabelStickNote);
        layout->addWidget(ProgressStick);
        layout->addWidget(LabelStickStatus);
        auto* buttons = new QHBoxLayout;
        ButtonStickFolder = new QPushButton(Kavimaker::tr("Ordner wählen..."), FormStick);
        ButtonStickFolder->setToolTip(Kavimaker::tr("Einen eingebundenen Stick oder einen anderen Ordner selbst wählen"));
        ButtonStickCopy = new QPushButton(Kavimaker::tr("Kopieren"), FormStick);
        ButtonStickClose = new QPushButton(Kavimaker::tr("Schließen"), FormStick);
        buttons->addWidget(ButtonStickFolder);
        buttons->addStretch();
        buttons->addWidget(ButtonStickCopy);
        buttons->addWidget(ButtonStickClose);
        layout->addLayout(buttons);
        ButtonStickCopy->setDefault(true);
        connect(ButtonStickFolder, &QPushButton::clicked, this, [this] {
            const QString to = services_.dialogs->chooseFolder(Kavimaker::tr("Auf USB-Stick kopieren"), QString());
            if (!to.isEmpty())
                StickCopy(to, -1);
        });
        connect(ButtonStickCopy, &QPushButton::clicked, this, [this] {
            const int row = ListStick->currentRow();
            // The row serves as an index into StickVolumes, which the list mirrors in the same
            // order; without a selection it is -1.
            if (row < 0 || row >= StickVolumes.size())
                return;
            QString why;
            const QString to = platform::removable::mount(StickVolumes[row], &why);
            if (to.isEmpty()) {
                LabelStickStatus->setText(why);
                services_.messages->error(why);
                return;
            }
            StickCopy(to, row);
        });
        // While a copy runs this only raises the flag and the dialog stays open; the copy stops at
        // its next progress call.
        connect(ButtonStickClose, &QPushButton::clicked, this, [this] {
            if (Burning)
                BurnCancelled = true;
            else
                FormStick->close();
        });
        // Escape or the window's close button hides the dialog without passing through the button
        // above, so a running copy has to be cancelled here as well.
        connect(FormStick, &QDialog::rejected, this, [this] {
            if (Burning)
                BurnCancelled = true;
        });
    }
    QString error;
    // Read anew at every opening, so a stick plugged in since the last time appears. The list is
    // rebuilt from it at once, which keeps rows and indexes matching.
    StickVolumes = platform::removable::volumes(&error);
    ListStick->clear();
    for (const platform::removable::Volume& v : StickVolumes)
        ListStick->addItem(v.describe());
    if (!StickVolumes.isEmpty())
        ListStick->setCurrentRow(0);
    // The note is empty when a volume was found. Otherwise it gives the error of the search, if
    // there was one, or says that no stick was found; both point to choosing a folder by hand.
    LabelStickNote->setText(StickVolumes.isEmpty()
                                ? (error.isEmpty() ? Kavimaker::tr("Kein USB-Stick gefunden. Einen einstecken oder mit "
                                                                    "\"Ordner wählen...\" einen Ordner angeben.")
                                                   : error + Kavimaker::tr(" Mit \"Ordner wählen...\" lässt sich ein "
                                                                            "eingebundener Stick selbst angeben."))
                                : QString());
    ButtonStickCopy->setEnabled(!StickVolumes.isEmpty());
    ProgressStick->setValue(0);
    LabelStickStatus->clear();
    // The dialog is shown without waiting for it, so this method returns at once; raising it
    // brings a dialog that is already open to the front.
    FormStick->show();
    FormStick->raise();
}

} // namespace kavimaker
