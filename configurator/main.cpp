// Kavimaker, the configurator: turns a folder into an autostarting video menu.
//
//   Kavimaker                  the window
//   Kavimaker --build FOLDER [--fresh] [--audio FILE [--audio-time SECONDS]]
//                              without a window: FOLDER as the disc root, scanned, then "Erstellen";
//                              a menu file already there keeps its entries and appearance, new videos
//                              come after them (--fresh: the scan alone). With --audio, FILE plays at
//                              start (as chosen on the AutoPlay page). --fill-pictures makes the missing
//                              pictures from frames of the videos first. The result labels on standard
//                              output, every message on standard error, exit status 1 when an error
//                              was shown. With --iso, the image of the built root goes to FILE after
//                              the check below, whose errors stop it. --no-web leaves out the menu's
//                              web page "index.html", --no-linux the Linux player. With --burn DEVICE the image (of --iso, else a
//                              temporary one) goes to the drive and is read back; a medium that holds
//                              data is refused unless --erase is given; --simulate writes nothing.
//   Kavimaker --check FOLDER   without a window: the check before burning, each finding a line on
//                              standard error; exit status 1 when one is an error.
//   Kavimaker --help, --version
// A command line it does not understand is an error on standard error with the usage line, exit status 2.
#include "configurator/KonfigUtils.h"
#include "platform/Translate.h"
#include "configurator/Startup.h"

#include "platform/QtServices.h"

#include "assets/Artwork.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <variant>

using namespace kavimaker;

