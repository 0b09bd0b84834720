// The disc root page: choosing the root, the scan for videos, the picture check and the extra picture
// folder; and the menu entry list of the build page.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"
#include "configurator/View.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QApplication>
#include <QGridLayout>
#include <QTimer>

#include "common/DiscPath.h"
#include "core/DiscPath.h"
#include "platform/CoreText.h"
#include "platform/FileSystem.h"
#include "platform/RootDir.h"
#include "platform/IniFile.h"
#include "platform/Launch.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include <QSet>

#include <algorithm>
#include <vector>

#include <QLocale>

namespace kavimaker {

namespace {

// Megabytes with two decimals in the user's locale, without thousands separators.
QString megabytes(double bytes) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(bytes / 1024.0 / 1024.0, 'f', 2);
}

QString entryName(const QString& line) {
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

} // namespace

QString TMainForm::FormatMegabytes(double bytes) {
    return megabytes(bytes);
}

void TMainForm::setLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// ---- the disc root

void TMainForm::RunScan() {
    const QString caption = windowTitle();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    TreeScanner1.OnDirectoryFound = [this](TTreeScanner* sender) {
        setWindowTitle(Kavimaker::tr("Suche läuft: ") + sender->FileFound());
        if (TreeScanner1.OnOtherFileFound)
            scannedFolders_.insert(sender->FileFound().toCaseFolded());
    };
    struct Restore {
        TMainForm* form;
        QString caption;
        ~Restore() {
            form->TreeScanner1.OnDirectoryFound = nullptr;
            form->setWindowTitle(caption);
            QApplication::restoreOverrideCursor();
            // What was asked for during the scan, after the handler that started it has finished.
            if (!form->afterScan_.empty())
                QTimer::singleShot(0, form, [form = form] {
                    auto actions = std::move(form->afterScan_);
                    form->afterScan_.clear();
                    for (auto& a : actions)
                        a.second();
                });
        }
    } restore{this, caption};
    TreeScanner1.Execute();
}

void TMainForm::AfterScan(const QString& what, std::function<void()> action) {
    for (const auto& a : afterScan_)
        if (a.first == what)
            return;
    afterScan_.emplace_back(what, std::move(action));
}

void TMainForm::Button2Click() {
    // The window stays usable while the scanner runs; the one scanner cannot run twice at once, so a
    // click meanwhile waits for it.
    if (TreeScanner1.SearchInProgress()) {
        AfterScan(QStringLiteral("Button2"), [this] { Button2Click(); });
        return;
    }
    if (!ConfirmUnwrittenChanges())
        return;
    const QString chosen = BrowseForFolder(*services_.dialogs, Kavimaker::tr("Ordner suchen..."), QString());
    if (!chosen.isEmpty())
        OpenRoot(chosen);
}

void TMainForm::OpenRoot(const QString& folder) {
    RootFolder = IncludeBackslash(folder);
    GroupBox16->setEnabled(true);
    Edit2->setText(RootFolder);
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    if (FormView) {
        FormView->Image1->setPicture(QImage());
        FormView->close();
    }
    Edit3->clear();
    setLabel(Label6, Kavimaker::tr("Ordner Größe"));
    setLabel(Label4, Kavimaker::tr("Nicht getestet"));
    TotalBytes = 0;
    FoundVideos.clear();
    // A disc root changed behind our back must be listed afresh.
    platform::fs::clearCache();
    TreeScanner1.Tag = int(ScanJob::Videos);
    TreeScanner1.Recursive = true;
    TreeScanner1.setFileMaskCommaText(VideoExtensions);
    TreeScanner1.InitialDirectory = RootFolder;
    // One walk of the tree finds the videos, the pictures beside them and the videos of types the
    // masks leave out; the pictures found serve the check that follows at once.
    skippedVideos_.clear();
    scannedFolders_.clear();
    scannedPictures_.clear();
    TreeScanner1.OnOtherFileFound = [this](TTreeScanner* sender) { OtherFileFound(sender->FileFound()); };
    TreeScanner1.SkipLinksOutside = true;
    RunScan();
    TreeScanner1.SkipLinksOutside = false;
    TreeScanner1.OnOtherFileFound = nullptr;
    ReportSkippedVideos();
    if (!TreeScanner1.LinksOutside().isEmpty()) {
        QStringList links;
        for (const QString& link : TreeScanner1.LinksOutside())
            links.append(menu::shortPath(link));
        services_.messages->warning(
            Kavimaker::tr("Diese Videos sind Verknüpfungen auf Dateien außerhalb des Root-Verzeichnisses. Sie kommen "
                           "nicht ins Menü; die Datei selbst in das Root-Verzeichnis legen:\r") +
            links.join(QLatin1Char('\r')));
    }
    scanFresh_ = true;
    CheckPicture();
    scanFresh_ = false;
    scannedFolders_.clear();
    scannedPictures_.clear();
    // The menu of the disc as it was, brought up to date with the scan; else the scan's videos.
    if (!RestoreMenu())
        FillMenuList();
    else
        // A disc made without the Linux player stays without it.
        chkLinuxPlayer->setChecked(platform::fs::fileExists(IncludeBackslash(Edit2->text()) + QStringLiteral("Linux/kavilo")));
    setLabel(Label5, QStringLiteral("Size: ") + FormatMegabytes(double(TotalBytes)) + QStringLiteral(" MB"));
    ResetHistory();
}

void TMainForm::TreeScanner1FileFound(TTreeScanner* sender) {
    switch (ScanJob(sender->Tag)) {
    case ScanJob::Videos:
        FoundVideos.append(sender->FileFound());
        TotalBytes += std::max<qint64>(0, sender->FileSize());
        break;
    case ScanJob::RootSize:
        break;   // added up by the scanner
    case ScanJob::FolderFiles:
        // One line per file, names compared without case as the disc does.
        if (!ListBox5->items().contains(sender->FileFound(), Qt::CaseInsensitive))
            ListBox5->addItem(sender->FileFound());
        break;
    case ScanJob::Skins:
        ListBoxSkin->addItem(sender->FileFound());
        break;
    }
}

void TMainForm::OtherFileFound(const QString& path) {
    // The parts as the disc's rules cut them, without a trip through UTF-8 for each of the many files.
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(sep + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    if (extension == QLatin1String(".jpg"))
        scannedPictures_.insert(path.toCaseFolded());
    // A video by its name's type: asked of the MIME database once per extension.
    auto known = videoTypes_.constFind(extension);
    if (extension.isEmpty() || known == videoTypes_.cend()) {
        const bool video = platform::mimeTypeOfName(name).startsWith(QLatin1String("video/"));
        if (extension.isEmpty()) {
            if (video)
                ++skippedVideos_[QStringLiteral("*")];
            return;
        }
        known = videoTypes_.insert(extension, video);
    }
    if (*known)
        ++skippedVideos_[QLatin1Char('*') + extension];
}

QString TMainForm::VideoPicturePath(const QString& video) const {
    // On the core's parts of one UTF-8 copy: a check of 100,000 videos makes two texts for each.
    const std::string path = platform::u8(video);
    const std::string jpg = core::menu::changeExtension(core::menu::fileNamePart(path), ".jpg");
    if (chkExtraPath->isChecked())
        return RootFolder + menu::toNative(Edit4->text()) + platform::qs(jpg);
    return platform::qs(std::string(core::menu::folderPart(path)) + jpg);
}

void TMainForm::CheckPicture() {
    ListBox1->clear();
    ListBox2->clear();
    if (FoundVideos.isEmpty())
        return;
    ListBox1->addItems(FoundVideos);
    QStringList missing;
    for (const QString& video : FoundVideos) {
        const QString picture = VideoPicturePath(video);
        // Right after the scan, a picture of a scanned folder is known without asking the disc. Folding
        // keeps every character's place, so the folded folder is the folder of the folded path.
        const QString folded = scanFresh_ ? picture.toCaseFolded() : QString();
        const qsizetype sep = std::max(folded.lastIndexOf(QLatin1Char('/')), folded.lastIndexOf(QLatin1Char('\\')));
        const bool known = scanFresh_ && scannedFolders_.contains(folded.left(sep + 1));
        if (known ? !scannedPictures_.contains(folded) : !platform::fs::fileExists(picture))
            missing.append(video);
    }
    ListBox2->addItems(missing);
    setLabel(Label2, Kavimaker::tr("Videos: %1").arg(ListBox1->count()));
    setLabel(Label3, Kavimaker::tr("Fehlende Bilder: %1").arg(ListBox2->count()));
    if (ListBox2->count() == 0)
        ListBox2->addItem(TMainForm::AllPicturesLine);
}

void TMainForm::Button25Click() {
    if (RootFolder.isEmpty() || !platform::fs::folderExists(RootFolder)) {
        services_.messages->information(Kavimaker::tr("Bitte zuerst das Root-Verzeichnis auswählen."));
        return;
    }
    const QString chosen = BrowseForFolder(*services_.dialogs, Kavimaker::tr("Bilder Ordner suchen..."), RootFolder);
    if (chosen.isEmpty())
        return;
    const QString folder = IncludeBackslash(chosen);
    if (menu::sameTextAscii(folder, RootFolder) || !folder.startsWith(RootFolder, Qt::CaseInsensitive)) {
        services_.messages->information(
            Kavimaker::tr("Die Bilder müßen in einem Ordner liegen,\rder sich im Root-Verzeichnis befindet."));
        return;
    }
    if (folder.toUpper().indexOf(QStringLiteral("VIDEO_TS"), 1) >= 1) {
        services_.messages->warning(
            Kavimaker::tr("Für eine DVD dürfen sich keine anderen Dateien in einem VIDEO_TS Ordner befinden."));
    }
    Edit4->setText(RelativeFolder(RootFolder, folder));
    CheckPicture();
}

void TMainForm::chkExtraPathClick() {
    CheckPicture();
}

void TMainForm::ListBox1MouseMove() {
    const int i = ListBox1->itemIndex();
    ListBox1->setToolTip(i >= 0 ? ListBox1->text(i) : QString());
}

void TMainForm::ListBox2MouseMove() {
    const int i = ListBox2->itemIndex();
    const QString text = i >= 0 ? ListBox2->text(i) : QString();
    ListBox2->setToolTip(text == TMainForm::AllPicturesLine ? QString() : text);
}

void TMainForm::ListBox1DblClick() {
    const int i = ListBox1->itemIndex();
    if (i >= 0)
        ExplorerSelect(*services_.shell, ListBox1->text(i), 5);
}

void TMainForm::ListBox2DblClick() {
    if (ListBox2->count() > 0 && ListBox2->text(0) == TMainForm::AllPicturesLine)
        return;
    const int i = ListBox2->itemIndex();
    if (i >= 0)
        ExplorerSelect(*services_.shell, ListBox2->text(i), 5);
}

void TMainForm::ListBox1Click() {
    if (ListBox1->itemIndex() >= 0 && FormView)
        FormView->ShowPicture(ListBox1);
}

// ---- the menu entry list

void TMainForm::FillMenuList() {
    ListBox3->clear();
    // One insertion of all lines: the list tells its view once, not once per line.
    QStringList lines;
    lines.reserve(ListBox1->count());
    QString folder, relative;
    for (const QString& video : ListBox1->items())
        lines.append(MenuEntryOf(video, folder, relative));
    // Two videos of one name (in two folders, or in another case) are two entries.
    ListBox3->addItems(DistinctMenuNames(lines));
}

void TMainForm::ReportSkippedVideos() {
    if (skippedVideos_.isEmpty())
        return;
    int total = 0;
    QStringList kinds;
    for (auto it = skippedVideos_.cbegin(); it != skippedVideos_.cend(); ++it) {
        total += it.value();
        kinds.append(QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value()));
    }
    services_.messages->information(
        Kavimaker::tr("Die Suche hat %1 %2 übergangen, deren Dateityp nicht in der Liste der Videotypen steht: %3\r"
                       "Die Liste lässt sich mit \"Videotypen...\" ändern.")
            .arg(total)
            .arg(total == 1 ? QStringLiteral("Video") : QStringLiteral("Videos"))
            .arg(kinds.join(QStringLiteral(", "))));
}

bool TMainForm::RestoreMenu() {
    LeftOut.clear();
    LeftOutChanged();
    if (FreshScan)
        return false;
    // Through the root's handle: a menu file linked out of the root is named, never read.
    const platform::RootDir root(RootFolder);
    const QString path = RootFolder + DeliveredName(root, menu::MenuFileName);
    if (root.kindOf(path.mid(RootFolder.size())) == platform::RootDir::Kind::Missing)
        return false;
    QByteArray bytes;
    QString why;
    if (!ReadMenuFile(root, &bytes, &why)) {
        services_.messages->error(Kavimaker::tr("Das Menü kann nicht gelesen werden: %1\r"
                                                 "Die Liste zeigt nur, was die Suche gefunden hat.")
                                      .arg(why));
        return false;
    }
    const platform::IniFile ini = platform::IniFile::fromBytes(bytes, path);
    const menu::Entries entries = menu::readVideos(ini);
    // The scan has just seen every video as it is spelled on disk: a target written that way exists,
    // without another look at the disk.
    const QStringList found = ListBox1->items();
    QHash<QString, qsizetype> seenAt;
    seenAt.reserve(found.size());
    for (qsizetype i = 0; i < found.size(); ++i)
        seenAt.insert(found[i], i);
    std::vector<bool> named(std::size_t(found.size()), false);
    QSet<QString> namedElsewhere;   // targets reached another way: case, or a file that is no video
    QStringList lines;
    lines.reserve(found.size());
    QStringList gone, refused;
    QHash<QString, QString> names;   // folded name -> the first entry line of that name
    QStringList twins;
    RootGuard guard(RootFolder);
    for (qsizetype i = 0; i < entries.names.size(); ++i) {
        const QString line = entries.names[i] + QLatin1Char('=') + entries.paths[i];
        // A target outside the root would carry a file of the author's onto the disc.
        // Both as the player reads the menu file and as the list reads the line: a name may hold "=".
        // What the scan has just found is inside (it leaves out links that lead out): its text is enough.
        const QString written = menu::resolveEntryPath(RootFolder, entries.paths[i]);
        const bool scanned = seenAt.contains(written);
        if (scanned ? menu::leavesRoot(MenuValueTarget(entries.paths[i])) || menu::leavesRoot(EntryTarget(line))
                    : guard.leaves(MenuValueTarget(entries.paths[i])) || guard.leaves(EntryTarget(line))) {
            refused.append(line);
            continue;
        }
        // Looked up as the player looks it up: case ignored, the text after a first "=".
        auto at = seenAt.constFind(written);
        QString target = written;
        if (at == seenAt.cend()) {
            target = platform::fs::resolve(written);
            at = seenAt.constFind(target);
        }
        if (entries.paths[i].trimmed().isEmpty() || (at == seenAt.cend() && !platform::fs::exists(target))) {
            gone.append(line);
            continue;
        }
        if (at != seenAt.cend())
            named[std::size_t(*at)] = true;
        else
            namedElsewhere.insert(target);
        lines.append(line);
    }
    // What the author left out stays out while it is there; what went, or came back into the menu,
    // is forgotten.
    const QString leftOutSection = QLatin1String(kKavimakerSection);
    for (const QString& key : ini.keys(leftOutSection)) {
        if (!key.startsWith(QLatin1String(kLeftOutKey)))
            continue;
        const QString text = ini.readString(leftOutSection, key, QString()).trimmed();
        if (text.isEmpty() || menu::leavesRoot(text) || LeftOut.contains(text, Qt::CaseInsensitive))
            continue;
        const QString written = menu::resolveEntryPath(RootFolder, text);
        auto at = seenAt.constFind(written);
        if (at == seenAt.cend())
            at = seenAt.constFind(platform::fs::resolve(written));
        if (at == seenAt.cend() || named[std::size_t(*at)])
            continue;
        named[std::size_t(*at)] = true;
        LeftOut.append(text);
    }
    LeftOutChanged();
    QString folder, relative;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (!named[std::size_t(i)] && !namedElsewhere.contains(found[i]))
            lines.append(MenuEntryOf(found[i], folder, relative));
    // The menu's keys are compared without case: of two names that differ only in it, the player shows
    // one. Both stay in the list, named, for the author to rename.
    for (const QString& line : lines) {
        const QString folded = entryName(line).trimmed().toCaseFolded();
        const auto first = names.constFind(folded);
        if (first != names.cend())
            twins.append(*first + QStringLiteral("  ·  ") + line);
        else
            names.insert(folded, line);
    }
    ListBox3->clear();
    ListBox3->addItems(lines);
    if (!gone.isEmpty())
        services_.messages->information(
            Kavimaker::tr("Diese Einträge des Menüs fehlen in der Liste, weil ihr Ziel nicht mehr da ist:\r") +
            gone.join(QLatin1Char('\r')));
    if (!twins.isEmpty())
        services_.messages->warning(
            Kavimaker::tr("Diese Einträge des Menüs heißen ohne Rücksicht auf Groß- und Kleinschreibung gleich; "
                           "Kavilo zeigt nur einen davon. Einen umbenennen:\r") +
            twins.join(QLatin1Char('\r')));
    refused += ApplyMenuAppearance(ini);
    if (!refused.isEmpty()) {
        for (QString& r : refused)
            r = menu::shortPath(r);
        services_.messages->error(
            Kavimaker::tr("Diese Pfade des Menüs führen aus dem Root-Verzeichnis hinaus. Sie werden nicht "
                           "übernommen, und nichts von dort kommt auf den Datenträger:\r") +
            refused.join(QLatin1Char('\r')));
    }
    return true;
}

void TMainForm::ListBox3Click() {
    const int i = ListBox3->itemIndex();
    if (i < 0)
        return;
    Edit3->setText(entryName(ListBox3->text(i)));
    if (FormView)
        FormView->ShowPicture(ListBox3);
}

void TMainForm::moveEntry(int from, int to) {
    ListBox3->moveItem(from, to);
    ListBox3->setItemIndex(to);
}

void TMainForm::Button10Click() {
    const int i = ListBox3->itemIndex();
    if (i < 0)
        return;
    Edit3->setText(entryName(ListBox3->text(i)));
    if (i > 0)
        moveEntry(i, i - 1);
}

void TMainForm::Button11Click() {
    const int i = ListBox3->itemIndex();
    if (i < 0)
        return;
    Edit3->setText(entryName(ListBox3->text(i)));
    if (i < ListBox3->count() - 1)
        moveEntry(i, i + 1);
}

void TMainForm::Button12Click() {
    const int i = ListBox3->itemIndex();
    if (Edit3->text().isEmpty() || i < 0)
        return;
    const QString line = ListBox3->text(i);
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    ListBox3->setText(i, Edit3->text() + (eq < 0 ? QString() : line.mid(eq)));
}

void TMainForm::Button1Click() {
    const int i = ListBox3->itemIndex();
    if (i < 0)
        return;
    const QString target = EntryTarget(ListBox3->takeItem(i));
    // Nothing stays selected: the next "Entfernen" needs a new choice.
    ListBox3->setItemIndex(-1);
    // A video the scan found is left out, so that the next scan does not bring it back; a document the
    // author added by hand is simply gone.
    if (!target.isEmpty() && !LeftOut.contains(target, Qt::CaseInsensitive) &&
        ListBox1->items().contains(platform::fs::resolve(menu::resolveEntryPath(RootFolder, target)))) {
        LeftOut.append(target);
        LeftOutChanged();
        MenuChanged();
    }
}

void TMainForm::LeftOutChanged() {
    if (ButtonLeftOut) {
        ButtonLeftOut->setText(LeftOut.isEmpty() ? Kavimaker::tr("Ausgelassen")
                                                 : Kavimaker::tr("Ausgelassen (%1)...").arg(LeftOut.size()));
        ButtonLeftOut->setEnabled(!LeftOut.isEmpty());
    }
    if (ListLeftOut) {
        ListLeftOut->clear();
        ListLeftOut->addItems(LeftOut);
    }
    if (ButtonTakeBack)
        ButtonTakeBack->setEnabled(!LeftOut.isEmpty());
}

void TMainForm::ButtonLeftOutClick() {
    if (!FormLeftOut) {
        FormLeftOut = new QDialog(this);
        FormLeftOut->setWindowTitle(Kavimaker::tr("Ausgelassen"));
        auto* layout = new QVBoxLayout(FormLeftOut);
        auto* text = new QLabel(Kavimaker::tr("Diese Videos hat das Menü nicht; ein neues Öffnen des Root-Verzeichnisses "
                                               "fügt sie nicht wieder an."),
                                FormLeftOut);
        text->setWordWrap(true);
        layout->addWidget(text);
        ListLeftOut = new QListWidget(FormLeftOut);
        ListLeftOut->setMinimumSize(420, 180);
        layout->addWidget(ListLeftOut);
        auto* buttons = new QHBoxLayout;
        ButtonTakeBack = new QPushButton(Kavimaker::tr("Zurückholen"), FormLeftOut);
        auto* close = new QPushButton(Kavimaker::tr("Schließen"), FormLeftOut);
        buttons->addStretch();
        buttons->addWidget(ButtonTakeBack);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        connect(ButtonTakeBack, &QPushButton::clicked, this, [this] { ButtonTakeBackClick(); });
        connect(ListLeftOut, &QListWidget::itemDoubleClicked, this, [this] { ButtonTakeBackClick(); });
        connect(close, &QPushButton::clicked, FormLeftOut, &QDialog::accept);
    }
    LeftOutChanged();
    if (ListLeftOut->count() > 0)
        ListLeftOut->setCurrentRow(0);
    FormLeftOut->show();
    FormLeftOut->raise();
    FormLeftOut->activateWindow();
}

void TMainForm::ButtonTakeBackClick() {
    const int row = ListLeftOut ? ListLeftOut->currentRow() : -1;
    if (row < 0 || row >= LeftOut.size())
        return;
    const QString target = LeftOut.takeAt(row);
    ListBox3->addItem(MenuEntryOf(platform::fs::resolve(menu::resolveEntryPath(RootFolder, target))));
    LeftOutChanged();
    if (ListLeftOut->count() > 0)
        ListLeftOut->setCurrentRow(std::min(row, ListLeftOut->count() - 1));
    MenuChanged();
}

void TMainForm::ListBox3MouseDown(QPoint pos) {
    DragIndex = ListBox3->rowAt(pos);
}

void TMainForm::ListBox3MouseUp(QPoint pos) {
    const int j = ListBox3->rowAt(pos);
    if (DragIndex < 0 || j < 0)
        return;
    moveEntry(DragIndex, j);
    ListBox3Click();
}

void TMainForm::ButtonVideoTypesClick() {
    if (!FormVideoTypes) {
        FormVideoTypes = new QDialog(this);
        FormVideoTypes->setWindowTitle(Kavimaker::tr("Videotypen"));
        auto* layout = new QGridLayout(FormVideoTypes);
        layout->addWidget(new QLabel(Kavimaker::tr("Dateitypen, die die Suche als Videos findet, durch Kommas getrennt.\n"
                                                    "Die Liste gilt ab der nächsten Suche."),
                                     FormVideoTypes),
                          0, 0, 1, 4);
        EditVideoTypes = new QLineEdit(FormVideoTypes);
        EditVideoTypes->setMinimumWidth(560);
        layout->addWidget(EditVideoTypes, 1, 0, 1, 4);
        ButtonVideoTypesDefault = new QPushButton(Kavimaker::tr("Standard"), FormVideoTypes);
        ButtonVideoTypesOk = new QPushButton(QStringLiteral("OK"), FormVideoTypes);
        auto* cancel = new QPushButton(Kavimaker::tr("Abbrechen"), FormVideoTypes);
        ButtonVideoTypesOk->setDefault(true);
        layout->addWidget(ButtonVideoTypesDefault, 2, 0);
        layout->setColumnStretch(1, 1);
        layout->addWidget(ButtonVideoTypesOk, 2, 2);
        layout->addWidget(cancel, 2, 3);
        connect(ButtonVideoTypesDefault, &QPushButton::clicked, this,
                [this] {
                    EditVideoTypes->setText(BuiltInVideoExtensions);
                    EditVideoTypes->setCursorPosition(0);
                });
        // An empty list would find nothing at all.
        connect(EditVideoTypes, &QLineEdit::textChanged, this,
                [this](const QString& text) { ButtonVideoTypesOk->setEnabled(!text.trimmed().isEmpty()); });
        connect(ButtonVideoTypesOk, &QPushButton::clicked, FormVideoTypes, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, FormVideoTypes, &QDialog::reject);
        connect(FormVideoTypes, &QDialog::accepted, this, [this] { VideoExtensions = EditVideoTypes->text().trimmed(); });
    }
    EditVideoTypes->setText(VideoExtensions);
    EditVideoTypes->setCursorPosition(0);
    FormVideoTypes->open();
}

} // namespace kavimaker
