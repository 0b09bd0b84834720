// The menu as a web page in the root: written by the build from what the disc holds, checked before
// burning, never over the author's own page.
#include "ConfiguratorFixture.h"

#include "core/WebPage.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace kavimaker;

using testsupport::TempDir;
using Finding = TMainForm::Finding;
using Kind = platform::standins::RecordingMessages::Kind;

namespace {

struct Web : Configurator {
    Web() {
        installProgramFiles({"Kavilo.EXE", "Kavilo.ico"});
        testsupport::writeFile(root + "Filme/Clip.avi", "v");
        testsupport::writeFile(root + "Filme/Clip.jpg", testsupport::jpegBytes(32, 24));
        testsupport::writeFile(root + "Filme/Clip (2).jpg", testsupport::jpegBytes(32, 24));
        testsupport::writeFile(root + QString::fromUtf8("Übung #1 100%.mp4"), "v");
        testsupport::writeFile(root + QString::fromUtf8("Übung #1 100%.jpg"), testsupport::jpegBytes(32, 24));
        testsupport::writeFile(root + QString::fromUtf8("Übung #1 100%.txt"), "Eigener Text: \xC4pfel\r\n<b>fett</b>");
        testsupport::writeFile(root + "info.txt", "Gr\xFC\xDF" "e aus dem Root\r\nZeile 2");
    }
    void build() {
        chooseRoot(root);
        ASSERT_TRUE(main.Button9Click());
    }
    QString page() const { return QString::fromUtf8(testsupport::readFile(root + "index.html")); }
    QStringList checkErrors() const {
        QStringList out;
        for (const Finding& f : main.CheckDisc())
            if (f.level == Finding::Error)
                out.append(f.file + " | " + f.text);
        return out;
    }
    TempDir dir;
    QString root = dir / "Urlaub 2026/";
};

} // namespace

TEST(WebPage, TheBuildWritesTheMenuAsAPageOfTheDisc) {
    Web w;
    w.build();
    EXPECT_TRUE(w.errors().isEmpty()) << w.errors().join('\n').toStdString();
    const QString html = w.page();
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains("<title>Urlaub 2026</title>"));
    // Each entry with its picture and target as the disc holds them; the umlaut, "#" and "%" encoded.
    EXPECT_TRUE(html.contains("data-n=\"Clip\" href=\"Filme/Clip.avi\"><img src=\"Filme/Clip.jpg\""));
    EXPECT_TRUE(html.contains("href=\"%C3%9Cbung%20%231%20100%25.mp4\" data-m=\"v\""));
    EXPECT_TRUE(html.contains("<img src=\"%C3%9Cbung%20%231%20100%25.jpg\""));
    // The link entry the players add: its own picture, the video it belongs to.
    EXPECT_TRUE(html.contains("data-n=\"Link to: Clip\" href=\"Filme/Clip.avi\"><img src=\"Filme/Clip%20%282%29.jpg\""))
        << html.toStdString();
    // The info texts read as Windows-1252, inside the page, as text.
    EXPECT_TRUE(html.contains(QString::fromUtf8("Grüße aus dem Root\nZeile 2")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("Eigener Text: Äpfel\n&lt;b&gt;fett&lt;/b&gt;")));
    EXPECT_TRUE(testsupport::readFile(w.root + "LIESMICH.txt").contains("\"index.html\" im Browser"));
    EXPECT_TRUE(w.main.DoneText.contains("index.html")) << w.main.DoneText.toStdString();
    // Every link leads to its file: the check says nothing of the page.
    EXPECT_FALSE(w.checkErrors().join('\n').contains("index.html")) << w.checkErrors().join('\n').toStdString();

    // A picture gone after the build, and one renamed in its case: the page's links lead nowhere.
    QFile::remove(w.root + "Filme/Clip (2).jpg");
    QFile::rename(w.root + QString::fromUtf8("Übung #1 100%.jpg"), w.root + QString::fromUtf8("übung #1 100%.jpg"));
    const QStringList errors = w.checkErrors();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(
        "index.html | Der Link \"Filme/Clip (2).jpg\" der Webseite führt ins Leere. Erst \"Erstellen\".")))
        << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(
        "index.html | Der Link \"Übung #1 100%.jpg\" der Webseite führt ins Leere. Erst \"Erstellen\".")))
        << errors.join('\n').toStdString();
    // Built again, the page follows the disc.
    ASSERT_TRUE(w.main.Button9Click());
    EXPECT_FALSE(w.checkErrors().join('\n').contains("index.html")) << w.checkErrors().join('\n').toStdString();
    EXPECT_TRUE(w.page().contains("<img src=\"%C3%BCbung%20%231%20100%25.jpg\""));
}

TEST(WebPage, TheAuthorsOwnPageStaysAndOursGoesWhenNotWanted) {
    Web w;
    testsupport::writeFile(w.root + "index.html", "<html>Meine Seite</html>");
    w.build();
    EXPECT_EQ(testsupport::readFile(w.root + "index.html"), "<html>Meine Seite</html>");
    EXPECT_EQ(w.messageTexts(Kind::Warning),
              QStringList{QString::fromUtf8("Die Datei \"") + w.root +
                          QString::fromUtf8("index.html\" ist nicht von Kavimaker und bleibt, wie sie ist: Browser "
                                            "zeigen sie statt des Menüs.")});
    // The author's page is not checked as ours.
    EXPECT_FALSE(w.checkErrors().join('\n').contains("Webseite"));

    QFile::remove(w.root + "index.html");
    ASSERT_TRUE(w.main.Button9Click());
    EXPECT_TRUE(w.page().contains(core::web::Generator));
    // Without "Webseite" our page goes, and the reader's note no longer points to it.
    w.main.chkWebPage->setChecked(false);
    ASSERT_TRUE(w.main.Button9Click());
    EXPECT_FALSE(QFile::exists(w.root + "index.html"));
    EXPECT_FALSE(testsupport::readFile(w.root + "LIESMICH.txt").contains("index.html"));
    EXPECT_TRUE(w.errors().isEmpty()) << w.errors().join('\n').toStdString();
}

// The policy lets the page's own script run by its hash: the hash is the script's.
TEST(WebPage, ThePolicyNamesTheScriptByItsHash) {
    const std::string_view script = core::web::pageScript();
    const QByteArray hash = QCryptographicHash::hash(QByteArray(script.data(), qsizetype(script.size())),
                                                     QCryptographicHash::Sha256);
    EXPECT_EQ("sha256-" + hash.toBase64(), QByteArray(core::web::ScriptHash));
}
