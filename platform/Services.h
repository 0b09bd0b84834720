#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// Everything that reaches outside the process goes through these interfaces. A program's main creates
// the real ones (QtServices.h) and hands them down; tests hand down stand-ins (StandIns.h).
namespace platform {

// Modal boxes with one OK button. A "\r" in a text is a line break.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void error(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // A question with "Ja" and "Nein", and "Abbrechen" where `cancel` is offered; closing the box
    // answers Cancel where offered, No otherwise.
    enum class Answer { Yes, No, Cancel };
    virtual Answer question(const QString& text, bool cancel) = 0;
    // The same with buttons of their own captions for Yes, No and Cancel.
    virtual Answer ask(const QString& text, const QString& yes, const QString& no, const QString& cancel) {
        (void)yes, (void)no, (void)cancel;
        return question(text, true);
    }
};

struct FileRequest {
    QString title;
    QString filter;          // Qt filter text, e.g. "Bilder (*.jpg *.bmp);;Alle (*)"
    QString folder;          // start folder
    QString fileName;        // proposed name (save)
    QString defaultSuffix;   // added to a saved name without one
    bool multiple = false;   // open: several files
    bool mustExist = true;   // open: false accepts a typed name of a file that does not exist
};

struct FontSpec {
    QString name;
    int size = 8;            // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0;           // 0x00BBGGRR, negative = system colour
    bool operator==(const FontSpec&) const = default;
};

// Common dialogs. Every one answers empty (or nullopt) when the user cancels.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual QStringList openFiles(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    virtual std::optional<int> chooseColor(int initial) = 0;
    virtual std::optional<FontSpec> chooseFont(const FontSpec& initial) = 0;
    // Only `root` and what lies below it can be chosen; an empty root allows the whole file system.
    // The answer ends with "/".
    virtual QString chooseFolder(const QString& title, const QString& root) = 0;
};

// Screen size and work area (the screen without panels), in pixels.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QRect geometry() const = 0;
    virtual QRect workArea() const = 0;
};

// The application object's helpers.
class AppHelpers {
public:
    virtual ~AppHelpers() = default;
    // Lets pending window messages run; handlers may run nested inside the caller.
    virtual void processMessages() = 0;
    // Minimizes every top-level window of the program.
    virtual void minimize() = 0;
};

// The desktop shell: opening files and showing them in the file manager.
class Shell {
public:
    virtual ~Shell() = default;
    virtual quint32 launchFile(const QString& file, const QString& parameters, const QString& workingFolder,
                               int showCommand) = 0;
    // The file manager shows the folder of `path` with the file selected. False when nothing could
    // be shown.
    virtual bool showInFileManager(const QString& path) = 0;
};

// What a form needs of the outside world. The pointers are owned by whoever created them (main or a
// test) and outlive every form.
struct Services {
    Messages* messages = nullptr;
    Dialogs* dialogs = nullptr;
    Screen* screen = nullptr;
    AppHelpers* app = nullptr;
    Shell* shell = nullptr;
};

} // namespace platform
