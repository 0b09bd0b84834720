// Before burning: what would break or be lost on the disc, and the ISO image of the root.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"

#include "common/DiscPath.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/IsoImage.h"
#include "platform/RootDir.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kavimaker {

namespace {

using Finding = TMainForm::Finding;

// Names Windows refuses whatever their extension.
bool reservedOnWindows(const QString& name) {
    // Only the part before the first dot counts, without spaces around it: "nul.txt" and "con
    // .mp4" are refused. The pattern covers the whole part, so "console.txt" and "com10.txt" pass.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]|CONIN\\$|CONOUT\\$)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

// Returns the offending characters for the message, or an empty string if there are none: "a<b>c<"
// gives "<>". Control characters are made visible with a caret, so a tab (0x09 + 0x40) reads "^I".
QString refusedCharacters(const QString& name) {
    QString found;
    for (const QChar c : name) {
        if ((c.unicode() < 0x20 || QStringLiteral("<>:\"|?*\\").contains(c)) && !found.contains(c))
            found += c.unicode() < 0x20 ? QStringLiteral("^%1").arg(QChar(c.unicode() + 0x40)) : QString(c);
    }
    return found;
}

// Every name below the folder `below` of the root, as Windows will read the disc: Joliet's limit, names
// equal without case, names and paths Windows refuses. Links are not followed (the image holds them as
// links), nor is any folder reached through one.
void checkNames(const platform::RootDir& root, const QString& below, const QString& relative, QList<Finding>* out,
                qint64* bytes) {
    // Belongs to one folder, since equal names clash only side by side. The key is the folded name
    // and the value the spelling met first, so for "Film.mp4" and "FILM.mp4" the later one is
    // reported and the earlier one named.
    QHash<QString, QString> seen;
    QList<platform::RootDir::Entry> entries;
    root.list(below, &entries);
    for (const platform::RootDir::Entry& e : entries) {
        // Two spellings of the same place are carried along: below with slashes for reading
        // through the root's handle, relative with backslashes for the messages.
        const QString path = relative + e.name;
        const QString folded = e.name.toCaseFolded();
        if (seen.contains(folded))
            out->append({Finding::Error, path,
                         Kavimaker::tr("heißt ohne Rücksicht auf Groß- und Kleinschreibung wie \"%1\": Windows zeigt "
                                        "nur eine der beiden. Eine umbenennen.")
                             .arg(seen.value(folded))});
        else
            seen.insert(folded, e.name);
        const QString refused = refusedCharacters(e.name);
        // Several reasons may apply to one name, but it gets one finding. The text names
        // characters first, then the device name, and otherwise the ending.
        if (reservedOnWindows(e.name) || !refused.isEmpty() || e.name.endsWith(QLatin1Char('.')) ||
            e.name.endsWith(QLatin1Char(' ')))
            out->append({Finding::Error, path,
                         Kavimaker::tr("Windows lässt diesen Namen nicht zu (%1). Umbenennen.")
                             .arg(!refused.isEmpty() ? Kavimaker::tr("Zeichen %1").arg(refused)
                                  : reservedOnWindows(e.name) ? Kavimaker::tr("Gerätename")
                                                              : Kavimaker::tr("Punkt oder Leerzeichen am Ende"))});
        // "D:\" + the path + the closing NUL within Windows' 260.
        if (3 + path.size() + 1 > 260)
            out->append({Finding::Warning, path,
                         Kavimaker::tr("Der Pfad ist länger als die 260 Zeichen, die Windows-Programme öffnen. Flacher "
                                        "ablegen oder kürzer benennen.")});
        // Only real folders are entered, which also rules out going in circles through links.
        // Everything else adds its size to the sum that runs through all levels.
        if (e.kind == platform::RootDir::Kind::Folder)
            checkNames(root, below + e.name + QLatin1Char('/'), path + QLatin1Char('\\'), out, bytes);
        else
            *bytes += e.size;
    }
}

} // namespace

// Used both for the name check in CheckDisc and for writing in WriteIso. The two have to share one
// request, or the check would judge other names than the image gets.
platform::IsoRequest TMainForm::IsoRequestOf(const QString& root) {
    platform::IsoRequest request;
    request.folder = QFileInfo(root).absoluteFilePath();
    request.volumeId = QDir(root).dirName();
    request.programs = {menu::PlayerFileName, QStringLiteral("Linux/kavilo"), QStringLiteral("autorun.sh")};
    request.linuxOnly = {QStringLiteral("Linux/")};
    return request;
}

QString TMainForm::FindingText(const Finding& f) {
    // The level is the index, so the order has to be that of Finding's levels: error, warning,
    // note.
    static const char* const kinds[] = {QT_TRANSLATE_NOOP("Kavimaker", "Fehler: "), QT_TRANSLATE_NOOP("Kavimaker", "Warnung: "),
                                        QT_TRANSLATE_NOOP("Kavimaker", "Hinweis: ")};
    return Kavimaker::tr(kinds[f.level]) + f.file + QStringLiteral(": ") + f.text;
}

// Collects everything that speaks against burning and changes nothing itself. Callers go by the
// level: an Error stops the image, while warnings and notes are only shown. One failed check does
// not end the others, so the user sees the whole list at once.
QList<TMainForm::Finding> TMainForm::CheckDisc() const {
    // The code below relies on the separator at the end: names are appended directly, and
    // root.size() cuts exactly the root off a path.
    const QString root = IncludeBackslash(Edit2->text());
    QList<Finding> out;
    qint64 bytes = 0;
    // Every look into the root goes through its handle.
    const platform::RootDir rootDir(root);
    checkNames(rootDir, QString(), QString(), &out, &bytes);

    // The programs the disc carries are the configurator's own, byte for byte: anything else there would
    // run on the viewer's machine under our name.
    for (const QString& file : ForeignDeliveredFiles(rootDir, ConfiguratorFolder()))
        out.append({Finding::Error, file,
                    Kavimaker::tr("ist nicht die Datei, die Kavimaker mitliefert (geändert, fremd, ein Verweis oder "
                                   "keine gewöhnliche Datei). \"Erstellen\" ersetzt sie.")});

    // What the disc needs by its name: the programs, the menu's files and what its entries lead to.
    QSet<QString> needed;
    // Stores the path relative to the root and without case: with the root "/d/", "/d/Filme/A.mp4"
    // becomes "filme/a.mp4". Missing files and those outside are passed over in silence, so
    // callers may hand in candidates untested; where absence matters, it is reported separately.
    const auto need = [&](const QString& path) {
        const QString real = platform::fs::resolve(path);
        // Links in the root are the image's business (followed inside, refused outside).
        if (real.startsWith(root) && !real.contains(QStringLiteral("/../")) && platform::fs::fileExists(real))
            needed.insert(real.mid(root.size()).toCaseFolded());
    };
    for (const char* program : {menu::PlayerFileName, menu::AudioLibraryFileName, menu::IconFileName,
                                menu::AutorunFileName, menu::MenuFileName, menu::WindowsLicenceFileName,
                                "Linux/kavilo", "autorun.sh", "Linux/licenses/LIBRARIES.txt", "index.html"})
        need(root + QLatin1String(program));

    // The menu as the player will read it from the disc.
    QByteArray menuBytes;
    QString why;
    const QString menuPath = root + DeliveredName(rootDir, menu::MenuFileName);
    // Without a readable menu there are no entries to check, but the checks of the web page, the
    // names and the size still run.
    if (!ReadMenuFile(rootDir, &menuBytes, &why)) {
        out.append({Finding::Error, menu::MenuFileName,
                    Kavimaker::tr("Das Menü fehlt oder kann nicht gelesen werden (%1). Erst \"Erstellen\".").arg(why)});
    } else {
        if (!MenuFileUpToDate())
            out.append({Finding::Warning, menu::MenuFileName,
                        Kavimaker::tr("Das Menü ist älter als die Liste oder das Aussehen im Fenster. Erst \"Erstellen\".")});
        // Filled by CheckMenuEntries in the loop's head, so it can be read only after that loop.
        QStringList twins;
        for (const UnfitEntry& u : CheckMenuEntries(nullptr, &twins))
            out.append({Finding::Error, menu::MenuFileName,
                        Kavimaker::tr("Der Menüeintrag \"%1\" kann nicht gespeichert werden: %2").arg(u.line, u.why)});
        for (const QString& t : twins)
            out.append({Finding::Error, menu::MenuFileName,
                        Kavimaker::tr("Zwei Einträge der Liste heißen ohne Rücksicht auf Groß- und Kleinschreibung "
                                       "gleich; das Menü hält nur einen davon. Einen umbenennen: ") + t});
        // Parsed from the bytes just read, not from a second look at the file, so all entry checks
        // rest on the same contents.
        const platform::IniFile ini = platform::IniFile::fromBytes(menuBytes, menuPath);
        const menu::Entries entries = menu::readVideos(ini);
        const QString extra = menu::extraPicturePath(
            ini.readString(menu::PictureOptions::Section, menu::PictureOptions::ExtraPath, QString()));
        // Pictures and info texts from outside the root are not on the disc, whatever lies there.
        if (PathLeavesRoot(root, extra)) {
            out.append({Finding::Error, extra,
                        Kavimaker::tr("Der Bilder-Ordner des Menüs liegt außerhalb des Root-Verzeichnisses; seine "
                                       "Bilder und Infotexte kommen nicht auf den Datenträger.")});
        }
        RootGuard guard(root);
        // An entry without a text of its own shows the general one, as both players do.
        const bool generalInfo = platform::fs::fileExists(platform::fs::resolve(menu::generalInfoFile(root, extra)));
        need(menu::generalInfoFile(root, extra));
        // Names and paths belong together by index. The tests run from outside over missing to
        // folder, and each hit goes on to the next entry, so an entry gets one error at most and
        // only an existing file reaches need.
        for (qsizetype i = 0; i < entries.names.size(); ++i) {
            const QString entry = Kavimaker::tr("Menüeintrag \"%1\"").arg(entries.names[i]);
            const QString target = platform::fs::resolve(menu::resolveEntryPath(root, entries.paths[i]));
            // On the names' own bytes: a Windows-1252 name is no less inside the root. What leads out is
            // named as such, whether or not it exists there.
            if (guard.leaves(MenuValueTarget(entries.paths[i]))) {
                out.append({Finding::Error, entries.paths[i],
                            entry + Kavimaker::tr(": das Ziel liegt außerhalb des Root-Verzeichnisses und kommt nicht "
                                                   "auf den Datenträger. Die Datei in das Root-Verzeichnis legen.")});
                continue;
            }
            if (!platform::fs::exists(target)) {
                out.append({Finding::Error, entries.paths[i],
                            entry + Kavimaker::tr(": das Ziel fehlt. Die Datei in das Root-Verzeichnis legen oder den "
                                                   "Eintrag entfernen.")});
                continue;
            }
            // A folder passes the test for existence above, so it needs a test of its own.
            if (platform::fs::folderExists(target)) {
                out.append({Finding::Error, entries.paths[i],
                            entry + Kavimaker::tr(": das Ziel ist ein Ordner; ein Eintrag braucht eine Datei.")});
                continue;
            }
            need(target);
            // The picture and the info text count as needed as well, so a rename by the image is
            // an error for them too. If they do not exist, need ignores them.
            need(menu::entryPicture(root, extra, target));
            need(menu::entryInfoFile(root, extra, target));
            // Only a note: the entry works without a picture, so the disc can still be burned.
            if (!platform::fs::fileExists(menu::entryPicture(root, extra, target)))
                out.append({Finding::Note, entries.paths[i],
                            entry + Kavimaker::tr(": kein Bild; Kavilo zeigt den Platzhalter.")});
            if (!generalInfo && !platform::fs::fileExists(menu::entryInfoFile(root, extra, target)))
                out.append({Finding::Note, entries.paths[i],
                            entry + Kavimaker::tr(": kein Infotext; \"Info\" zeigt dann nichts dazu.")});
        }
        // Pictures with brackets in their names become entries of their own in the players.
        namespace P = menu::FormControl;
        // These entries arise only with the extra pictures switched on, the main picture switched
        // off and the picture folder inside the root. In other cases there is nothing to announce.
        if (ini.readBool(QLatin1String(P::Section), QLatin1String(P::LoadExtraPicture), P::DefaultLoadExtraPicture) &&
            !ini.readBool(QLatin1String(P::Section), QLatin1String(P::MainPicture), P::DefaultMainPicture) &&
            !PathLeavesRoot(root, extra)) {
            const menu::Entries links = menu::linkEntries(root, extra, entries, menu::listJpgFiles);
            for (qsizetype i = 0; i < links.paths.size(); ++i)
                out.append({Finding::Note, links.paths[i].mid(1),
                            Kavimaker::tr("wird in Kavilo ein Eintrag \"%1\" (Klammern im Namen des Bildes). Ist das "
                                           "nicht gewollt, das Bild umbenennen.")
                                .arg(links.names[i])});
        }
    }

    // The web page's links as a browser follows them: every name exactly as the disc holds it.
    for (const QString& link : DeadWebLinks(root))
        out.append({Finding::Error, QStringLiteral("index.html"),
                    Kavimaker::tr("Der Link \"%1\" der Webseite führt ins Leere. Erst \"Erstellen\".").arg(link)});

    // Asked again with no extra folder, as this has to be covered even when the menu could not be
    // read. The set keeps a repeated path once.
    need(menu::generalInfoFile(root, QString()));
    for (const char* skin : menu::SkinFileNames)
        need(root + QLatin1String(skin));
    // The sound file counts only if playing is ticked and a file is named. Of its path only the
    // file name is used, looked for directly in the root.
    if (chkAudioPlay->isChecked() && !Edit5->text().isEmpty())
        need(root + menu::fileNamePart(Edit5->text()));

    // The names as the image will hold them, read back from its own directory records: what Joliet or
    // Rock Ridge renames, cuts or leaves out is dead on that system.
    platform::IsoNames names;
    QString why2;
    if (!platform::isoNames(IsoRequestOf(root), &names, &why2)) {
        out.append({Finding::Error, root, Kavimaker::tr("Das Verzeichnis des Abbilds lässt sich nicht erzeugen: ") + why2});
    } else {
        // Files that already have an error are not listed again for a changed name: one rename by
        // the user is due anyway. Names the image refuses are reported in any case.
        QSet<QString> said;
        for (const Finding& f : out)
            if (f.level == Finding::Error)
                said.insert(f.file);
        for (const platform::IsoNames::Item& r : names.refused)
            out.append({Finding::Error, menu::toDiscForm(r.path), Kavimaker::tr("kommt nicht in das Abbild: ") + r.reason});
        for (const platform::IsoNames::Item& c : names.changed) {
            // The disc form is used for comparing with said and for display; the comparison with
            // needed uses the folded path instead, as need stored it.
            const QString file = menu::toDiscForm(c.path);
            if (said.contains(file))
                continue;
            const QString folded = c.path.toCaseFolded();
            bool isNeeded = needed.contains(folded);
            // A renamed folder affects every needed file below it: "linux" matches "linux/kavilo".
            // The slash keeps a mere common beginning, such as "lin", from matching.
            for (auto it = needed.cbegin(); !isNeeded && it != needed.cend(); ++it)
                isNeeded = it->startsWith(folded + QLatin1Char('/'));
            out.append({isNeeded ? Finding::Error : Finding::Warning, file,
                        isNeeded ? c.reason + Kavimaker::tr(" Das Menü oder Kavilo braucht diese Datei.") : c.reason});
        }
    }

    bool overloaded = false;
    // This is the plain sum of the file sizes, without what the image's file system adds. WriteIso
    // judges again by the size of the finished image.
    const QString medium = MediumClass(bytes, &overloaded);
    if (overloaded)
        out.append({Finding::Error, root,
                    Kavimaker::tr("Das Root-Verzeichnis passt auf keinen der Datenträger (%1).").arg(medium)});
    return out;
}

// Shows all findings in a window and returns true only if a check ran and found no error.
bool TMainForm::ButtonCheckClick() {
    if (TreeScanner1.SearchInProgress()) {
        AfterScan(QStringLiteral("Check"), [this] { ButtonCheckClick(); });
        // Nothing has been checked yet, so the answer is no. The repeated call after the search
        // shows its result only in the window.
        return false;
    }
    const QList<Finding> findings = CheckDisc();
    // An empty list counts as clean, and so does one with nothing but warnings and notes.
    const bool clean = std::none_of(findings.cbegin(), findings.cend(),
                                    [](const Finding& f) { return f.level == Finding::Error; });
    QStringList lines;
    for (const Finding& f : findings)
        lines.append(FindingText(f));
    if (!FormCheck) {
        FormCheck = new QDialog(this);
        FormCheck->setWindowTitle(Kavimaker::tr("Prüfung vor dem Brennen"));
        auto* layout = new QVBoxLayout(FormCheck);
        MemoCheck = new QPlainTextEdit(FormCheck);
        MemoCheck->setReadOnly(true);
        MemoCheck->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        MemoCheck->setMinimumSize(560, 260);
        layout->addWidget(MemoCheck);
        auto* ok = new QPushButton(QStringLiteral("OK"), FormCheck);
        ok->setDefault(true);
        layout->addWidget(ok, 0, Qt::AlignRight);
        connect(ok, &QPushButton::clicked, FormCheck, &QDialog::accept);
    }
    // Three cases: nothing at all, only findings that do not stop the burn, or errors to be dealt
    // with first. The heading tells the last two apart.
    MemoCheck->setPlainText(lines.isEmpty() ? Kavimaker::tr("Nichts gefunden: der Datenträger kann gebrannt werden.")
                                            : (clean ? Kavimaker::tr("Nichts, was das Brennen aufhält.\n\n")
                                                     : Kavimaker::tr("Vor dem Brennen zu beheben:\n\n")) +
                                                  lines.join(QLatin1Char('\n')));
    // open() returns at once and does not wait for OK, so the caller gets the result while the
    // window is still up.
    FormCheck->open();
    return clean;
}

// Checks the root, writes its image to target and updates the medium's label. Returns false after
// a finding that blocks, an unsuitable target, a cancel or a failed write. BurnImage calls it with
// showDone false and goes on with the file.
bool TMainForm::WriteIso(const QString& target, bool showDone) {
    const QString root = IncludeBackslash(Edit2->text());
    for (const Finding& f : CheckDisc()) {
        if (f.level == Finding::Error) {
            // The first error is enough to stop. ButtonCheckClick repeats the check to show the
            // user the complete list, not just this finding.
            ButtonCheckClick();
            return false;
        }
    }
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath() + QLatin1Char('/');
    // An image inside the root would become part of its own contents. The folder is resolved, not
    // the target, because a file that does not exist yet has no canonical path. The slash at the
    // end again keeps neighbours such as "disc2" apart.
    if ((QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() + QLatin1Char('/')).startsWith(canonicalRoot)) {
        services_.messages->error(Kavimaker::tr("Das Abbild \"%1\" kann nicht im Root-Verzeichnis liegen, von dem es "
                                                 "gemacht wird. Einen anderen Ordner wählen.")
                                      .arg(target));
        return false;
    }
    const platform::IsoRequest request = IsoRequestOf(root);
    std::unique_ptr<QProgressDialog> progress;
    // A run without a visible main window gets no dialog; the callback then simply lets the
    // writing continue.
    if (isVisible()) {
        progress = std::make_unique<QProgressDialog>(Kavimaker::tr("Das Abbild wird geschrieben..."),
                                                     Kavimaker::tr("Abbrechen"), 0, 1000, this);
        progress->setWindowTitle(Kavimaker::tr("ISO erstellen"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
    }
    qint64 size = 0;
    QString why;
    QStringList said;
    const bool written = platform::writeIsoImage(
        request, target,
        [&](qint64 done, qint64 total) {
            // Comes before the return below, as the size is needed after writing even when no
            // dialog is shown.
            size = total;
            if (!progress)
                return true;
            // The lower bound of 1 prevents a division by zero while the total is still 0. The
            // scale is that of the dialog, 0 to 1000.
            progress->setValue(int(done * 1000 / std::max<qint64>(1, total)));
            QApplication::processEvents();
            // A false answer tells the writer to stop.
            return !progress->wasCanceled();
        },
        &why, &said);
    if (written && !said.isEmpty())
        services_.messages->warning(Kavimaker::tr("Beim Schreiben des Abbilds \"%1\" gab es Hinweise:\r").arg(target) +
                                    said.join(QLatin1Char('\r')));
    if (!written) {
        // An empty reason means there is nothing to explain, so the function ends without a
        // message.
        if (!why.isEmpty())
            services_.messages->error(
                Kavimaker::tr("Das Abbild \"%1\" konnte nicht geschrieben werden: %2").arg(target, why));
        return false;
    }
    // The image holds the file system's own room: its size decides the medium.
    bool overloaded = false;
    const QString medium = MediumClass(size, &overloaded);
    mediumText_ = medium + Kavimaker::tr("  ·  nach dem Abbild (") + FormatMegabytes(double(size)) + QStringLiteral(" MB)");
    builtNote_ = false;
    QPalette pal = Label10->palette();
    // Red if the image fits none of the media. Black has to be set explicitly, or the red of an
    // earlier image would remain.
    pal.setColor(QPalette::WindowText, overloaded ? Qt::red : Qt::black);
    Label10->setPalette(pal);
    setLabel(Label10, mediumText_);
    if (showDone)
        ShowDone(Done::Image, target);
    return true;
}

bool TMainForm::ButtonIsoClick() {
    if (TreeScanner1.SearchInProgress()) {
        AfterScan(QStringLiteral("Iso"), [this] { ButtonIsoClick(); });
        return false;
    }
    const QString root = IncludeBackslash(Edit2->text());
    platform::FileRequest request;
    request.title = Kavimaker::tr("ISO erstellen");
    request.filter = Kavimaker::tr("ISO-Abbild (*.iso)");
    request.defaultSuffix = QStringLiteral("iso");
    // The root ends in a separator, so the first absolutePath only removes that and the second
    // goes one level up: "/home/a/Filme/" leads to "/home/a". The suggestion thus lies beside the
    // root, since WriteIso refuses a target inside it.
    request.folder = QFileInfo(QFileInfo(root).absolutePath()).absolutePath();
    request.fileName = QDir(root).dirName() + QStringLiteral(".iso");
    const QString target = services_.dialogs->saveFile(request);
    // An empty name means the dialog was cancelled, which is no error and needs no message.
    if (target.isEmpty())
        return false;
    return WriteIso(target);
}

} // namespace kavimaker
