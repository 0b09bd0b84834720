// "Brennen...": the image to a CD, DVD or BD drive, with the medium's state named before anything is
// written, progress while writing, and the disc read back afterwards.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"

#include "platform/Signals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace kavimaker {

namespace {

using platform::burn::Progress;
using platform::burn::Result;

// Minutes are not split into hours, and seconds are padded to two digits: 125 gives "2:05", 3725
// gives "62:05". ProgressText calls this only with values from 0 up.
QString minutes(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The speed of 1x on a medium, in kB/s.
double singleSpeed(const QString& medium) {
    // Only the beginning of the medium's name counts, so "CD-R" and "CD-RW" share one value. A
    // name that starts with neither CD nor BD, an empty one included, gets the last figure. The
    // result only labels the speeds in the list; the burn request itself carries plain kB/s.
    if (medium.startsWith(QLatin1String("CD")))
        return 176.4;
    if (medium.startsWith(QLatin1String("BD")))
        return 4495.5;
    return 1385.0;
}

} // namespace

// Joins the parts that are known into one line, for example "Schreiben: 25 %  ·  noch 2:05". A
// part without a usable value is left out, so early reports with little in them still give a
// proper text.
QString TMainForm::ProgressText(const Progress& p) {
    // The same words name buttons elsewhere ("Löschen", "Prüfen"); as phases they translate otherwise.
    static const struct {
        const char* source;
        const char* comment;
    } phases[] = {QT_TRANSLATE_NOOP3("Kavimaker", "Löschen", "burn phase"), QT_TRANSLATE_NOOP3("Kavimaker", "Schreiben", "burn phase"),
                  QT_TRANSLATE_NOOP3("Kavimaker", "Prüfen", "burn phase"),
                  QT_TRANSLATE_NOOP3("Kavimaker", "Das Abbild wird erstellt...", "burn phase")};
    // The phase is the index into the table, so the rows have to stay in the order of the phases
    // in Progress, and a new phase needs its own row here.
    QString text = Kavimaker::tr(phases[p.phase].source, phases[p.phase].comment);
    // A total of 0 means the amount is not known: no percentage then, and no division by zero. The
    // fraction is cut, not rounded, so 999 of 1000 shows 99 %.
    if (p.total > 0)
        text += QStringLiteral(": %1 %").arg(int(p.done * 100 / p.total));
    if (p.bytesPerSecond > 0)
        text += QStringLiteral("  ·  ") + FormatMegabytes(p.bytesPerSecond) + QStringLiteral(" MB/s");
    // Zero is a real value here and shows "0:00"; only a negative number stands for "no estimate".
    if (p.secondsLeft >= 0)
        text += Kavimaker::tr("  ·  noch ") + minutes(p.secondsLeft);
    return text;
}

// Decides whether burning may begin, before an image is built or anything is written. The checks
// go from the target's place over the medium's state to its contents, and the question comes last,
// so nobody is asked about a disc that would be refused anyway. With mayAsk false no question is
// put. An imageBytes of 0 means the size is not known yet. On success choice->erase may have been
// switched on.
bool TMainForm::BurnTargetReady(BurnChoice* choice, bool mayAsk, qint64 imageBytes) {
    // Each refusal shows the message and also leaves it in BurnResultText, which the burn window
    // displays afterwards. Both texts go into one arg call, so a "%2" inside the drive's address
    // is not taken for a placeholder.
    const auto refuse = [&](const QString& text) {
        services_.messages->error(Kavimaker::tr("Brennen auf %1: %2").arg(choice->drive, text));
        BurnResultText = Kavimaker::tr("Nicht gebrannt: ") + text;
        return false;
    };
    // A file standing in for the drive is never written into the root it is made from.
    if (choice->drive.startsWith(QLatin1String("stdio:"))) {
        const QString root = IncludeBackslash(Edit2->text());
        // Canonical paths see through links and "..", and the slash at the end keeps a neighbour
        // apart: "/d/disc2/" does not start with "/d/disc/".
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath() + QLatin1Char('/');
        const QFileInfo target(choice->drive.mid(6));
        const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath() + QLatin1Char('/');
        if (folder.startsWith(canonicalRoot))
            return refuse(Kavimaker::tr("Das Ziel \"%1\" liegt im Root-Verzeichnis, von dem das Abbild gemacht wird. "
                                         "Einen anderen Ordner wählen.").arg(target.filePath()));
    }
    platform::burn::Drive drive;
    QString why;
    if (!platform::burn::inspectDrive(choice->drive, &drive, &why))
        return refuse(why);
    using platform::burn::MediumState;
    if (drive.state == MediumState::None)
        return refuse(Kavimaker::tr("Im Laufwerk liegt kein Datenträger."));
    if (drive.state == MediumState::Unsuitable)
        return refuse(Kavimaker::tr("Der Datenträger (%1) lässt sich in diesem Laufwerk nicht beschreiben.").arg(drive.medium));
    // A medium that was written before is acceptable only if it can be erased. Whether it really
    // will be is settled further down.
    if ((drive.state == MediumState::Appendable || drive.state == MediumState::Closed) && !drive.erasable)
        return refuse(Kavimaker::tr("Der Datenträger (%1) ist %2 und lässt sich nicht löschen. Einen leeren Datenträger "
                                     "einlegen.").arg(drive.medium, drive.stateText()));
    if (choice->simulate && !drive.canSimulate)
        return refuse(Kavimaker::tr("Das Laufwerk kann das Schreiben nicht simulieren."));
    // The size is compared only for a blank medium without data whose free space is known.
    // BurnImage passes 0 when the image has yet to be made, and the comparison is then skipped.
    if (imageBytes > 0 && drive.state == MediumState::Blank && !drive.holdsData && drive.freeBytes > 0 &&
        imageBytes > drive.freeBytes)
        return refuse(Kavimaker::tr("Das Abbild ist %1 MB groß, auf den Datenträger passen nur %2 MB.")
                          .arg(FormatMegabytes(double(imageBytes)), FormatMegabytes(double(drive.freeBytes))));
    // Nothing to lose, or erasing was agreed to beforehand: no question is needed.
    if (!drive.holdsData || choice->erase)
        return true;
    // With nobody to ask, data on the disc ends the attempt, and the message names the switch that
    // allows erasing.
    if (!mayAsk) {
        services_.messages->error(drive.dataWarning() + Kavimaker::tr(" Mit --erase wird er gelöscht und neu beschrieben."));
        BurnResultText = drive.dataWarning();
        return false;
    }
    if (services_.messages->question(drive.dataWarning() + Kavimaker::tr("\r\rDen Datenträger löschen und neu beschreiben?"),
                                     false) != platform::Messages::Answer::Yes) {
        // No error box here, since the user has just given this answer. Anything other than Yes
        // counts as a refusal.
        BurnResultText = Kavimaker::tr("Nicht gebrannt: der Datenträger enthält Daten.");
        return false;
    }
    // The consent travels back in the caller's structure; BurnImage copies it into the request.
    choice->erase = true;
    return true;
}

// Burns the given image, or with an empty path first makes one from the root in a temporary
// folder. Returns true when the disc was written or the simulation went through. Both callbacks
// may be empty. ended runs only once a burn was attempted, not after the early returns, so a
// caller that has to tidy up must do it after the call as well.
bool TMainForm::BurnImage(const QString& image, const BurnChoice& choice, bool mayAsk,
                          const std::function<bool(const Progress&)>& progress, const std::function<void()>& ended) {
    const QString root = IncludeBackslash(Edit2->text());
    // A copy, because choice is const and BurnTargetReady may switch on erase in it.
    BurnChoice asked = choice;
    // The drive is looked at before the author waits for an image.
    if (!BurnTargetReady(&asked, mayAsk, image.isEmpty() ? 0 : QFileInfo(image).size()))
        return false;
    QString source = image;
    // Both objects live until the function ends, since burnImage reads the file from that folder.
    // Destruction runs in reverse order: the signal registration goes first, then the folder with
    // the image.
    std::unique_ptr<QTemporaryDir> temporary;
    std::unique_ptr<platform::RemovedOnSignal> removedOnSignal;
    if (source.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kavimaker-brennen-XXXXXX"));
        if (!temporary->isValid()) {
            services_.messages->error(Kavimaker::tr("Für das Abbild lässt sich kein vorläufiger Ordner anlegen: %1")
                                          .arg(temporary->errorString()));
            return false;
        }
        source = temporary->filePath(QDir(root).dirName() + QStringLiteral(".iso"));
        // Ended by a signal, the program takes its image along.
        removedOnSignal = std::make_unique<platform::RemovedOnSignal>(source, temporary->path());
        // An empty std::function throws when called, hence the test. The answer is not used here;
        // a cancel from the burn window stays in BurnCancelled, and the next report passes it on.
        if (progress) {
            Progress making;
            making.phase = Progress::Imaging;
            progress(making);
        }
        // WriteIso runs the disc check itself and shows its own messages, so only the result text
        // is left to set. The false suppresses its closing message, as the burn is still to come.
        if (!WriteIso(source, false)) {
            BurnResultText = Kavimaker::tr("Nicht gebrannt: das Abbild ließ sich nicht erstellen.");
            return false;
        }
    }
    platform::burn::Request request;
    request.address = choice.drive;
    request.image = source;
    request.simulate = choice.simulate;
    // Erase comes from asked, which holds the user's answer; the other settings come from choice
    // unchanged.
    request.erase = asked.erase;
    request.speed = choice.speed;
    Result result = platform::burn::burnImage(request, progress);
    // This outcome leads to one more attempt at most. If the second run reports data again, it
    // ends in the switch below as an error.
    if (result.outcome == Result::HoldsData) {
        // The medium changed since it was looked at.
        if (!mayAsk || services_.messages->question(result.error + Kavimaker::tr("\r\rDen Datenträger löschen und neu "
                                                                                 "beschreiben?"),
                                                    false) != platform::Messages::Answer::Yes) {
            services_.messages->error(mayAsk ? result.error
                                             : result.error + Kavimaker::tr(" Mit --erase wird er gelöscht und neu beschrieben."));
            BurnResultText = result.error;
            return false;
        }
        request.erase = true;
        result = platform::burn::burnImage(request, progress);
    }
    // BurnResultText has to be set before ended is called, because the callback of BurnStartClick
    // puts it into the window's label.
    BurnResultText = result.text();
    if (ended)
        ended();
    switch (result.outcome) {
    case Result::Written:
        services_.messages->information(Kavimaker::tr("%1\rLaufwerk: %2\rPrüfsumme (SHA-256): %3")
                                            .arg(BurnResultText, choice.drive, result.checksum));
        return true;
    case Result::Simulated:
        services_.messages->information(BurnResultText);
        return true;
    case Result::Cancelled:
        services_.messages->information(BurnResultText);
        return false;
    // Every remaining outcome is an error, also HoldsData after the second attempt.
    default:
        services_.messages->error(Kavimaker::tr("Brennen auf %1: %2").arg(choice.drive, BurnResultText));
        return false;
    }
}

// Fills the drive list anew and then looks at the drive shown in the field. The search blocks the
// window, hence the wait cursor.
void TMainForm::BurnScanDrives() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const QList<platform::burn::Drive> drives = platform::burn::scanDrives(&error);
    QApplication::restoreOverrideCursor();
    // Taken before clear(), which empties the field too. The text is put back only when no drive
    // was found; otherwise the first drive found takes its place.
    const QString typed = ComboBurnDrive->currentText();
    ComboBurnDrive->clear();
    for (const platform::burn::Drive& d : drives)
        ComboBurnDrive->addItem(d.address);
    // BurnDriveChanged reads this hint, so it has to be up to date before that call. It stays
    // empty once a search has found a drive.
    BurnNoDriveHint.clear();
    if (drives.isEmpty()) {
        ComboBurnDrive->setEditText(typed);
        BurnNoDriveHint = error.isEmpty() ? Kavimaker::tr("Kein Brenner gefunden. Ein Laufwerk lässt sich auch mit "
                                                           "seinem Gerät angeben (/dev/sr0), eine Datei oder ein "
                                                           "USB-Stick mit \"stdio:\" davor (stdio:/dev/sdb).")
                                          : error;
        LabelBurnMedium->setText(BurnNoDriveHint);
        // An address typed by hand is looked at even if the search found nothing; with an empty
        // field the hint stays on the label.
        if (!typed.trimmed().isEmpty())
            BurnDriveChanged();
        return;
    }
    BurnDriveChanged();
}

