#include "platform/Colors.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/Launch.h"
#include "platform/QtServices.h"
#include "platform/StandIns.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace platform;

TEST(CommandLine, SplitsByWindowsRules) {
    struct Case {
        QString line;
        QStringList args;
    };
    // Backslashes are special only before a quote, so those in C:\Pfad\Datei.avi stay. Quotes may
    // open in the middle of an argument, an empty pair gives an empty argument, and a doubled
    // quote inside quotes stands for one. The last row shows that shell characters are plain text:
    // nothing is expanded and the semicolon starts no second command.
    const Case cases[] = {
        {"", {}},
        {"  a  b ", {"a", "b"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"(a\\\"b)", {R"(a\"b)"}},          // 3 backslashes + quote: one backslash, literal quote
        {R"(a\\"b c")", {R"(a\b c)"}},        // 2 backslashes + quote: one backslash, quote groups
        {R"(C:\Pfad\Datei.avi)", {R"(C:\Pfad\Datei.avi)"}},
        {R"("" x)", {"", "x"}},
        {R"("say ""hi""")", {R"(say "hi")"}},
        {"$(rm -rf x) `y` ;z", {"$(rm", "-rf", "x)", "`y`", ";z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line.toStdString();
}

TEST(Colors, WindowsValuesAndSystemColours) {
    struct Case {
        int value;
        QColor color;
    };
    // A Windows colour value keeps red in its lowest byte, so pure blue is 0xFF0000. Red, blue and
    // yellow reveal swapped channels, which the greys cannot.
    const Case cases[] = {
        {clBlack, QColor(0, 0, 0)},      {clWhite, QColor(255, 255, 255)}, {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},     {clYellow, QColor(255, 255, 0)},  {clSilver, QColor(192, 192, 192)},
        {clGray, QColor(128, 128, 128)}, {clGreen, QColor(0, 128, 0)},     {clWindow, QColor(255, 255, 255)},
        {clWindowText, QColor(0, 0, 0)}, {clBtnFace, QColor(240, 240, 240)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQColor(c.value), c.color) << c.value;
        // System colours are negative as an int and have no way back: clWindow and clWhite both
        // give 255, 255, 255, and only one value can be returned for that colour.
        if (c.value >= 0) {
            EXPECT_EQ(fromQColor(c.color), c.value);
        }
    }
}

TEST(Fonts, WindowsNamesMapToInstalledFamiliesAt96Dpi) {
    const QFont f = platformFont("MS Sans Serif", 8);
    EXPECT_EQ(f.family(), "Liberation Sans");
    // Points become pixels at 96 dpi: 8 * 96 / 72 = 10.67, rounded to 11, and 12 points give 16.
    // QFont returns -1 here for a font set in points, so the size must have been set in pixels.
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ(platformFont("Arial", 12, true).pixelSize(), 16);
    EXPECT_TRUE(platformFont("Arial", 12, true).bold());
    EXPECT_EQ(substituteFamily("Fixedsys"), "DejaVu Sans Mono");
    EXPECT_EQ(substituteFamily("Some Other Font"), "Some Other Font");
    // The stand-in families must be installed, or every caption would fall back to something else.
    for (const char* name : {"MS Sans Serif", "Fixedsys"})
        EXPECT_TRUE(QFontInfo(platformFont(name, 10)).exactMatch() ||
                    QFontInfo(platformFont(name, 10)).family() == substituteFamily(name))
            << name;
}

TEST(StandIns, RecordAndAnswerFromAScript) {
    standins::StandInServices s;
    Services services = s.services();
    services.messages->error("Fehler\rZeile 2");
    services.messages->information("Info");
    ASSERT_EQ(s.messages.boxes.size(), 2);
    EXPECT_EQ(s.messages.boxes[0].kind, standins::RecordingMessages::Kind::Error);
    EXPECT_EQ(s.messages.boxes[0].text, "Fehler\rZeile 2");

    // Each call uses up one answer, even one it rejects as outside the root passed in. An accepted
    // folder comes back with one slash at its end, and the fourth call finds no answer left, which
    // counts as cancelling.
    s.dialogs.folderAnswers = {"/disc/Filme", "/elsewhere/x", "/disc/"};
    EXPECT_EQ(services.dialogs->chooseFolder("t", "/disc/"), "/disc/Filme/");
    EXPECT_EQ(services.dialogs->chooseFolder("t", "/disc/"), "");      // outside the root
    EXPECT_EQ(services.dialogs->chooseFolder("t", ""), "/disc/");      // whole file system
    EXPECT_EQ(services.dialogs->chooseFolder("t", "/disc/"), "");      // cancelled
    s.dialogs.openAnswers = {{"/a", "/b"}};
    // Two files are scripted, but without multiple only the first is returned.
    EXPECT_EQ(services.dialogs->openFiles({.title = "t", .multiple = false}), QStringList({"/a"}));
    EXPECT_FALSE(services.dialogs->chooseColor(0).has_value());

    // The first launch takes the scripted 2; the second finds the list empty and gets the default
    // 42. Both are recorded.
    s.shell.results = {2};
    EXPECT_EQ(services.shell->launchFile("/x", "", "", 1), 2u);
    EXPECT_EQ(services.shell->launchFile("/y", "-k", "/", 5), 42u);
    ASSERT_EQ(s.shell.launches.size(), 2);
    EXPECT_EQ(s.shell.launches[1].parameters, "-k");
    EXPECT_EQ(services.screen->geometry(), QRect(0, 0, 1024, 768));
}

namespace {
// Throws out of event(), once as the platform's Error and once as a plain standard exception, so
// both kinds pass through Qt's delivery.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw Error(QStringLiteral("Etwas ging schief"));
        if (e->type() == QEvent::User + 1)
            throw std::runtime_error("plain failure");
        return QObject::event(e);
    }
};
} // namespace

TEST(Application, GeneralErrorHandlerShowsTheErrorAndGoesOn) {
    auto& boxes = testsupport::applicationMessages().boxes;
    boxes.clear();
    Thrower t;
    QEvent first(QEvent::User);
    QEvent second(QEvent::Type(QEvent::User + 1));
    // sendEvent delivers before it returns, so no event loop is needed. The second event is
    // reached only if the first exception was caught on the way back.
    QCoreApplication::sendEvent(&t, &first);
    QCoreApplication::sendEvent(&t, &second);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].kind, standins::RecordingMessages::Kind::Error);
    EXPECT_EQ(boxes[0].text, "Etwas ging schief");
    EXPECT_EQ(boxes[1].text, "plain failure");
    boxes.clear();
}

TEST(Translations, QtsOwnDialogTextsAreGerman) {
    // translate() returns the source text when it finds no translation, so a catalogue that was
    // not loaded would show up below as English words.
    ASSERT_TRUE(platform::installGermanTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), "Farbauswahl");
}
