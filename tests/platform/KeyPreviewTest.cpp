#include "platform/widgets/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

struct Key {
    int form;            // which of the two windows has the focus
    QEvent::Type type;
    quint64 time;        // 0: made up in-process, without a time
    bool repeat = false; // marked as a repeat by the platform
};

} // namespace

// Enter toggles on its release; a held key must reach the up handlers once, however the platform
// delivers the server's repeats and wherever the focus goes meanwhile.
TEST(KeyPreview, AHeldKeyReachesTheUpHandlersOncePerRelease) {
    const auto P = QEvent::KeyPress, R = QEvent::KeyRelease;
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int ups;
    };
    const Case cases[] = {
        {"held, every repeat recognised",
         {{0, P, 100}, {0, R, 760, true}, {0, P, 760, true}, {0, R, 800, true}, {0, P, 800, true}, {0, R, 2100}},
         1},
        {"held, each repeat's press read after its release",
         {{0, P, 100}, {0, R, 760}, {0, P, 760}, {0, R, 800}, {0, P, 801}, {0, R, 840, true}, {0, P, 840, true},
          {0, R, 2100}},
         1},
        {"held, the focus moves to the other window after the first toggle",
         {{0, P, 100}, {0, R, 760}, {1, P, 760}, {1, R, 800}, {1, P, 800}, {1, R, 2100}},
         1},
        {"two presses", {{0, P, 100}, {0, R, 200}, {0, P, 400}, {0, R, 500}}, 2},
        {"two quick presses", {{0, P, 100}, {0, R, 150}, {0, P, 175}, {0, R, 230}}, 2},
        {"the second press in the other window", {{0, P, 100}, {0, R, 200}, {1, P, 400}, {1, R, 500}}, 2},
        {"made up without a time", {{0, P, 0}, {0, R, 0}, {0, P, 0}, {0, R, 0}}, 2},
    };
    quint64 base = 1000000;
    for (const Case& c : cases) {
        QWidget forms[2];
        int ups = 0;
        const KeyPreview::Handler up = [&](int& key, Qt::KeyboardModifiers) { ups += key == VK_RETURN; };
        KeyPreview first(&forms[0], {}, up), second(&forms[1], {}, up);
        for (const Key& k : c.keys) {
            QKeyEvent e(k.type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), k.repeat);
            e.setTimestamp(k.time ? base + k.time : 0);
            QApplication::sendEvent(&forms[k.form], &e);
        }
        EXPECT_EQ(ups, c.ups) << c.what;
        base += 1000000;
    }
}

// The toggle lets events run while it changes the windows: a later key is handled meanwhile, and the
// first one, travelling on to the parents of its receiver, must not reach a handler again.
TEST(KeyPreview, AKeyReachesAHandlerOnceWhenTheHandlerLetsOtherKeysRun) {
    QWidget form, other;
    auto* child = new QWidget(&form);
    child->setFocusPolicy(Qt::StrongFocus);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    child->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), child);
    int ups = 0, downs = 0;
    KeyPreview preview(
        &form, [&](int&, Qt::KeyboardModifiers) { ++downs; },
        [&](int&, Qt::KeyboardModifiers) {
            if (++ups > 1)
                return;
            // The focus leaves the window, and a key pressed meanwhile comes in.
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            QKeyEvent later(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            later.setTimestamp(900);
            QApplication::sendEvent(&form, &later);
        });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    press.setTimestamp(100);
    QApplication::sendEvent(child, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    release.setTimestamp(500);
    QApplication::sendEvent(child, &release);
    EXPECT_EQ(downs, 2) << "the Return and the later Escape";
    EXPECT_EQ(ups, 1);
}