// Describes the drive in the field and offers its speeds. It runs after a search, a selection, an
// edit and a finished burn.
void TMainForm::BurnDriveChanged() {
    const QString address = ComboBurnDrive->currentText().trimmed();
    ComboBurnSpeed->clear();
    // The value 0 stands for the highest speed and is always the first entry, so BurnStartClick
    // has a valid choice even if the drive cannot be read.
    ComboBurnSpeed->addItem(Kavimaker::tr("Höchste"), 0);
    if (address.isEmpty()) {
        LabelBurnMedium->setText(BurnNoDriveHint);
        return;
    }
    platform::burn::Drive drive;
    QString error;
    if (!platform::burn::inspectDrive(address, &drive, &error)) {
        LabelBurnMedium->setText(BurnNoDriveHint.isEmpty() ? error : error + QLatin1Char('\n') + BurnNoDriveHint);
        return;
    }
    LabelBurnMedium->setText(drive.describe());
    // The entry carries the speed in kB/s, and the factor is only its caption: 11080 on a DVD is
    // 11080 / 1385 and reads "8x (11080 kB/s)".
    for (int speed : drive.writeSpeeds)
        ComboBurnSpeed->addItem(Kavimaker::tr("%1x (%2 kB/s)")
                                    .arg(QString::number(speed / singleSpeed(drive.medium), 'f', 0))
                                    .arg(speed),
                                speed);
    chkBurnSimulate->setEnabled(drive.canSimulate);
    // A tick left over from another drive would make BurnTargetReady refuse the burn.
    if (!drive.canSimulate)
        chkBurnSimulate->setChecked(false);
}

