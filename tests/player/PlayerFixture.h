#pragma once
#include "player/Startup.h"

#include "platform/StandIns.h"

#include "TestSupport.h"

#include <memory>

// A player started on a disc root in a temporary folder, with stand-in services and a set screen.
class PlayerFixture : public kavilo::PlayerWindows {
public:
    PlayerFixture() { s.screen.set(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728)); }
    // Before the stand-ins and the root go.
    ~PlayerFixture() { stop(); }

    QString root() const { return dir.path(); }
    void file(const QString& relative, const QByteArray& bytes) { testsupport::writeFile(dir / relative, bytes); }
    void menu(const QByteArray& text) { file(QStringLiteral("Kavilo.INI"), text); }
    void picture(const QString& relative, int w = 320, int h = 240) { file(relative, testsupport::jpegBytes(w, h)); }

    // Creates the forms as the program entry does. False when the start ended with a message.
    bool start(const QStringList& extraArguments = {}) {
        const QString exe = dir / QStringLiteral("Kavilo.EXE");
        if (!PlayerWindows::start(services(), exe, QStringList{exe} + extraArguments))
            return false;
        // As a user sees them a moment after the start.
        if (waitForLinks)
            main->waitForLinks();
        return true;
    }
    void select(int index) {
        control->ListBox1->setItemIndex(index);
        control->ListBox1Click();
    }
    QStringList errors() const {
        QStringList out;
        for (const auto& b : s.messages.boxes)
            if (b.kind == platform::standins::RecordingMessages::Kind::Error)
                out.append(b.text);
        return out;
    }

    // The stand-ins, with the real shell when a test sets one.
    platform::Services services() {
        platform::Services sv = s.services();
        if (shell)
            sv.shell = shell;
        return sv;
    }

    testsupport::TempDir dir;
    platform::standins::StandInServices s;
    platform::Shell* shell = nullptr;
    // Off: the link entries arrive through the event loop, as they do in the program.
    bool waitForLinks = true;
};
