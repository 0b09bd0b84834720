// Undo and redo of the author's changes, and the question before unwritten changes are lost.
#include "ConfiguratorFixture.h"

#include "platform/IniFile.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;
using Answer = platform::Messages::Answer;

namespace {

struct Window : Configurator {
    Window() {
        installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
        for (const char* video : {"A.avi", "B.avi", "C.avi"})
            testsupport::writeFile(root + "Filme/" + video, "video");
        chooseRoot(root);
    }
    QStringList entries() const { return items(main.ListBox3); }
    // The event loop's turn ends: what changed in it is one step.
    static void turn() { QCoreApplication::processEvents(); }
    TempDir dir;
    QString root = dir / "disc/";
};

} // namespace

TEST(History, EveryChangeOfListLeftOutAndAppearanceGoesBackAndForth) {
    Window w;
    const QStringList opened = w.entries();
    EXPECT_FALSE(w.main.ActionUndo->isEnabled());
    w.main.ListBox3->setItemIndex(1);
    w.main.Button1Click();   // B left out
    Window::turn();
    w.main.ListBox3->setText(1, "Schluss=Filme\\C.avi");
    w.main.SpinEdit2->setValue(7);   // the same turn: one step with the rename
    Window::turn();
    EXPECT_TRUE(w.main.ActionUndo->isEnabled());
    EXPECT_FALSE(w.main.ActionRedo->isEnabled());

    w.main.ActionUndo->trigger();
    EXPECT_EQ(w.entries(), QStringList({"A=Filme\\A.avi", "C=Filme\\C.avi"}));
    EXPECT_NE(w.main.SpinEdit2->value(), 7);
    EXPECT_EQ(w.main.LeftOut, QStringList({"Filme\\B.avi"}));
    w.main.ActionUndo->trigger();
    EXPECT_EQ(w.entries(), opened);
    EXPECT_TRUE(w.main.LeftOut.isEmpty());
    EXPECT_FALSE(w.main.ButtonLeftOut->isEnabled());
    EXPECT_FALSE(w.main.ActionUndo->isEnabled());
    EXPECT_FALSE(w.main.UnwrittenChanges()) << "back where it was opened";

    w.main.ActionRedo->trigger();
    w.main.ActionRedo->trigger();
    EXPECT_EQ(w.entries(), QStringList({"A=Filme\\A.avi", "Schluss=Filme\\C.avi"}));
    EXPECT_EQ(w.main.SpinEdit2->value(), 7);
    EXPECT_FALSE(w.main.ActionRedo->isEnabled());
    // A new change after an undo drops what could be redone.
    w.main.ActionUndo->trigger();
    w.main.Button10Click();
    w.main.ListBox3->setItemIndex(1);
    w.main.Button10Click();
    Window::turn();
    EXPECT_FALSE(w.main.ActionRedo->isEnabled());
    // Undo takes a change of this very turn too.
    w.main.ListBox3->addItem("Handbuch=Handbuch.pdf");
    w.main.ActionUndo->trigger();
    EXPECT_FALSE(w.entries().contains("Handbuch=Handbuch.pdf"));
}

TEST(History, ClosingWithUnwrittenChangesAsks) {
    struct Case {
        Answer answer;
        bool closed;
        QStringList written;   // the menu's entries afterwards
    };
    const Case cases[] = {
        {Answer::Cancel, false, {"A", "B", "C"}},   // "Abbrechen": the window stays, nothing lost
        {Answer::No, true, {"A", "B", "C"}},        // "Verwerfen"
        {Answer::Yes, true, {"A", "C"}},            // "Erstellen"
    };
    for (const Case& c : cases) {
        Window w;
        ASSERT_TRUE(w.main.Button9Click());
        // Written: closing asks nothing.
        EXPECT_FALSE(w.main.UnwrittenChanges());
        w.main.ListBox3->setItemIndex(1);
        w.main.Button1Click();
        w.s.messages.boxes.clear();
        w.s.messages.answers.push_back(c.answer);
        w.main.close();
        ASSERT_EQ(w.messageTexts(platform::standins::RecordingMessages::Kind::Question).size(), 1);
        EXPECT_EQ(w.main.isVisible(), !c.closed) << int(c.answer);
        EXPECT_EQ(platform::IniFile(w.root + "Kavilo.INI").keys("Videos"), c.written) << int(c.answer);
    }
}
