// The configurator in the author's language: German as written, English from its translation.
#include "ConfiguratorFixture.h"
#include "configurator/KonfigMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kTranslation = QStringLiteral(KAVI_SOURCE_DIR "/configurator/translations/kavimaker_en.ts");

struct Message {
    QString source, translation;
    bool finished = true;
};

// The messages of a .ts file; a control character there is a <byte value="xN"/> element.
QList<Message> readTranslation(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> out;
    QXmlStreamReader xml(&file);
    QString* into = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("message"))
                out.append(Message{});
            else if (xml.name() == QLatin1String("source") && !out.isEmpty())
                into = &out.last().source;
            else if (xml.name() == QLatin1String("translation") && !out.isEmpty()) {
                into = &out.last().translation;
                out.last().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            } else if (xml.name() == QLatin1String("byte") && into)
                into->append(QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16)));
        } else if (xml.isCharacters() && into) {
            into->append(xml.text());
        } else if (xml.isEndElement() && (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation"))) {
            into = nullptr;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// What a translation must keep of its source: the places of the arguments, the line breaks, the
// ampersands of a caption and the spaces that join it to its neighbours.
QString shape(const QString& text) {
    QStringList places;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        places.append(m.captured());
    places.sort();
    return places.join(QLatin1Char(' ')) + QStringLiteral(" | CR %1 LF %2 && %3 | %4%5")
                                               .arg(text.count(QLatin1Char('\r')))
                                               .arg(text.count(QLatin1Char('\n')))
                                               .arg(text.count(QStringLiteral("&&")))
                                               .arg(text.startsWith(QLatin1Char(' ')) ? QStringLiteral("lead ") : QString())
                                               .arg(text.endsWith(QLatin1Char(' ')) ? QStringLiteral("trail") : QString());
}

const QRegularExpression kGermanLetters(QStringLiteral("[äöüßÄÖÜ]"));

} // namespace

// Every text of the program has its English, and the English keeps what the program fills in.
TEST(AuthorLanguage, EveryTextHasAnEnglishThatKeepsItsShape) {
    const QList<Message> messages = readTranslation(kTranslation);
    ASSERT_GT(messages.size(), 100) << kTranslation.toStdString();
    for (const Message& m : messages) {
        SCOPED_TRACE(m.source.toStdString());
        EXPECT_TRUE(m.finished);
        EXPECT_FALSE(m.translation.trimmed().isEmpty());
        EXPECT_EQ(shape(m.translation), shape(m.source));
        EXPECT_FALSE(m.translation.contains(kGermanLetters)) << m.translation.toStdString();
    }
}

// A text added to the program without its English is caught here, not by an author on an English desktop.
TEST(AuthorLanguage, TheTranslationHoldsEveryTextOfTheProgram) {
    testsupport::TempDir dir;
    const QString fresh = dir / "fresh_en.ts";
    QStringList sources = {QStringLiteral(KAVI_SOURCE_DIR "/configurator"), QStringLiteral(KAVI_SOURCE_DIR "/platform")};
    QProcess lupdate;
    lupdate.start(QStringLiteral(KAVI_LUPDATE), QStringList{QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                                                            QStringLiteral("-no-obsolete"), QStringLiteral("-silent")} +
                                                    sources + QStringList{QStringLiteral("-ts"), fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QStringList found, translated;
    for (const Message& m : readTranslation(fresh))
        found.append(m.source);
    for (const Message& m : readTranslation(kTranslation))
        translated.append(m.source);
    found.sort();
    translated.sort();
    ASSERT_GT(found.size(), 100);
    EXPECT_EQ(found, translated) << "run the build's update_translations and give the new texts their English";
}

// The whole window in English: no caption, tip or menu item left in German, and each caption fits the
// place the window has for it.
TEST(AuthorLanguage, TheWindowInEnglishHasNoGermanLeftAndEveryCaptionFits) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kavimaker_en.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    {
        Configurator c;
        struct Shown {
            QString text;
            QWidget* widget;
        };
        QList<Shown> shown;
        for (QWidget* w : c.main.findChildren<QWidget*>()) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                shown.append({b->text(), b});
            else if (auto* l = qobject_cast<QLabel*>(w))
                shown.append({l->text(), l});
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                shown.append({g->title(), nullptr});
            else if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    shown.append({t->tabText(i), nullptr});
            if (!w->toolTip().isEmpty())
                shown.append({w->toolTip(), nullptr});
        }
        for (QAction* a : c.main.findChildren<QAction*>())
            shown.append({a->text(), nullptr});
        ASSERT_GT(shown.size(), 60);
        for (const Shown& s : shown) {
            EXPECT_FALSE(s.text.contains(kGermanLetters)) << s.text.toStdString();
            // A push button or check box shows its caption on one line of its own width.
            if ((qobject_cast<QPushButton*>(s.widget) || qobject_cast<QCheckBox*>(s.widget)) && !s.text.isEmpty() &&
                !s.text.contains(QLatin1Char('\n'))) {
                const int room = s.widget->width() - (qobject_cast<QPushButton*>(s.widget) ? 6 : 18);
                EXPECT_LE(s.widget->fontMetrics().horizontalAdvance(QString(s.text).remove(QLatin1Char('&'))), room)
                    << s.text.toStdString();
            }
        }
        const std::pair<QWidget*, const char*> captions[] = {
            {c.main.Button9, "Build"},          {c.main.Button2, "Open..."},      {c.main.Button22, "Clear list"},
            {c.main.CheckBox2, "Auto-size thumbnails >"}, {c.main.ButtonDefault, "Default"}, {c.main.Button13, "Test"},
            {c.main.ButtonBurn, "Burn..."},     {c.main.ButtonStick, "To USB stick..."},
        };
        for (const auto& [widget, caption] : captions)
            EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->text(), QLatin1String(caption));
    }
    QCoreApplication::removeTranslator(&english);
}

// Without the translation the window is the German one, word for word.
TEST(AuthorLanguage, WithoutTheTranslationTheWindowStaysGerman) {
    Configurator c;
    EXPECT_EQ(c.main.Button9->text(), QStringLiteral("Erstellen"));
    EXPECT_EQ(c.main.Button22->text(), QStringLiteral("Clear Liste"));
    EXPECT_EQ(c.main.CheckBox2->text(), QStringLiteral("Auto Size der Thumbnails >"));
    EXPECT_EQ(c.main.ButtonStick->text(), QStringLiteral("Auf USB-Stick..."));
}
