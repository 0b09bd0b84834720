// The video-tool chooser: its list, its buttons, and the tool it leaves behind.
#include "PlayerFixture.h"

#include "player/UnitShell.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kavilo;

namespace {

struct Chooser : PlayerFixture {
    explicit Chooser(QString found) {
        menu("[Videos]\r\nClip=Clip.avi\r\n");
        started = start();
        control->FindVideoTools = [this, found] {
            ++scans;
            return found;
        };
    }
    TFormShell& shell() const { return static_cast<TFormShell&>(control->chooser()); }
    // Opens the chooser; `act` runs while it is up, as the user would.
    void open(const std::function<void(TFormShell&)>& act) {
        TFormShell& shell = this->shell();
        QTimer::singleShot(0, &shell, [&shell, act] {
            act(shell);
            if (shell.isVisible())
                shell.reject();
        });
        control->ChangeVideoTool();
    }
    QStringList items() const {
        QStringList out;
        for (int i = 0; i < shell().ListBox1->count(); ++i)
            out.append(shell().ListBox1->text(i));
        return out;
    }
    bool started = false;
    int scans = 0;
};

void click(TFormShell& s, int row) {
    s.ListBox1->setItemIndex(row);
    s.ListBox1Click();
}

} // namespace

TEST(VideoToolChooser, FoundToolsAreChosenKeptAndForgottenByStandard) {
    Chooser c("/usr/bin/mpv\r\n\r\n/usr/bin/vlc\r\n");
    ASSERT_TRUE(c.started);
    bool okEnabled = false;
    int selected = 0;
    c.open([&](TFormShell& s) {
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.size(), QSize(305, 190));
        okEnabled = s.Button1->isEnabled();
        selected = s.ListBox1->itemIndex();
        click(s, 2);
        s.Button1Click();
    });
    EXPECT_EQ(c.items(), QStringList({"/usr/bin/mpv", "", "/usr/bin/vlc"}));   // an empty item stays
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(c.main->videoTool(), "/usr/bin/vlc");

    // The list is kept; "OK" without touching anything keeps the tool.
    c.open([](TFormShell& s) { s.Button1Click(); });
    EXPECT_EQ(c.scans, 1);
    EXPECT_EQ(c.main->videoTool(), "/usr/bin/vlc");
    // Closed any other way it takes the edit field too.
    c.open([](TFormShell& s) { click(s, 0); });
    EXPECT_EQ(c.main->videoTool(), "/usr/bin/mpv");
    // "Standard" empties it.
    c.open([](TFormShell& s) { s.Button2Click(); });
    EXPECT_EQ(c.main->videoTool(), "");
}

TEST(VideoToolChooser, NothingFoundThenSearch) {
    Chooser c("");
    ASSERT_TRUE(c.started);
    c.s.dialogs.openAnswers.push_back({"/opt/Player/player"});
    bool okBefore = true, okAfter = false;
    QString edit;
    c.open([&](TFormShell& s) {
        okBefore = s.Button1->isEnabled();
        EXPECT_EQ(s.ListBox1->count(), 1);
        EXPECT_EQ(s.ListBox1->text(0), "Keinen Eintrag in der Registry gefunden");
        s.SpeedButton1Click();
        okAfter = s.Button1->isEnabled();
        edit = s.Edit1->text();
        s.Button1Click();
    });
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(edit, "/opt/Player/player");
    EXPECT_EQ(c.items(), QStringList({"/opt/Player/player"}));
    EXPECT_EQ(c.main->videoTool(), "/opt/Player/player");
    const platform::FileRequest request = c.s.dialogs.fileRequests.last();
    EXPECT_EQ(request.title, "Programm suchen");
    EXPECT_EQ(request.filter, "Anwendungen (*);;Alle (*)");

    // Found in other case: nothing added, the listed item selected; a new one is added and selected.
    c.s.dialogs.openAnswers.push_back({"/OPT/player/PLAYER"});
    c.s.dialogs.openAnswers.push_back({"/usr/bin/neu"});
    int selectedAfterCase = -1, selectedAfterNew = -1;
    c.open([&](TFormShell& s) {
        s.SpeedButton1Click();
        selectedAfterCase = s.ListBox1->itemIndex();
        s.SpeedButton1Click();
        selectedAfterNew = s.ListBox1->itemIndex();
        s.Button1Click();
    });
    EXPECT_EQ(c.items(), QStringList({"/opt/Player/player", "/usr/bin/neu"}));
    EXPECT_EQ(selectedAfterCase, 0);
    EXPECT_EQ(selectedAfterNew, 1);
    EXPECT_EQ(c.scans, 1);
    // A cancelled search changes nothing.
    c.open([](TFormShell& s) {
        s.SpeedButton1Click();
        s.Button1Click();
    });
    EXPECT_EQ(c.main->videoTool(), "/usr/bin/neu");
}

TEST(VideoToolChooser, ARestartForgetsTheTool) {
    {
        Chooser c("/usr/bin/mpv\r\n");
        ASSERT_TRUE(c.started);
        c.open([](TFormShell& s) {
            click(s, 0);
            s.Button1Click();
        });
        EXPECT_EQ(c.main->videoTool(), "/usr/bin/mpv");
    }
    Chooser again("/usr/bin/mpv\r\n");
    ASSERT_TRUE(again.started);
    EXPECT_EQ(again.main->videoTool(), "");
    EXPECT_EQ(again.shell().ListBox1->count(), 0);
}

TEST(VideoToolChooser, EscapeDoesNotCloseIt) {
    Chooser c("/usr/bin/mpv\r\n");
    ASSERT_TRUE(c.started);
    bool stillUp = false;
    c.open([&](TFormShell& s) {
        click(s, 0);
        QTest::keyClick(s.ListBox1, Qt::Key_Escape);
        QTest::keyClick(&s, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stillUp = s.isVisible();
        s.Button1Click();
    });
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(c.main->videoTool(), "/usr/bin/mpv");
}
