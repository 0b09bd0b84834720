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
//                              the check below, whose errors stop it.
//   Kavimaker --check FOLDER   without a window: the check before burning, each finding a line on
//                              standard error; exit status 1 when one is an error.
#include "configurator/KonfigUtils.h"
#include "configurator/Startup.h"

#include "platform/QtServices.h"

#include "assets/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace kavimaker;

namespace {

// Messages of a batch build: one line each on standard error.
class ConsoleMessages : public platform::Messages {
public:
    void error(const QString& text) override {
        print("Fehler: ", text);
        errors = true;
    }
    void warning(const QString& text) override { print("Warnung: ", text); }
    void information(const QString& text) override { print("Hinweis: ", text); }
    // Nobody to ask: a batch build keeps what the disc holds.
    Answer question(const QString&, bool) override { return Answer::Yes; }
    bool errors = false;

private:
    static void print(const char* kind, QString text) {
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        std::fprintf(stderr, "%s%s\n", kind, text.toLocal8Bit().constData());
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
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

struct BatchOptions {
    QString folder;
    QString audio;
    int audioTime = 0;
    bool fresh = false;
    bool check = false;
    bool fillPictures = false;
    QString iso;
};

int batchBuild(const BatchOptions& options) {
    const QString& folder = options.folder;
    platform::DesktopServices desktop(QStringLiteral("Kavimaker"));
    ConsoleMessages messages;
    const QFileInfo info(folder);
    if (!info.isDir()) {
        messages.error(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(folder));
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
    if (!options.audio.isEmpty()) {
        mainForm.chkAudioPlay->setChecked(true);
        mainForm.Edit5->setText(QFileInfo(options.audio).absoluteFilePath());
        mainForm.speAudioTime->setValue(options.audioTime);
    }
    mainForm.Button2Click();
    if (options.fillPictures)
        for (const QString& video : mainForm.MakeMissingPictures())
            messages.information(QStringLiteral("Aus dem Video \"%1\" konnte kein Bild gewonnen werden.").arg(video));
    if (options.check) {
        bool failed = messages.errors;
        for (const TMainForm::Finding& f : mainForm.CheckDisc()) {
            std::fprintf(stderr, "%s\n", TMainForm::FindingText(f).toLocal8Bit().constData());
            failed |= f.level == TMainForm::Finding::Error;
        }
        return failed ? 1 : 0;
    }
    const bool built = mainForm.Button9Click();
    if (built && !options.iso.isEmpty() && !messages.errors) {
        const QList<TMainForm::Finding> findings = mainForm.CheckDisc();
        for (const TMainForm::Finding& f : findings)
            std::fprintf(stderr, "%s\n", TMainForm::FindingText(f).toLocal8Bit().constData());
        const bool clean = std::none_of(findings.cbegin(), findings.cend(), [](const TMainForm::Finding& f) {
            return f.level == TMainForm::Finding::Error;
        });
        if (!clean || !mainForm.WriteIso(QFileInfo(options.iso).absoluteFilePath()))
            messages.errors = true;
    }
    std::printf("%s\n%s\n", mainForm.Label6->text().toLocal8Bit().constData(),
                mainForm.Label10->text().toLocal8Bit().constData());
    return messages.errors ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    BatchOptions options;
    bool batch = false;
    for (int i = 1; i < argc; ++i) {
        const bool build = std::strcmp(argv[i], "--build") == 0;
        const bool audio = std::strcmp(argv[i], "--audio") == 0;
        const bool time = std::strcmp(argv[i], "--audio-time") == 0;
        const bool check = std::strcmp(argv[i], "--check") == 0;
        const bool iso = std::strcmp(argv[i], "--iso") == 0;
        if (std::strcmp(argv[i], "--fresh") == 0)
            options.fresh = true;
        if (std::strcmp(argv[i], "--fill-pictures") == 0)
            options.fillPictures = true;
        if (!build && !audio && !time && !check && !iso)
            continue;
        if (i + 1 >= argc) {
            std::fprintf(stderr,
                         "Aufruf: %s --build ORDNER [--fresh] [--fill-pictures] [--iso DATEI] [--audio DATEI [--audio-time SEKUNDEN]]\n"
                         "        %s --check ORDNER\n",
                         argv[0], argv[0]);
            return 2;
        }
        const QString value = QFile::decodeName(argv[++i]);
        if (build || check) {
            batch = true;
            options.folder = value;
            options.check = check;
        } else if (iso) {
            options.iso = value;
        } else if (audio) {
            options.audio = value;
        } else {
            options.audioTime = value.toInt();
        }
    }
    if (batch) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietToolkit);
    }

    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    platform::installGermanTranslations();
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
    QObject::connect(&windows.main, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
