// The build page: writing the menu configuration file and the autorun file, copying the player and
// its companions into the disc root, the size class of the medium, and the test of the disc root.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/AppearanceKeys.h"

#include "platform/Cp1252.h"
#include "configurator/KonfigUtils.h"
#include "configurator/View.h"

#include "platform/Colors.h"
#include "common/DiscPath.h"
#include "common/MenuRules.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/RootDir.h"
#include "platform/IniFile.h"
#include "common/MenuFile.h"

#include <QTimer>
#include <QSet>

#include <algorithm>
#include <functional>

namespace kavimaker {

namespace {

const QString kLinuxFolder = QStringLiteral("Linux/");
const QString kLinuxPlayer = QStringLiteral("Linux/kavilo");

// Characters a file name on a CD, DVD or FAT stick cannot carry ("\" separates the folders of a target).
const QString kBadFileNameChars = QStringLiteral("/:*?\"<>|");

// Whether the disc-form target names a file whose name holds a "\" on this system: the disc would read
// that "\" as a folder separator and find another file or none, even where a file of that path exists.
// Each "\" is a separator only where what comes before it is a folder, so the search stays small; past
// its budget the answer is yes, which refuses rather than writes an entry the player cannot find.
//
// Any such file, or a folder on the way to it, is first named with a "\" in one of the folders the
// target passes through as written: where none of them holds such a name (`plain` keeps the answer per
// folder for the whole check), there is nothing to search.
bool namesABackslashFile(const QString& root, const QString& target, QHash<QString, bool>& plain) {
    // Targets of one folder pass through the same folders: a way found plain once is plain for all.
    const qsizetype last = target.lastIndexOf(QLatin1Char('\\'));
    if (last < 0)
        return false;
    const QString way = QStringLiteral("\\") + target.left(last);   // a key no folder path has
    if (plain.value(way))
        return false;
    const QStringList parts = target.split(QLatin1Char('\\'));
    // The folders the target passes through as written: the root, then each part but the last.
    QString folder = root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
    bool plainWay = true;
    for (qsizetype i = 0; i < parts.size() && plainWay; ++i) {
        auto known = plain.constFind(folder);
        if (known == plain.cend()) {
            // A folder that is not there as written is left to the search below.
            const std::optional<bool> has = platform::fs::folderHasNameWith(folder, '\\');
            known = plain.insert(folder, has.has_value() && !*has);
        }
        plainWay = *known;
        if (i + 1 < parts.size())
            folder += QLatin1Char('/') + parts[i];
    }
    if (plainWay) {
        plain.insert(way, true);
        return false;
    }
    int budget = 4096;
    const std::function<bool(const QString&, qsizetype, bool)> walk = [&](const QString& path, qsizetype next,
                                                                          bool literal) {
        if (--budget < 0)
            return true;
        if (next == parts.size())
            return literal && platform::fs::exists(path);
        if (walk(path + QLatin1Char('\\') + parts[next], next + 1, true))
            return true;
        return platform::fs::folderExists(path) && walk(path + QLatin1Char('/') + parts[next], next + 1, literal);
    };
    return walk(root + parts[0], 1, false);
}

} // namespace

QString MediumClass(qint64 bytes, bool* overloaded) {
    const double mb = double(bytes) / 1048576.0;
    *overloaded = false;
    struct Limit {
        qint64 bytes;
        const char* text;
    };
    static const Limit cds[] = {{681574400, "CD 650 MB"}, {734003200, "CD 700 MB"}, {838860800, "CD 800 MB"},
                                {912261120, "CD 870 MB"}, {943718400, "CD 900 MB"}};
    for (const Limit& l : cds) {
        if (bytes <= l.bytes)
            return QString::fromLatin1(l.text);
    }
    constexpr qint64 dvd = 4697620480LL;
    if (bytes <= dvd)
        return Kavimaker::tr("DVD 4,7 GB: ") + TMainForm::FormatMegabytes((4480.0 - mb) * 1048576.0) +
               Kavimaker::tr(" MB frei");
    *overloaded = true;
    return Kavimaker::tr("DVD 4,7 GB: ") + TMainForm::FormatMegabytes(double(bytes - dvd)) + Kavimaker::tr(" MB überladen");
}

QList<TMainForm::UnfitEntry> TMainForm::CheckMenuEntries(QStringList* misread, QStringList* twins) const {
    const QString root = IncludeBackslash(Edit2->text());
    QHash<QString, bool> plainFolders;   // folders known to hold no name with a "\"
    QHash<QString, QString> names;       // folded name -> its line
    QList<UnfitEntry> unfit;
    const auto why = [&](const QString& line, const QString& name, const QString& target) -> QString {
        if (name.trimmed().isEmpty())
            return Kavimaker::tr("Der Name ist leer.");
        for (const QChar c : line) {
            if (c.unicode() < 0x20)
                return Kavimaker::tr("Er enthält ein Steuerzeichen.");
        }
        const QString badName = Kavimaker::tr("Das Ziel enthält ein Zeichen, das ein Dateiname auf CD oder DVD nicht "
                                               "tragen kann: \\ / : * ? \" < > |");
        for (const QChar c : target) {
            if (kBadFileNameChars.contains(c))
                return badName;
        }
        if (namesABackslashFile(root, target, plainFolders))
            return badName;
        // By its text: the list holds what the scan found in the root, what the author added, and what a
        // reopened menu named inside it (links were followed there).
        if (menu::leavesRoot(target))
            return Kavimaker::tr("Das Ziel liegt außerhalb des Root-Verzeichnisses; ein Menü nennt nur "
                                  "Dateien auf dem Datenträger.");
        return QString();
    };
    for (int i = 0; i < ListBox3->count(); ++i) {
        const QString line = ListBox3->text(i);
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        const QString target = EntryTarget(line);
        if (const QString reason = why(line, name, target); !reason.isEmpty()) {
            unfit.append({i, line, reason});
            continue;
        }
        // The menu's keys are compared without case: a later entry of a name takes the place of the first.
        const auto twin = names.constFind(name.trimmed().toCaseFolded());
        if (twin != names.cend() && twins)
            twins->append(*twin + QStringLiteral("  ·  ") + line);
        else if (twin == names.cend())
            names.insert(name.trimmed().toCaseFolded(), line);
        // The player would take such a name for another name and target, or for no entry at all.
        if (misread && !PlayerReadsEntry(name, target))
            misread->append(line);
    }
    return unfit;
}

bool TMainForm::ExtraPathRefused() {
    if (!chkExtraPath->isChecked() || Edit4->text().isEmpty() || !PathLeavesRoot(RootFolder, Edit4->text()))
        return false;
    services_.messages->error(Kavimaker::tr("Der Bilder-Ordner \"%1\" liegt außerhalb des Root-Verzeichnisses. "
                                             "Einen Ordner im Root-Verzeichnis wählen.")
                                  .arg(menu::shortPath(Edit4->text())));
    return true;
}

bool TMainForm::PlayerReadsEntry(const QString& name, const QString& target) {
    // The reader takes blanks around a value away, so a target that starts or ends with one (a file
    // " Intro.avi") would be looked for without them.
    const QString t = name.trimmed();
    return !name.contains(QLatin1Char('=')) && !t.startsWith(QLatin1Char('[')) && !t.startsWith(QLatin1Char(';')) &&
           target == target.trimmed();
}

QString TMainForm::ThumbnailSizeText() const {
    bool number = false;
    const int typed = ComboBox1->currentText().trimmed().toInt(&number);
    if (number && typed >= 16 && typed <= 1600)
        return QString::number(typed);
    if (ComboBox1->currentIndex() >= 0)
        return ComboBox1->itemText(ComboBox1->currentIndex());
    return QStringLiteral("200");
}

bool TMainForm::audioChosen() const {
    return chkAudioPlay->isChecked() && !Edit5->text().isEmpty();
}

void TMainForm::WriteMenuFile(platform::IniFile& ini, bool media) const {
    // Names in any language: the menu becomes UTF-8 only when one of its texts needs it, so a menu of
    // Windows-1252 texts keeps its bytes.
    ini.allowUtf8();
    const auto text = [&ini](const QString& section, const QString& key, const QString& value) {
        ini.writeString(section, key, value);
    };
    const auto isMedia = [](const appearance::Key& k) { return k.section == std::string_view(menu::Media::Section); };
    if (media)
        appearance::write(*this, ini, appearance::File::Menu, text, isMedia);
    for (int i = 0; i < ListBox3->count(); ++i) {
        const QString line = ListBox3->text(i);
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        const QString target = EntryTarget(line);
        if (PlayerReadsEntry(name, target))
            ini.writeString(menu::Videos::Section, name, target);
    }
    appearance::write(*this, ini, appearance::File::Menu, text, [&](const appearance::Key& k) { return !isMedia(k); });
    for (qsizetype i = 0; i < LeftOut.size(); ++i)
        ini.writeString(QLatin1String(kKavimakerSection), QLatin1String(kLeftOutKey) + QString::number(i + 1), LeftOut[i]);
}

bool TMainForm::Button9Click() {
    if (TreeScanner1.SearchInProgress()) {
        AfterScan(QStringLiteral("Button9"), [this] { Button9Click(); });
        return false;
    }
    // A build of a large disc frees tens of megabytes at its end: they go back to the system then.
    const struct Release {
        ~Release() { platform::releaseFreeMemory(); }
    } release;
    setLabel(Label4, Kavimaker::tr("Nicht getestet"));
    const QString source = ConfiguratorFolder();
    if (!platform::fs::fileExists(source + menu::PlayerFileName)) {
        services_.messages->error(
            Kavimaker::tr("Kavilo.EXE im Programm Pfad nicht gefunden.\rKeine weitere Programm Ausführung möglich."));
        return false;
    }
    const QString root = IncludeBackslash(Edit2->text());
    if (!platform::fs::folderExists(root)) {
        services_.messages->error(Kavimaker::tr("Das Root-Verzeichnis \"%1\" existiert nicht.").arg(root));
        return false;
    }
    if (ExtraPathRefused())
        return false;
    // Everything the menu file will hold is checked and composed before the disc root is touched.
    // An entry no disc can carry stays off the menu, named with its reason; the rest is built.
    QStringList misread;
    const QList<UnfitEntry> unfit = CheckMenuEntries(&misread, nullptr);
    if (!unfit.isEmpty()) {
        QStringList named;
        for (qsizetype i = unfit.size() - 1; i >= 0; --i)
            ListBox3->takeItem(unfit[i].row);
        for (const UnfitEntry& u : unfit)
            named.append(QStringLiteral("\"%1\": %2").arg(VisibleControls(u.line, false), u.why));
        services_.messages->warning(Kavimaker::tr("Diese Einträge kommen nicht ins Menü; alle anderen werden erstellt:\r") +
                                    named.join(QLatin1Char('\r')));
    }
    // The menu holds a name once: where two entries of the list are named alike, the later one is named
    // after its folder, so both stay on the disc.
    QStringList renamed;
    const QStringList distinct = DistinctMenuNames(ListBox3->items(), &renamed);
    if (distinct.size() != ListBox3->count() || !renamed.isEmpty()) {
        const int selected = ListBox3->itemIndex();
        ListBox3->clear();
        ListBox3->addItems(distinct);
        ListBox3->setItemIndex(std::min(selected, int(distinct.size()) - 1));
    }
    if (!renamed.isEmpty())
        services_.messages->warning(
            Kavimaker::tr("Diese Menüeinträge hießen ohne Rücksicht auf Groß- und Kleinschreibung wie ein früherer. "
                           "Damit das Menü beide hält, heißen sie jetzt:\r") +
            renamed.join(QLatin1Char('\r')));
    if (!misread.isEmpty())
        services_.messages->warning(
            Kavimaker::tr("Diese Menüeinträge werden nicht gespeichert, weil Kavilo ihren Namen falsch lesen würde "
                           "(ein Name darf kein \"=\" enthalten und nicht mit \"[\" oder \";\" beginnen, "
                           "ein Ziel nicht mit einem Leerzeichen beginnen oder enden):\r") +
            misread.join(QLatin1Char('\r')));
    // Every file the build touches in the root goes through this one handle: nothing it writes or removes
    // can lie outside through a link.
    const platform::RootDir rootDir(root);
    if (!rootDir.valid()) {
        services_.messages->error(Kavimaker::tr("Das Root-Verzeichnis \"%1\" lässt sich nicht öffnen.").arg(root));
        return false;
    }
    // Where a killed run was writing: the root, the folders of the entries and the picture folder
    // (pictures, info texts, frames), and the Linux player's folders.
    QSet<QString> touched{QString()};
    for (int i = 0; i < ListBox3->count(); ++i)
        touched.insert(menu::folderPart(menu::toNative(EntryTarget(ListBox3->text(i)))));
    if (chkExtraPath->isChecked() && !Edit4->text().isEmpty())
        touched.insert(menu::toNative(Edit4->text()));
    for (const QString& folder : touched)
        RemoveLeftoverTemporaries(rootDir, folder);
    for (const QString& file : rootDir.filesBelow(kLinuxFolder))
        if (IsLeftoverTemporary(menu::fileNamePart(file)))
            rootDir.remove(kLinuxFolder + file);
    const bool audio = audioChosen();
    const bool audioLibrary = platform::fs::fileExists(source + menu::AudioLibraryFileName);
    platform::IniFile composed = platform::IniFile::fromBytes({});
    try {
        WriteMenuFile(composed, mediaWritten());
    } catch (const platform::EncodingError& e) {
        services_.messages->error(e.message());
        return false;
    }

    // The old menu file stays until the new one replaces it whole. Each file the disc needs must end up
    // whole in the root, as ours; a failed copy leaves nothing behind and stops the build with its name.
    const auto deliver = [&](const QString& name) {
        const QString problem = DeliverFile(rootDir, source + name, DeliveredName(rootDir, name));
        if (!problem.isEmpty())
            services_.messages->error(problem);
        return problem.isEmpty();
    };
    if (!deliver(menu::PlayerFileName) || !deliver(menu::IconFileName))
        return false;
    if (platform::fs::fileExists(source + menu::WindowsLicenceFileName) && !deliver(menu::WindowsLicenceFileName))
        return false;
    const QString linuxSource = source + kLinuxFolder;
    const bool linuxPlayer = chkLinuxPlayer->isChecked();
    if (!linuxPlayer) {
        RemoveLinuxPlayer(rootDir, linuxSource);
    } else if (platform::fs::folderExists(linuxSource)) {
        const QString problem = DeliverLinuxPlayer(rootDir, linuxSource);
        platform::fs::clearCache();
        if (!problem.isEmpty()) {
            services_.messages->error(problem);
            return false;
        }
    } else {
        services_.messages->warning(Kavimaker::tr("Der Ordner \"%1\" fehlt: die CD startet unter Linux nicht.")
                                        .arg(linuxSource));
    }
    if (audio) {
        if (!audioLibrary) {
            services_.messages->error(
                Kavimaker::tr("Sonvek.dll im Programm Pfad nicht gefunden.\rEs ist kein Autoplay möglich."));
        } else {
            if (!deliver(menu::AudioLibraryFileName))
                return false;
            if (rootDir.kindOf(DeliveredName(rootDir, menu::fileNamePart(Edit5->text()))) ==
                platform::RootDir::Kind::Missing) {
                if (platform::fs::fileExists(Edit5->text())) {
                    const QString problem = DeliverFile(rootDir, Edit5->text(), menu::fileNamePart(Edit5->text()));
                    if (!problem.isEmpty()) {
                        services_.messages->error(problem);
                        return false;
                    }
                } else {
                    services_.messages->warning(QStringLiteral("Audio: ") + Edit5->text() +
                                                Kavimaker::tr(" nicht gefunden."));
                }
            }
        }
    } else {
        const QString library = DeliveredName(rootDir, menu::AudioLibraryFileName);
        if (rootDir.kindOf(library) == platform::RootDir::Kind::File)
            rootDir.remove(library);
    }
    platform::fs::clearCache();

    // The autorun file first: when it cannot be written, the old menu file is still the one there.
    try {
        UpdateAutorunFile(rootDir);
        if (linuxPlayer && !WriteLinuxAutorun(rootDir))
            services_.messages->warning(Kavimaker::tr("Die Datei \"%1autorun.sh\" ist nicht von Kavimaker und bleibt, wie "
                                                       "sie ist: die CD startet unter Linux mit ihr.")
                                            .arg(root));
        WriteReadMe(rootDir, chkWebPage->isChecked(), linuxPlayer);
    } catch (const platform::Error& e) {
        services_.messages->error(e.message());
        return false;
    }
    // The composed bytes go to the disc as they are, replacing the old file whole.
    const QString menuName = DeliveredName(rootDir, menu::MenuFileName);
    QString why;
    if (!rootDir.writeFile(menuName, composed.toBytes(), &why)) {
        services_.messages->error(
            Kavimaker::tr("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(root + menuName, why));
        return false;
    }
    platform::fs::clearCache();

    // The skin picture: earlier ones go, the chosen one comes. Only a picture the player would take as
    // its skin is ours to remove, never the chosen one itself nor a file a menu entry leads to.
    const QString skin = PanelSkinName->caption();
    const QString chosen = skin.isEmpty() ? QString() : platform::fs::resolve(skin);
    QStringList targets;
    bool targetsKnown = false;   // looked up only when there is an earlier skin to remove
    QStringList rootNames;
    rootDir.list(QString(), &rootNames);
    for (const QString& name : rootNames) {
        const QString path = root + name;
        if (!IsSkinPictureName(name) || rootDir.kindOf(name) == platform::RootDir::Kind::Folder || SameFile(path, chosen))
            continue;
        if (!targetsKnown) {
            for (int i = 0; i < ListBox3->count(); ++i)
                targets.append(platform::fs::resolve(root + menu::toNative(EntryTarget(ListBox3->text(i)))));
            targetsKnown = true;
        }
        if (std::any_of(targets.cbegin(), targets.cend(), [&](const QString& t) { return SameFile(path, t); }))
            continue;
        rootDir.remove(name);
    }
    if (!chosen.isEmpty() && platform::fs::fileExists(chosen)) {
        const QString target = root + QStringLiteral("aSkin") + menu::extensionPart(chosen);
        const QString problem = DeliverFile(rootDir, chosen, DeliveredName(rootDir, target.mid(root.size())));
        if (!problem.isEmpty()) {
            services_.messages->error(problem);
            return false;
        }
    }

    // The web page last: it is made from the menu file and the pictures now on the disc.
    try {
        if (!chkWebPage->isChecked())
            RemoveWebPage(root);
        else if (!WriteWebPage(root))
            services_.messages->warning(Kavimaker::tr("Die Datei \"%1index.html\" ist nicht von Kavimaker und bleibt, wie "
                                                       "sie ist: Browser zeigen sie statt des Menüs.")
                                            .arg(root));
    } catch (const platform::Error& e) {
        services_.messages->error(e.message());
        return false;
    }
    platform::fs::clearCache();

    TreeScanner1.Recursive = true;
    TreeScanner1.InitialDirectory = root;
    TreeScanner1.Tag = int(ScanJob::RootSize);
    TreeScanner1.setFileMask(QStringLiteral("*.*"));
    {
        TreeScanner1.SizesOnly = true;
        const struct Back {
            TTreeScanner& scanner;
            ~Back() { scanner.SizesOnly = false; }
        } back{TreeScanner1};
        RunScan();
    }
    TotalBytes = TreeScanner1.TotalSize();
    setLabel(Label6, Kavimaker::tr("Root Inhalt: ") + FormatMegabytes(double(TotalBytes)) + QStringLiteral(" MB"));
    bool overloaded = false;
    const QString medium = MediumClass(TotalBytes, &overloaded);
    QPalette pal = Label10->palette();
    pal.setColor(QPalette::WindowText, platform::toQColor(overloaded ? platform::clRed : platform::clBlack));
    Label10->setPalette(pal);
    mediumText_ = medium;
    const qsizetype entries = composed.keys(menu::Videos::Section).size();
    setLabel(Label10, medium + Kavimaker::tr("  ·  Erstellt: %1 %2")
                                   .arg(entries)
                                   .arg(entries == 1 ? Kavimaker::tr("Eintrag") : Kavimaker::tr("Einträge")));
    builtNote_ = true;
    MarkWritten();
    if (overloaded)
        setLabel(Label4, Kavimaker::tr("DVD überladen"));
    builtEntries_ = int(entries);
    if (!quietBuild_)
        ShowDone(Done::Built);
    return true;
}

bool TMainForm::mediaWritten() const {
    // Without the audio library on hand the build leaves the audio keys of the menu as they are.
    const bool audio = audioChosen();
    return !audio || platform::fs::fileExists(ConfiguratorFolder() + menu::AudioLibraryFileName);
}

bool TMainForm::MenuFileUpToDate() const {
    QByteArray bytes;
    const platform::RootDir root(IncludeBackslash(Edit2->text()));
    if (!ReadMenuFile(root, &bytes, nullptr))
        return false;
    const platform::IniFile disc = platform::IniFile::fromBytes(bytes);
    platform::IniFile composed = platform::IniFile::fromBytes({});
    try {
        WriteMenuFile(composed, mediaWritten());
    } catch (const platform::EncodingError&) {
        return false;
    }
    // Keys the player adds (the browser's size) do not count; the entries count with their order.
    const QStringList entries = composed.keys(menu::Videos::Section);
    if (disc.keys(menu::Videos::Section) != entries)
        return false;
    for (const QString& section : composed.sections()) {
        for (const QString& key : composed.keys(section)) {
            if (disc.readString(section, key, QStringLiteral("\x01")) != composed.readString(section, key, QString()))
                return false;
        }
    }
    return true;
}

void TMainForm::MenuChanged() {
    if (!restoringEdit_ && !editPending_) {
        editPending_ = true;
        updateEditActions();
        QTimer::singleShot(0, this, [this] { CommitEdit(); });
    }
    if (!builtNote_)
        return;
    builtNote_ = false;
    setLabel(Label10, mediumText_);
}

void TMainForm::Button13Click() {
    const QString root = IncludeBackslash(Edit2->text());
    if (ListBox2->count() == 0) {
        services_.messages->error(Kavimaker::tr("Kein Menüeintrag vorhanden."));
        return;
    }
    // The player shows the menu file as it is on the disc, not the window.
    if (!MenuFileUpToDate()) {
        const bool none = !platform::fs::fileExists(root + menu::MenuFileName);
        const QString why = none ? Kavimaker::tr("Im Root-Verzeichnis gibt es noch kein Menü.")
                                 : Kavimaker::tr("Die Liste oder das Aussehen wurde seit dem letzten \"Erstellen\" "
                                                  "geändert: Kavilo würde das alte Menü zeigen.");
        switch (services_.messages->question(why + Kavimaker::tr("\rErst erstellen?"), true)) {
        case platform::Messages::Answer::Yes:
            if (!Button9Click())
                return;
            break;
        case platform::Messages::Answer::No:
            break;
        case platform::Messages::Answer::Cancel:
            return;
        }
    }
    if (FormView)
        FormView->close();
    platform::fs::clearCache();
    // On Linux the root's Linux player is the one a viewer gets.
    const QString player = platform::fs::fileExists(root + kLinuxPlayer) ? root + kLinuxPlayer : root + menu::PlayerFileName;
    if (!platform::fs::fileExists(player)) {
        services_.messages->error(Kavimaker::tr(
            "Kavilo.exe befindet sich nicht im angegebenem Pfad\rEs muß erst der Button 'Erstellen' gedrückt werden.\r"
            "Oder es wurde kein gültiger Pfad unter CD Autorun Dateien eingegeben."));
        return;
    }
    services_.shell->launchFile(platform::fs::resolve(player), QStringLiteral(" -k"), QString(), 5);
    bool ok = true;
    if (!platform::fs::fileExists(root + menu::AutorunFileName)) {
        services_.messages->warning(Kavimaker::tr("Datei AUTORUN.INF fehlt.\rDie CD wird nicht automatisch starten.\r"
                                                   "Kavilo wird nicht automatisch von der CD gestartet"));
        ok = false;
    }
    if (!platform::fs::fileExists(root + QStringLiteral("Kavilo.ICO"))) {
        services_.messages->information(
            Kavimaker::tr("Die Datei Kavilo.ICO fehlt.\rEs wird ein Standart Icon als Symbol angezeigt."));
        ok = false;
    }
    const bool allPictures = ListBox2->text(0) == TMainForm::AllPicturesLine;
    if (ok && allPictures)
        setLabel(Label4, Kavimaker::tr("AutoRun OK"));
    else if (!allPictures)
        setLabel(Label4, Kavimaker::tr("Bilder fehlen"));
    else
        setLabel(Label4, Kavimaker::tr("Fehler"));
}

} // namespace kavimaker