namespace {

// Messages of a batch build: one line each on standard error.
class ConsoleMessages : public platform::Messages {
public:
    void error(const QString& text) override {
        print(QT_TRANSLATE_NOOP("Kavimaker", "Fehler: "), text);
        errors = true;
    }
    void warning(const QString& text) override { print(QT_TRANSLATE_NOOP("Kavimaker", "Warnung: "), text); }
    void information(const QString& text) override { print(QT_TRANSLATE_NOOP("Kavimaker", "Hinweis: "), text); }
    // Nobody to ask: a batch build keeps what the disc holds.
    Answer question(const QString&, bool) override { return Answer::Yes; }
    bool errors = false;

private:
    static void print(const char* kind, QString text) {
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        std::fprintf(stderr, "%s%s\n", Kavimaker::tr(kind).toLocal8Bit().constData(), VisibleControls(text).toLocal8Bit().constData());
    }
};

// The dialogs of a batch build: the folder dialog answers the disc root; nothing else is asked.
class BatchDialogs : public platform::Dialogs {
public:
    explicit BatchDialogs(QString root) : root_(std::move(root)) {}
    QStringList openFiles(const platform::FileRequest&) override { return {}; }
    QString saveFile(const platform::FileRequest&) override { return {}; }
    std::optional<int> chooseColor(int) override { return std::nullopt; }
    std::optional<platform::FontSpec> chooseFont(const platform::FontSpec&) override { return std::nullopt; }
    QString chooseFolder(const QString&, const QString& root) override {
        return root.isEmpty() ? root_ : QString();
    }

private:
    QString root_;
};

// Standard error belongs to the build's messages; the toolkit's own notes stay out of it.
void quietToolkit(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", VisibleControls(text).toLocal8Bit().constData());
}

struct BatchOptions {
    QString folder;
    QString audio;
    int audioTime = 0;
    bool fresh = false;
    bool check = false;
    bool fillPictures = false;
    bool webPage = true;
    bool linuxPlayer = true;
    QString iso;
    QString burn;
    bool erase = false;
    bool simulate = false;
};

// Progress of a burn on standard error, a line at each tenth and phase.
class BurnProgressLines {
public:
    bool operator()(const platform::burn::Progress& p) {
        const int tenth = p.total > 0 ? int(p.done * 10 / p.total) : 0;
        if (p.phase != phase_ || tenth != tenth_) {
            phase_ = p.phase;
            tenth_ = tenth;
            std::fprintf(stderr, "%s\n", TMainForm::ProgressText(p).toLocal8Bit().constData());
        }
        return true;
    }

private:
    int phase_ = -1;
    int tenth_ = -1;
};

int batchBuild(const BatchOptions& options) {
    const QString& folder = options.folder;
    platform::DesktopServices desktop(QStringLiteral("Kavimaker"));
    ConsoleMessages messages;
    const QFileInfo info(folder);
    if (!info.isDir()) {
        messages.error(Kavimaker::tr("Der Ordner \"%1\" existiert nicht.").arg(folder));
        return 1;
    }
    BatchDialogs dialogs(IncludeBackslash(info.absoluteFilePath()));
    platform::Services services = desktop.services();
    services.messages = &messages;
    services.dialogs = &dialogs;
    static_cast<platform::Application*>(QCoreApplication::instance())->setMessages(&messages);

    ConfiguratorWindows windows(services);
    TMainForm& mainForm = windows.main;
    mainForm.FreshScan = options.fresh;
    mainForm.chkWebPage->setChecked(options.webPage);
    if (!options.audio.isEmpty()) {
        mainForm.chkAudioPlay->setChecked(true);
        mainForm.Edit5->setText(QFileInfo(options.audio).absoluteFilePath());
        mainForm.speAudioTime->setValue(options.audioTime);
    }
    // Scan and build in one go: the root's size after the build takes the sizes the scan has just taken.
    mainForm.TreeScanner1.KeepSizes = true;
    mainForm.Button2Click();
    // The command line, not the disc as it was, decides.
    mainForm.chkLinuxPlayer->setChecked(options.linuxPlayer);
    if (options.fillPictures)
        for (const QString& video : mainForm.MakeMissingPictures())
            messages.information(Kavimaker::tr("Aus dem Video \"%1\" konnte kein Bild gewonnen werden.").arg(video));
    if (options.check) {
        bool failed = messages.errors;
        for (const TMainForm::Finding& f : mainForm.CheckDisc()) {
            std::fprintf(stderr, "%s\n", VisibleControls(TMainForm::FindingText(f)).toLocal8Bit().constData());
            failed |= f.level == TMainForm::Finding::Error;
        }
        return failed ? 1 : 0;
    }
    const bool built = mainForm.Button9Click();
    if (built && (!options.iso.isEmpty() || !options.burn.isEmpty()) && !messages.errors) {
        const QList<TMainForm::Finding> findings = mainForm.CheckDisc();
        for (const TMainForm::Finding& f : findings)
            std::fprintf(stderr, "%s\n", VisibleControls(TMainForm::FindingText(f)).toLocal8Bit().constData());
        const bool clean = std::none_of(findings.cbegin(), findings.cend(), [](const TMainForm::Finding& f) {
            return f.level == TMainForm::Finding::Error;
        });
        const QString image = options.iso.isEmpty() ? QString() : QFileInfo(options.iso).absoluteFilePath();
        TMainForm::BurnChoice choice;
        choice.drive = options.burn;
        choice.erase = options.erase;
        choice.simulate = options.simulate;
        // The drive is looked at before the image is made: a wrong target costs no image.
        if (!clean || (!options.burn.isEmpty() && !mainForm.BurnTargetReady(&choice, false)) ||
            (!image.isEmpty() && !mainForm.WriteIso(image))) {
            messages.errors = true;
        } else if (!options.burn.isEmpty()) {
            if (!mainForm.BurnImage(image, choice, false, BurnProgressLines()))
                messages.errors = true;
        }
    }
    std::printf("%s\n%s\n", mainForm.Label6->text().toLocal8Bit().constData(),
                mainForm.Label10->text().toLocal8Bit().constData());
    return messages.errors ? 1 : 0;
}

void print(FILE* to, const QString& text) {
    std::fputs(VisibleControls(text).toLocal8Bit().constData(), to);
}

const char* const kUsage = QT_TRANSLATE_NOOP("Kavimaker", "Aufruf: %1 [ORDNER | --build ORDNER [--fresh] [--fill-pictures] [--no-web] [--no-linux] [--iso DATEI] "
                           "[--burn GERÄT [--erase] [--simulate]] "
                           "[--audio DATEI [--audio-time SEKUNDEN]] | --check ORDNER | --help | --version]\n");

// Reads the command line. Returns the options, or the exit status when there is nothing more to do:
// 0 after --help or --version, 2 after an error.
std::variant<BatchOptions, int> parseCommandLine(const QStringList& arguments, bool* batch) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Kavimaker::tr(
        "Macht aus einem Ordner, dem Hauptverzeichnis einer CD, DVD oder eines USB-Sticks, ein selbststartendes "
        "Videomenü.\nOhne Optionen öffnet sich das Fenster; mit --build oder --check arbeitet das Programm "
        "ohne Fenster."));
    const QCommandLineOption build(QStringLiteral("build"),
                                   Kavimaker::tr("Durchsucht ORDNER als Hauptverzeichnis und erstellt das Menü wie "
                                                  "\"Erstellen\"; ein vorhandenes Menü behält seine Einträge."),
                                   Kavimaker::tr("ORDNER"));
    const QCommandLineOption fresh(QStringLiteral("fresh"),
                                   Kavimaker::tr("Mit --build: das Menü allein aus der Suche, ohne die alten Einträge."));
    const QCommandLineOption fill(QStringLiteral("fill-pictures"),
                                  Kavimaker::tr("Mit --build: fehlende Bilder zuerst aus Videobildern erzeugen."));
    const QCommandLineOption noWeb(QStringLiteral("no-web"),
                                   Kavimaker::tr("Mit --build: ohne die Webseite \"index.html\"."));
    const QCommandLineOption noLinux(QStringLiteral("no-linux"),
                                     Kavimaker::tr("Mit --build: ohne den Linux-Player (Ordner \"Linux\", \"autorun.sh\")."));
    const QCommandLineOption iso(QStringLiteral("iso"),
                                 Kavimaker::tr("Mit --build: danach prüfen und das Abbild nach DATEI schreiben."),
                                 Kavimaker::tr("DATEI"));
    const QCommandLineOption burn(QStringLiteral("burn"),
                                  Kavimaker::tr("Mit --build: danach prüfen, das Abbild auf den Datenträger im Laufwerk "
                                                 "GERÄT brennen (/dev/sr0; stdio:DATEI für eine Datei) und zurücklesen."),
                                  Kavimaker::tr("GERÄT"));
    const QCommandLineOption erase(QStringLiteral("erase"),
                                   Kavimaker::tr("Mit --burn: einen Datenträger mit Daten löschen und neu beschreiben."));
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      Kavimaker::tr("Mit --burn: nur simulieren, nichts schreiben."));
    const QCommandLineOption audio(QStringLiteral("audio"),
                                   Kavimaker::tr("Mit --build: DATEI beim Start abspielen."), Kavimaker::tr("DATEI"));
    const QCommandLineOption audioTime(QStringLiteral("audio-time"),
                                       Kavimaker::tr("Mit --audio: Spieldauer in Sekunden (0: ganz)."),
                                       Kavimaker::tr("SEKUNDEN"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   Kavimaker::tr("Prüft ORDNER vor dem Brennen; jeder Befund eine Zeile."),
                                   Kavimaker::tr("ORDNER"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Kavimaker::tr("Zeigt diese Hilfe."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Kavimaker::tr("Zeigt die Version."));
    parser.addOptions({build, fresh, fill, noWeb, noLinux, iso, burn, erase, simulate, audio, audioTime, check, help, version});
    parser.addPositionalArgument(Kavimaker::tr("ORDNER"), Kavimaker::tr("Öffnet das Fenster mit ORDNER als Hauptverzeichnis."),
                                 QLatin1Char('[') + Kavimaker::tr("ORDNER") + QLatin1Char(']'));

    const QString program = QFileInfo(arguments.value(0, QStringLiteral("kavimaker"))).fileName();
    const auto fail = [&](const QString& why) {
        print(stderr, program + QStringLiteral(": ") + why + QLatin1Char('\n') + Kavimaker::tr(kUsage).arg(program));
        return 2;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, Kavimaker::tr("Kavimaker %1\n").arg(QStringLiteral(KAVI_VERSION)));
        return 0;
    }
    // One folder without options: the window opens with it as the root (a file manager's "Öffnen mit").
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1 || (!positional.isEmpty() && (parser.isSet(build) || parser.isSet(check))))
        return fail(Kavimaker::tr("Unerwartetes Argument \"%1\".").arg(positional.last()));
    if (parser.isSet(build) && parser.isSet(check))
        return fail(Kavimaker::tr("--build und --check schließen einander aus."));
    if (!parser.isSet(build)) {
        for (const QCommandLineOption* o : {&fresh, &fill, &noWeb, &noLinux, &iso, &burn, &audio, &audioTime})
            if (parser.isSet(*o))
                return fail(Kavimaker::tr("--%1 gilt nur mit --build.").arg(o->names().first()));
    }
    if (parser.isSet(iso) && parser.value(iso).isEmpty())
        return fail(Kavimaker::tr("--iso braucht den Namen einer Datei für das Abbild."));
    if (parser.isSet(burn) && parser.value(burn).isEmpty())
        return fail(Kavimaker::tr("--burn braucht ein Laufwerk, etwa /dev/sr0."));
    for (const QCommandLineOption* o : {&erase, &simulate})
        if (parser.isSet(*o) && !parser.isSet(burn))
            return fail(Kavimaker::tr("--%1 gilt nur mit --burn.").arg(o->names().first()));
    if (parser.isSet(audioTime) && !parser.isSet(audio))
        return fail(Kavimaker::tr("--audio-time gilt nur mit --audio."));
    BatchOptions options;
    *batch = parser.isSet(build) || parser.isSet(check);
    options.check = parser.isSet(check);
    options.folder = *batch ? parser.value(options.check ? check : build) : positional.value(0);
    options.fresh = parser.isSet(fresh);
    options.fillPictures = parser.isSet(fill);
    options.webPage = !parser.isSet(noWeb);
    options.linuxPlayer = !parser.isSet(noLinux);
    options.iso = parser.value(iso);
    options.burn = parser.value(burn);
    options.erase = parser.isSet(erase);
    options.simulate = parser.isSet(simulate);
    options.audio = parser.value(audio);
    if (parser.isSet(audioTime)) {
        bool number = false;
        options.audioTime = parser.value(audioTime).toInt(&number);
        if (!number || options.audioTime < 0)
            return fail(Kavimaker::tr("--audio-time braucht eine Zahl von Sekunden, nicht \"%1\".")
                            .arg(parser.value(audioTime)));
    }
    if (*batch && options.folder.isEmpty())
        return fail(Kavimaker::tr("Kein Ordner angegeben."));
    return options;
}

} // namespace
int main(int argc, char** argv) {
    BatchOptions options;
    bool batch = false;
    {
        // The command line is read before the toolkit meets a display: help, version and errors need none.
        QCoreApplication reading(argc, argv);
        InstallAuthorLanguage(QFileInfo(platform::programFile(argv[0])).absolutePath());
        const std::variant<BatchOptions, int> parsed = parseCommandLine(QCoreApplication::arguments(), &batch);
        if (const int* status = std::get_if<int>(&parsed))
            return *status;
        options = std::get<BatchOptions>(parsed);
        if (!batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            print(stderr, Kavimaker::tr("Kavimaker: keine Anzeige für das Fenster (DISPLAY ist nicht gesetzt). "
                                        "Ohne Fenster: --build ORDNER oder --check ORDNER, mehr mit --help.\n"));
            return 1;
        }
    }
    if (batch) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietToolkit);
    }

    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    InstallAuthorLanguage();
    QApplication::setApplicationName(QStringLiteral("Kavimaker"));
    QApplication::setQuitOnLastWindowClosed(false);
    InitConfiguratorFolder(QCoreApplication::applicationFilePath());
    if (batch)
        return batchBuild(options);

    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(artwork::kaviloIcon(size)));
    QApplication::setWindowIcon(icon);

    platform::DesktopServices desktop(QStringLiteral("Kavimaker"));
    app.setMessages(&desktop.messages);

    ConfiguratorWindows windows(desktop.services());
    windows.main.show();
    if (!options.folder.isEmpty()) {
        const QFileInfo root(options.folder);
        if (root.isDir())
            windows.main.OpenRoot(root.absoluteFilePath());
        else
            desktop.messages.warning(Kavimaker::tr("\"%1\" ist kein Ordner.").arg(options.folder));
    }
    QObject::connect(&windows.main, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