void TMainForm::BurnStartClick() {
    BurnChoice choice;
    choice.drive = ComboBurnDrive->currentText().trimmed();
    if (choice.drive.isEmpty()) {
        services_.messages->error(Kavimaker::tr("Kein Laufwerk gewählt."));
        return;
    }
    choice.simulate = chkBurnSimulate->isChecked();
    choice.speed = ComboBurnSpeed->currentData().toInt();
    // Set before the first call that handles events: while burning, the progress callback lets
    // clicks through, and their handlers consult Burning. A cancel from the previous run has to be
    // cleared, or the first report would stop this one.
    Burning = true;
    BurnCancelled = false;
    // ButtonBurnClose stays enabled, as it is the way to cancel during the burn.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBurnDrive, ComboBurnSpeed, chkBurnSimulate, ButtonBurnStart,
                                                      ButtonBurnScan})
        w->setEnabled(false);
    ButtonBurnClose->setText(Kavimaker::tr("Abbrechen"));
    ProgressBurn->setValue(0);
    LabelBurnProgress->setText(Kavimaker::tr("Der Datenträger wird geprüft..."));
    // The window is done with the drive before the outcome's box comes up over it.
    const auto idle = [this] {
        Burning = false;
        // chkBurnSimulate is missing here on purpose: whether it can be used depends on the drive,
        // and BurnDriveChanged decides that.
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBurnDrive, ComboBurnSpeed, ButtonBurnStart, ButtonBurnScan})
            w->setEnabled(true);
        ButtonBurnClose->setText(Kavimaker::tr("Schließen"));
        LabelBurnProgress->setText(BurnResultText);
    };
    const bool done = BurnImage(
        BurnSourceImage, choice, true,
        [this](const Progress& p) {
            // The bar runs to 1000, so a quarter done is 250. Without a total it keeps its
            // position.
            if (p.total > 0)
                ProgressBurn->setValue(int(p.done * 1000 / p.total));
            LabelBurnProgress->setText(ProgressText(p));
            // Lets the click on the cancel button arrive; without it the window would stand still
            // and BurnCancelled would not change.
            QApplication::processEvents();
            return !BurnCancelled;
        },
        idle);
    // Needed for the early returns of BurnImage, which do not call ended. After a full run it
    // merely sets the same values again.
    idle();
    if (done && !choice.simulate)
        ProgressBurn->setValue(1000);
    // The medium has probably changed, so it is looked at again, unless the window was closed to
    // cancel.
    if (FormBurn->isVisible())
        BurnDriveChanged();
}

