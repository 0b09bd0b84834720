// Kavimaker, the configurator: turns a folder into an autostarting video menu.
//
//   Kavimaker                  the window
//   Kavimaker --build FOLDER   without a window: FOLDER as the disc root, scanned, then "Erstellen";
//                              the result labels on standard output, every message on standard error,
//                              exit status 1 when an error was shown.
#include "KonfigMain.h"
#include "KonfigUtils.h"
#include "View.h"

#include <QtServices.h>

#include <Artwork.h>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstring>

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

int batchBuild(const QString& folder) {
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

    TMainForm mainForm(services);
    TFormView formView(&mainForm);
    mainForm.FormView = &formView;
    mainForm.Button2Click();
    mainForm.Button9Click();
    std::printf("%s\n%s\n", mainForm.Label6->text().toLocal8Bit().constData(),
                mainForm.Label10->text().toLocal8Bit().constData());
    mainForm.FormView = nullptr;
    return messages.errors ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QString buildFolder;
    bool batch = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--build") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Aufruf: %s --build ORDNER\n", argv[0]);
                return 2;
            }
            batch = true;
            buildFolder = QFile::decodeName(argv[i + 1]);
            break;
        }
    }
    if (batch) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietToolkit);
    }

    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    QApplication::setApplicationName(QStringLiteral("Kavimaker"));
    QApplication::setQuitOnLastWindowClosed(false);
    InitConfiguratorFolder(QCoreApplication::applicationFilePath());
    if (batch)
        return batchBuild(buildFolder);

    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(artwork::kaviloIcon(size)));
    QApplication::setWindowIcon(icon);

    platform::DesktopServices desktop(QStringLiteral("Kavimaker"));
    app.setMessages(&desktop.messages);

    TMainForm mainForm(desktop.services());
    TFormView formView(&mainForm);
    mainForm.FormView = &formView;
    mainForm.show();
    QObject::connect(&mainForm, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
