#pragma once
#include "platform/Services.h"

#include <QList>
#include <QVariant>

#include <deque>
#include <functional>

// Stand-ins for the services, for tests: they record what was asked and answer from a script.
namespace platform::standins {

class RecordingMessages : public Messages {
public:
    enum class Kind { Error, Warning, Information, Question };
    struct Box {
        Kind kind;
        QString text;
    };
    void error(const QString& text) override { boxes.append({Kind::Error, text}); }
    void warning(const QString& text) override { boxes.append({Kind::Warning, text}); }
    void information(const QString& text) override { boxes.append({Kind::Information, text}); }
    // Takes the next scripted answer; with none left it answers as a closed box.
    Answer question(const QString& text, bool cancel) override {
        boxes.append({Kind::Question, text});
        if (answers.empty())
            return cancel ? Answer::Cancel : Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QList<Box> boxes;
    std::deque<Answer> answers;
};

// Each call takes the next answer of its kind; with none left it answers as a cancelled dialog.
class ScriptedDialogs : public Dialogs {
public:
    QStringList openFiles(const FileRequest& r) override;
    QString saveFile(const FileRequest& r) override;
    std::optional<int> chooseColor(int initial) override;
    std::optional<FontSpec> chooseFont(const FontSpec& initial) override;
    QString chooseFolder(const QString& title, const QString& root) override;

    std::deque<QStringList> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<std::optional<int>> colorAnswers;
    std::deque<std::optional<FontSpec>> fontAnswers;
    // A folder answer outside the given root is refused as the real dialog refuses it: empty.
    std::deque<QString> folderAnswers;

    QList<FileRequest> fileRequests;
    QStringList folderRoots;
};

class FixedScreen : public Screen {
public:
    explicit FixedScreen(QRect screen = QRect(0, 0, 1024, 768), QRect work = QRect(0, 0, 1024, 728))
        : screen_(screen), work_(work) {}
    QRect geometry() const override { return screen_; }
    QRect workArea() const override { return work_; }
    void set(QRect screen, QRect work) {
        screen_ = screen;
        work_ = work;
    }

private:
    QRect screen_, work_;
};

// Counts the calls; processMessages also runs the Qt event queue unless told not to, and runs a hook
// first so a test can act "while messages are processed".
class CountingAppHelpers : public AppHelpers {
public:
    void processMessages() override;
    void minimize() override { ++minimizeCalls; }
    int processCalls = 0;
    int minimizeCalls = 0;
    bool runEventQueue = true;
    std::function<void()> onProcess;
};

class RecordingShell : public Shell {
public:
    struct Launch {
        QString file, parameters, workingFolder;
        int showCommand;
    };
    quint32 launchFile(const QString& file, const QString& parameters, const QString& workingFolder,
                       int showCommand) override {
        launches.append({file, parameters, workingFolder, showCommand});
        return results.empty() ? 42 : takeResult();
    }
    bool showInFileManager(const QString& path) override {
        shown.append(path);
        return true;
    }

    QList<Launch> launches;
    QStringList shown;
    std::deque<quint32> results;   // scripted results; 42 when none are left

private:
    quint32 takeResult() {
        const quint32 r = results.front();
        results.pop_front();
        return r;
    }
};

// All stand-ins together, for a test fixture.
struct StandInServices {
    RecordingMessages messages;
    ScriptedDialogs dialogs;
    FixedScreen screen;
    CountingAppHelpers app;
    RecordingShell shell;
    Services services() { return {&messages, &dialogs, &screen, &app, &shell}; }
};

} // namespace platform::standins