void TMainForm::ButtonBurnClick(const QString& image) {
    if (TreeScanner1.SearchInProgress()) {
        // The click is repeated once the search is over. The image path is captured by value
        // because the reference may be gone by then.
        AfterScan(QStringLiteral("Burn"), [this, image] { ButtonBurnClick(image); });
        return;
    }
    if (Burning)
        return;
    // The window is built once and then kept; later calls only change the source, the progress and
    // the drive list.
    if (!FormBurn) {
        FormBurn = new QDialog(this);
        FormBurn->setWindowTitle(Kavimaker::tr("Brennen"));
        auto* layout = new QVBoxLayout(FormBurn);
        auto* grid = new QGridLayout;
        ComboBurnDrive = new QComboBox(FormBurn);
        ComboBurnDrive->setEditable(true);
        ComboBurnDrive->setMinimumWidth(360);
        ComboBurnDrive->setToolTip(Kavimaker::tr("Der Brenner; ein Gerät wie /dev/sr0 lässt sich auch eintippen"));
        ButtonBurnScan = new QPushButton(Kavimaker::tr("Suchen"), FormBurn);
        LabelBurnMedium = new QLabel(FormBurn);
        LabelBurnMedium->setWordWrap(true);
        // Room for a drive's whole description, so the window keeps its size from drive to drive.
        LabelBurnMedium->setMinimumHeight(3 * LabelBurnMedium->fontMetrics().lineSpacing());
        ComboBurnSpeed = new QComboBox(FormBurn);
        ComboBurnSpeed->addItem(Kavimaker::tr("Höchste"), 0);
        LabelBurnSource = new QLabel(FormBurn);
        LabelBurnSource->setWordWrap(true);
        chkBurnSimulate = new QCheckBox(Kavimaker::tr("Nur simulieren"), FormBurn);
        chkBurnSimulate->setToolTip(Kavimaker::tr("Der Brenner tut alles bis auf das Schreiben"));
        grid->addWidget(new QLabel(Kavimaker::tr("Laufwerk:"), FormBurn), 0, 0);
        grid->addWidget(ComboBurnDrive, 0, 1);
        grid->addWidget(ButtonBurnScan, 0, 2);
        grid->addWidget(new QLabel(Kavimaker::tr("Datenträger:"), FormBurn), 1, 0, Qt::AlignTop);
        grid->addWidget(LabelBurnMedium, 1, 1, 1, 2);
        grid->addWidget(new QLabel(Kavimaker::tr("Geschwindigkeit:"), FormBurn), 2, 0);
        grid->addWidget(ComboBurnSpeed, 2, 1);
        grid->addWidget(new QLabel(Kavimaker::tr("Abbild:"), FormBurn), 3, 0, Qt::AlignTop);
        grid->addWidget(LabelBurnSource, 3, 1, 1, 2);
        grid->addWidget(chkBurnSimulate, 4, 1);
        layout->addLayout(grid);
        ProgressBurn = new QProgressBar(FormBurn);
        ProgressBurn->setRange(0, 1000);
        ProgressBurn->setValue(0);
        layout->addWidget(ProgressBurn);
        LabelBurnProgress = new QLabel(FormBurn);
        LabelBurnProgress->setWordWrap(true);
        layout->addWidget(LabelBurnProgress);
        auto* buttons = new QHBoxLayout;
        ButtonBurnStart = new QPushButton(Kavimaker::tr("Brennen"), FormBurn);
        ButtonBurnClose = new QPushButton(Kavimaker::tr("Schließen"), FormBurn);
        buttons->addStretch();
        buttons->addWidget(ButtonBurnStart);
        buttons->addWidget(ButtonBurnClose);
        layout->addLayout(buttons);
        // Enter in the drive's field looks at the drive; only a click burns.
        for (QPushButton* b : {ButtonBurnStart, ButtonBurnClose, ButtonBurnScan})
            b->setAutoDefault(false);
        connect(ButtonBurnScan, &QPushButton::clicked, this, [this] { BurnScanDrives(); });
        // activated comes only from the user's choice, so refilling the list in BurnScanDrives
        // does not query a drive for each entry.
        connect(ComboBurnDrive, &QComboBox::activated, this, [this] { BurnDriveChanged(); });
        connect(ComboBurnDrive->lineEdit(), &QLineEdit::editingFinished, this, [this] {
            // The field also reports the end of editing when it loses focus, which can happen as
            // BurnStartClick disables it. The drive must not be queried during the burn.
            if (!Burning)
                BurnDriveChanged();
        });
        connect(ButtonBurnStart, &QPushButton::clicked, this, [this] { BurnStartClick(); });
        connect(ButtonBurnClose, &QPushButton::clicked, this, [this] {
            // The burn is not broken off here. The flag is read at the next progress report, and
            // the window stays open until then.
            if (Burning)
                BurnCancelled = true;
            else
                FormBurn->close();
        });
        // Closing the window while it burns is cancelling, not leaving it to run unseen.
        connect(FormBurn, &QDialog::rejected, this, [this] {
            if (Burning)
                BurnCancelled = true;
        });
    }
    BurnSourceImage = image;
    LabelBurnSource->setText(image.isEmpty()
                                 ? Kavimaker::tr("Ein Abbild des Root-Verzeichnisses, vor dem Brennen erstellt und geprüft.")
                                 : QDir::toNativeSeparators(image));
    ProgressBurn->setValue(0);
    LabelBurnProgress->clear();
    FormBurn->show();
    FormBurn->raise();
    BurnScanDrives();
}

} // namespace kavimaker
