// What the author does next: after "Erstellen" what was written, the size against the medium and the
// next steps; after an image where it lies and how it gets onto a disc.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"

#include "platform/FileSystem.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavimaker {

namespace {

// One wording for the size of a build and of an image: the bytes as megabytes, the medium, and the
// DVD warning when the caller passes overloaded as true.
QString sizeLine(qint64 bytes, const QString& medium, bool overloaded) {
    QString line = TMainForm::FormatMegabytes(double(bytes)) + Kavimaker::tr(" MB  ·  Medium: ") + medium;
    if (overloaded)
        line += Kavimaker::tr(". Das passt auf keine DVD; Videos entfernen oder einen USB-Stick nehmen.");
    return line;
}

} // namespace

// The text is composed afresh on each call, the dialog is made on the first call only, and what
// follows its creation sets it up again for the present kind. Title, text, colour and visible
// buttons must therefore be set on both paths, or the note would keep the state of the call
// before.
void TMainForm::ShowDone(Done kind, const QString& image) {
    const QString root = IncludeBackslash(Edit2->text());
    bool overloaded = false;
    QStringList lines;
    QStringList steps;
    // The count comes from builtEntries_ and not from the list box, so the note speaks of what the
    // build recorded.
    if (kind == Done::Built) {
        const int entries = builtEntries_;
        QStringList written;
        // The test is whether the name exists in the root now, so an optional part that is not
        // there is simply not named.
        for (const char* name : {"Kavilo.EXE", "autorun.inf", "autorun.sh", "Linux", "LIESMICH.txt", "index.html"})
            if (platform::fs::exists(root + QLatin1String(name)))
                written.append(QLatin1String(name));
        // Both arg() calls are applied before the concatenation. One entry and no further files
        // give "1 Eintrag in Kavilo.INI."; twelve entries with Kavilo.EXE and autorun.inf give "12
        // Einträge in Kavilo.INI, dazu Kavilo.EXE, autorun.inf."
        lines << Kavimaker::tr("Das Menü ist geschrieben: %1 %2 in Kavilo.INI")
                         .arg(entries)
                         .arg(entries == 1 ? Kavimaker::tr("Eintrag") : Kavimaker::tr("Einträge")) +
                     (written.isEmpty() ? QString() : Kavimaker::tr(", dazu ") + written.join(QStringLiteral(", "))) +
                     QLatin1Char('.');
        lines << Kavimaker::tr("Root Inhalt: ") + sizeLine(TotalBytes, MediumClass(TotalBytes, &overloaded), overloaded);
        steps << Kavimaker::tr("\"Testen\" startet das Menü, wie es vom Datenträger läuft.")
              << Kavimaker::tr("\"Brennen...\" schreibt es auf CD, DVD oder BD und prüft die Scheibe danach; "
                                "\"ISO erstellen...\" macht ein Abbild für ein anderes Brennprogramm.")
              << Kavimaker::tr("\"Auf USB-Stick...\" kopiert den Inhalt des Ordners auf einen Stick und prüft die Kopie.");
    } else {
        // A negative size counts as 0, so the note never shows one.
        const qint64 bytes = std::max<qint64>(0, platform::fs::fileSizeOf(image));
        lines << Kavimaker::tr("Das Abbild ist geschrieben:\n") + QDir::toNativeSeparators(image);
        lines << sizeLine(bytes, MediumClass(bytes, &overloaded), overloaded);
        steps << Kavimaker::tr("\"Brennen...\" schreibt das Abbild auf CD, DVD oder BD und liest es zur Prüfung zurück. "
                                "Unter Windows: rechte Maustaste auf die Datei, \"Datenträgerabbild brennen\".")
              << Kavimaker::tr("\"Auf USB-Stick...\" kopiert den Inhalt des Root-Verzeichnisses auf einen Stick.")
              << Kavimaker::tr("Danach die gebrannte Scheibe einlegen und das Menü prüfen.");
    }
    // The first bullet is written by hand and join() puts the others between the steps, so three
    // steps get three bullets.
    DoneText = lines.join(QLatin1Char('\n')) + Kavimaker::tr("\n\nAls Nächstes:\n") + QStringLiteral("• ") +
               steps.join(QStringLiteral("\n• "));

    // The connections below are made once with the dialog; making them on every call would run a
    // step several times per click.
    if (!FormDone) {
        FormDone = new QDialog(this);
        auto* layout = new QVBoxLayout(FormDone);
        LabelDone = new QLabel(FormDone);
        LabelDone->setWordWrap(true);
        // The image path in the text can be marked and copied with the mouse.
        LabelDone->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LabelDone->setMinimumWidth(440);
        layout->addWidget(LabelDone);
        auto* buttons = new QHBoxLayout;
        ButtonDoneTest = new QPushButton(Kavimaker::tr("Testen"), FormDone);
        ButtonDoneIso = new QPushButton(Kavimaker::tr("ISO erstellen..."), FormDone);
        ButtonDoneBurn = new QPushButton(Kavimaker::tr("Brennen..."), FormDone);
        ButtonDoneStick = new QPushButton(Kavimaker::tr("Auf USB-Stick..."), FormDone);
        ButtonDoneFolder = new QPushButton(Kavimaker::tr("Ordner öffnen"), FormDone);
        auto* close = new QPushButton(Kavimaker::tr("Schließen"), FormDone);
        buttons->addStretch();
        for (QPushButton* b : {ButtonDoneTest, ButtonDoneIso, ButtonDoneBurn, ButtonDoneStick, ButtonDoneFolder, close})
            buttons->addWidget(b);
        layout->addLayout(buttons);
        // Each step leaves this note behind it, as the author has moved on.
        connect(ButtonDoneTest, &QPushButton::clicked, this, [this] { FormDone->close(); Button13Click(); });
        connect(ButtonDoneIso, &QPushButton::clicked, this, [this] { FormDone->close(); ButtonIsoClick(); });
        // After an image, that image is burnt; after a build, one of the root.
        connect(ButtonDoneBurn, &QPushButton::clicked, this, [this] {
            // An image path is handed on as it is, while a doneShown_ that ends in "Kavilo.INI"
            // stands for a build and becomes an empty string. Whoever changes what doneShown_
            // holds after a build must change this test too.
            FormDone->close();
            ButtonBurnClick(doneShown_.endsWith(QLatin1String("Kavilo.INI")) ? QString() : doneShown_);
        });
        connect(ButtonDoneStick, &QPushButton::clicked, this, [this] { FormDone->close(); ButtonStickClick(); });
        // Opening the folder is no step onward, so this handler leaves the note open.
        connect(ButtonDoneFolder, &QPushButton::clicked, this,
                [this] { ExplorerSelect(*services_.shell, doneShown_, 5); });
        connect(close, &QPushButton::clicked, FormDone, &QDialog::close);
        // Enter closes the note and does not start a burn or a test.
        close->setDefault(true);
    }
    // The handlers capture only this and read doneShown_ when clicked, so a dialog made for an
    // earlier call acts on the present file.
    doneShown_ = kind == Done::Built ? root + QStringLiteral("Kavilo.INI") : image;
    FormDone->setWindowTitle(kind == Done::Built ? Kavimaker::tr("Erstellt") : Kavimaker::tr("Abbild geschrieben"));
    LabelDone->setText(DoneText);
    QPalette pal = LabelDone->palette();
    // The normal colour is taken from the form, not from the label, which may still be red from
    // the call before.
    pal.setColor(QPalette::WindowText, overloaded ? Qt::red : palette().color(QPalette::WindowText));
    LabelDone->setPalette(pal);
    // Testing and making an image belong to a freshly built root; after an image the two buttons
    // are hidden.
    ButtonDoneTest->setVisible(kind == Done::Built);
    ButtonDoneIso->setVisible(kind == Done::Built);
    // Comes after the text and the visible buttons are settled, as both decide the size.
    FormDone->adjustSize();
    // With the main window hidden no dialog appears, but DoneText and doneShown_ are set all the
    // same. show() does not wait for the author, so the caller goes on at once.
    if (isVisible()) {
        FormDone->show();
        FormDone->raise();
    }
}

} // namespace kavimaker
