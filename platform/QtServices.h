#pragma once
#include "platform/Services.h"

#include <QApplication>

#include <functional>

namespace platform {

class QtMessages : public Messages {
public:
    explicit QtMessages(QString title) : title_(std::move(title)) {}
    void error(const QString& text) override;
    void warning(const QString& text) override;
    void information(const QString& text) override;
    Answer question(const QString& text, bool cancel) override;
    Answer ask(const QString& text, const QString& yes, const QString& no, const QString& cancel) override;
    // The window a box belongs to, and the one that has the keys again when it closes; without it (or
    // when it gives none) the active window.
    void setOwner(std::function<QWidget*()> owner) { owner_ = std::move(owner); }

private:
    QWidget* owner() const;
    QString title_;
    std::function<QWidget*()> owner_;
};

class QtDialogs : public Dialogs {
public:
    QStringList openFiles(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    std::optional<int> chooseColor(int initial) override;
    std::optional<FontSpec> chooseFont(const FontSpec& initial) override;
    QString chooseFolder(const QString& title, const QString& root) override;
};

class QtScreen : public Screen {
public:
    QRect geometry() const override;
    QRect workArea() const override;
};

class QtAppHelpers : public AppHelpers {
public:
    void processMessages() override;
    void minimize() override;
};

class DesktopShell : public Shell {
public:
    quint32 launchFile(const QString& file, const QString& parameters, const QString& workingFolder,
                       int showCommand) override;
    bool showInFileManager(const QString& path) override;
};

// The real services, owned together.
struct DesktopServices {
    explicit DesktopServices(const QString& title) : messages(title) {}
    QtMessages messages;
    QtDialogs dialogs;
    QtScreen screen;
    QtAppHelpers app;
    DesktopShell shell;
    Services services() { return {&messages, &dialogs, &screen, &app, &shell}; }
};

// The look the forms were laid out for: the classic desktop style, where a group box's caption sits on
// its frame and a check box can take the caption's place, with the classic button-face palette.
void applyClassicStyle();

// Qt's own texts (standard dialogs, context menus) in German, as the programs' own are, whatever the
// desktop's language: from a "translations" folder beside the program when it carries one, else from
// the system's Qt. False when neither has them; the dialogs then stay English.
bool installGermanTranslations(const QString& programFolder = QString());

// The program's own file: what /proc/self/exe names, or argv[0] when the program was started through
// the ELF loader (a disc whose files have no exec bit). Usable before the application object exists.
QString programFile(const char* argv0);

// A program that travels with its own Qt: plugins from a "plugins" folder beside it (before the
// application object is made), fonts from a "fonts" folder (after).
void usePluginsBeside(const QString& programFolder);
void useFontsBeside(const QString& programFolder);

// The application object with the general error handler: an error that no handler caught is shown in
// an error box, and the program goes on. Its shown windows are minimized and restored together, as one
// application's are, whichever of them the window manager or the task bar minimizes or restores.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    void setMessages(Messages* messages) { messages_ = messages; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void followWindowState(QWidget* changed, Qt::WindowStates oldState);

    Messages* messages_ = nullptr;
    bool syncingWindows_ = false;
};

} // namespace platform
