// The page "index.html" of a built root in headless Chromium: the grid shows, nothing fails and
// nothing leaves the disc, H.264 entries play on the page whatever their names hold, a link entry and
// a document open their targets, the keys work as in the player's browser.
#include "TestSupport.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// What the page says and loads, kept from before its first script.
constexpr char kWatch[] = R"js(
window.__errors = [];
const keep = (what) => window.__errors.push(String(what));
const error = console.error;
console.error = function () { keep([].join.call(arguments, ' ')); return error.apply(console, arguments); };
window.addEventListener('error', (e) => keep(e.message || ('load failed: ' + (e.target && (e.target.src || e.target.href)))), true);
window.addEventListener('securitypolicyviolation', (e) => keep('blocked: ' + e.blockedURI));
)js";

// A small WebDriver client over chromedriver's HTTP interface.
class Browser {
public:
    // Every early way out leaves session_ empty, which is all that ready() looks at. A test
    // asserts ready() before it uses the object.
    explicit Browser(const QString& language = QStringLiteral("de")) {
        QTcpServer probe;
        // Port 0 lets the system pick an unused port. The probe is closed again because
        // chromedriver has to listen on that number itself.
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        driver_.start(QStringLiteral("chromedriver"), {QStringLiteral("--port=%1").arg(port_)});
        if (!driver_.waitForStarted(10000))
            return;
        // A started process does not listen yet, so its status is polled up to 100 times, 100 ms
        // apart. Until it answers, call() gives an undefined value that reads as "not ready", and
        // the loop goes on.
        for (int i = 0; i < 100 && !call("GET", "/status").toObject().value("ready").toBool(); ++i)
            QThread::msleep(100);
        // The language goes in twice, as the browser's own and as the accepted one, so the page
        // follows the test and not the machine. The autoplay switch lets a video start without a
        // user's gesture.
        const QJsonObject options{
            {"binary", QStandardPaths::findExecutable(QStringLiteral("chromium"))},
            {"args", QJsonArray{"--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1024,768",
                                "--autoplay-policy=no-user-gesture-required", "--mute-audio", "--lang=" + language}},
            {"prefs", QJsonObject{{"intl.accept_languages", language}}}};
        // The performance log has to be asked for when the session is created; requests() reads
        // the network traffic from it.
        const QJsonObject caps{{"capabilities",
                                QJsonObject{{"alwaysMatch", QJsonObject{{"browserName", "chrome"},
                                                                        {"goog:chromeOptions", options},
                                                                        {"goog:loggingPrefs", QJsonObject{{"performance", "ALL"}}}}}}}};
        session_ = call("POST", "/session", caps).toObject().value("sessionId").toString();
        // Registered once, the script runs in every later document ahead of the page's scripts.
        // Errors during loading are caught, and each page starts with an empty __errors list.
        if (!session_.isEmpty())
            cdp("Page.addScriptToEvaluateOnNewDocument", {{"source", QString::fromLatin1(kWatch)}});
    }
    // Ending the session first lets chromedriver close Chromium; killing only the driver could
    // leave the browser running. The wait keeps the QProcess from being destroyed while its
    // process still runs.
    ~Browser() {
        if (!session_.isEmpty())
            call("DELETE", "/session/" + session_);
        driver_.kill();
        driver_.waitForFinished(5000);
    }
    bool ready() const { return !session_.isEmpty(); }

    // Makes the asynchronous request look like a plain function call and unwraps the "value"
    // member that WebDriver puts around its answers. A time-out, a refused connection or an answer
    // that is not JSON gives an undefined value, which converts to false, 0 or an empty string.
    // Failures therefore show up in the caller's expectations.
    QJsonValue call(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // WebDriver wants a JSON object with every POST, so an empty `body` is still sent as an
        // empty object; GET and DELETE carry none.
        QNetworkReply* reply = network_.sendCustomRequest(
            request, method, method == "GET" || method == "DELETE" ? QByteArray() : QJsonDocument(body).toJson());
        // The reply is delivered through the event loop, so `finished` cannot fire before it is
        // connected. The loop ends with the reply or after 60 s. A timer left over from a quick
        // call does nothing, because its receiver is gone by then.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonValue value = QJsonDocument::fromJson(reply->readAll()).object().value("value");
        reply->deleteLater();
        return value;
    }
    QJsonValue in(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
        return call(method, "/session/" + session_ + path, body);
    }
    // Passes a DevTools command through chromedriver's own extension, for things plain WebDriver
    // has no command for.
    QJsonValue cdp(const QString& command, const QJsonObject& params) {
        return in("POST", "/goog/cdp/execute", {{"cmd", command}, {"params", params}});
    }
    // The page is loaded as a file: URL with no server in between, so it has to work under the
    // browser's rules for local files.
    void open(const QString& file) { in("POST", "/url", {{"url", QUrl::fromLocalFile(file).toString()}}); }
    // The script is the body of a function: it needs a `return` to give a value, and finds `args`
    // in `arguments`.
    QJsonValue run(const QString& script, const QJsonArray& args = {}) {
        return in("POST", "/execute/sync", {{"script", script}, {"args", args}});
    }
    // Waits up to 20 s for a script to return true.
    bool waitFor(const QString& condition) {
        for (int i = 0; i < 200; ++i) {
            // The "!!" lets a condition end in an element or a string. A condition that throws,
            // say because an element is not there yet, comes back as an error object; that reads
            // as false and is tried again.
            if (run("return !!(" + condition + ");").toBool())
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    // Sends all keys in one request, each released before the next is pressed, to whatever has the
    // focus. Special keys are single characters from WebDriver's private range, such as 0xE00C for
    // Escape.
    void keys(const QStringList& keys) {
        QJsonArray actions;
        for (const QString& k : keys) {
            actions.append(QJsonObject{{"type", "keyDown"}, {"value", k}});
            actions.append(QJsonObject{{"type", "keyUp"}, {"value", k}});
        }
        in("POST", "/actions", {{"actions", QJsonArray{QJsonObject{{"type", "key"}, {"id", "k"}, {"actions", actions}}}}});
    }
    // The name travels as an argument and is compared in the script, not put into a selector, so
    // quotes, "#" or "%" in it need no escaping. An unknown name makes the script throw, which
    // shows only in what the caller checks next.
    void clickEntry(const QString& name) {
        run("const a=[...document.querySelectorAll('.e')].find(e=>e.dataset.n===arguments[0]);a.scrollIntoView();"
            "a.click();",
            {name});
    }
    // Every URL the browser asked for since the last call.
    QStringList requests() {
        QStringList urls;
        // Reading the log empties it, which is why a second call returns only newer requests. Each
        // entry's "message" is itself JSON text, so it is parsed a second time before the method
        // and URL can be read.
        for (const QJsonValue& entry : in("POST", "/se/log", {{"type", "performance"}}).toArray()) {
            const QJsonObject m =
                QJsonDocument::fromJson(entry.toObject().value("message").toString().toUtf8()).object().value("message").toObject();
            if (m.value("method").toString() == "Network.requestWillBeSent")
                urls.append(m.value("params").toObject().value("request").toObject().value("url").toString());
        }
        return urls;
    }
    // The picture arrives as base64 text of a PNG. If the call failed, the result is a null image,
    // so callers check isNull().
    QImage screenshot() {
        return QImage::fromData(QByteArray::fromBase64(in("GET", "/screenshot").toString().toLatin1()), "PNG");
    }

private:
    QProcess driver_;
    QNetworkAccessManager network_;
    quint16 port_ = 0;
    QString session_;
};

// 150 frames at 25 per second make 6 s of video, enough for the playback check to see the time
// advance before the end. The bytes are read while `dir` still exists, as its folder goes when the
// function returns.
QByteArray h264Clip() {
    testsupport::TempDir dir;
    const QString file = dir / "clip.mp4";
    QProcess p;
    p.start(QStringLiteral("gst-launch-1.0"),
            QStringList{"-q", "videotestsrc", "num-buffers=150", "!", "video/x-raw,width=320,height=240,framerate=25/1",
                        "!", "videoconvert", "!", "x264enc", "!", "video/x-h264,profile=baseline", "!", "mp4mux", "!",
                        "filesink", "location=" + file});
    p.waitForFinished(60000);
    return testsupport::readFile(file);
}

// One flat colour at high quality keeps the JPEG loss small, so a pixel of the screenshot can be
// told by its colour.
QByteArray picture(QColor color) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Checks the page as a browser meets it at `root`; `tag` names the run in the messages.
void checkPage(Browser& b, const QString& root, const std::string& tag) {
    // Throws away requests logged before this page, so that the check further down judges this
    // visit alone.
    b.requests();
    b.open(root + "index.html");
    ASSERT_TRUE(b.waitFor("document.readyState==='complete'")) << tag;
    // `complete` is also true for a picture that failed to load; only a natural width above 0
    // shows that it was decoded. The message lists the sources that failed.
    ASSERT_TRUE(b.waitFor("[...document.querySelectorAll('#grid img')].every(i=>i.complete&&i.naturalWidth>0)"))
        << tag << ": " << b.run("return [...document.querySelectorAll('#grid img')].filter(i=>!i.naturalWidth)"
                                ".map(i=>i.getAttribute('src')).join(' ')").toString().toStdString();
    EXPECT_EQ(b.run("return document.documentElement.lang").toString(), "de");
    // The grid: the first entries side by side in a row, the red picture where its entry is.
    const QJsonArray boxes = b.run("return [...document.querySelectorAll('.e')].map(e=>{const r=e.getBoundingClientRect();"
                                   "return [r.y,r.width];})").toArray();
    // Each box is [top, width]. The first two must share the same top, which puts them in one row.
    // Asserting the size first keeps the indexing below valid.
    ASSERT_GE(boxes.size(), 5) << tag;
    EXPECT_EQ(boxes[0].toArray()[0].toDouble(), boxes[1].toArray()[0].toDouble()) << tag << ": one row";
    EXPECT_GT(boxes[0].toArray()[1].toDouble(), 60) << tag;
    const QJsonArray red = b.run("const r=document.querySelector('.e[data-n=\"\u00dcbung 1\"] img').getBoundingClientRect();"
                                 "return [r.x+r.width/2,r.y+r.height/2];").toArray();
    ASSERT_EQ(red.size(), 2) << tag;
    const QImage shot = b.screenshot();
    ASSERT_FALSE(shot.isNull()) << tag;
    // The page measures in CSS pixels, the screenshot in its own. With a shot 2048 wide and an
    // innerWidth of 1024 the scale is 2, so a centre at x = 100 is read at 200.
    const qreal scale = shot.width() / b.run("return innerWidth").toDouble();
    const QColor seen = shot.pixelColor(int(red[0].toDouble() * scale), int(red[1].toDouble() * scale));
    // Both limits are needed: the blue picture of the same film fails the first, a white
    // background passes it but fails the second. They leave room for JPEG and scaling losses.
    EXPECT_GT(seen.red(), 200) << tag;
    EXPECT_LT(seen.green(), 60) << tag;
    // The variable is a plain prefix with no separator added: "/tmp/shot-" and the tag "root" give
    // "/tmp/shot-root.png".
    if (const QByteArray keep = qgetenv("KAVI_WEB_SCREENSHOT"); !keep.isEmpty())
        shot.save(QString::fromLocal8Bit(keep) + QString::fromStdString(tag) + ".png");

    // Every entry whose file a browser plays, by a click: it plays on the page.
    for (const QString& name : {QStringLiteral("Übung 1"), QStringLiteral("A #1 100% x"), QStringLiteral("Link to: Übung 1")}) {
        b.clickEntry(name);
        EXPECT_TRUE(b.waitFor("document.querySelector('#frame video')&&document.querySelector('#frame video').readyState>=2"))
            << tag << ": " << name.toStdString();
        // A paused video can have data too, so playing is proved by the clock: from t0 = 0.2 it
        // has to pass 0.5.
        const double t0 = b.run("return document.querySelector('#frame video').currentTime").toDouble();
        EXPECT_TRUE(b.waitFor("document.querySelector('#frame video').currentTime>" + QString::number(t0 + 0.3)))
            << tag << ": " << name.toStdString();
        b.keys({QString(QChar(0xE00C))});   // Escape
        EXPECT_TRUE(b.waitFor("document.getElementById('stage').hidden")) << tag << ": " << name.toStdString();
        // Closing the player must give the focus back to the entry that opened it, so a keyboard
        // user goes on from there.
        EXPECT_EQ(b.run("return document.activeElement.dataset.n").toString(), name) << tag;
    }
    // The keys: Home, Right, Enter plays the second entry; Escape returns to the grid.
    b.run("document.activeElement.blur()");
    // 0xE011 is Home and 0xE014 is Right. Nothing is focused after the blur, so Home has to find
    // the first entry by itself. Comparing with the second element, not with a name, keeps the
    // check independent of the sorting.
    b.keys({QString(QChar(0xE011)), QString(QChar(0xE014))});
    EXPECT_EQ(b.run("return document.activeElement.dataset.n").toString(),
              b.run("return document.querySelectorAll('.e')[1].dataset.n").toString()) << tag;
    b.keys({QString(QChar(0xE007))});
    EXPECT_TRUE(b.waitFor("!document.getElementById('stage').hidden&&document.querySelector('#frame video')")) << tag;
    b.keys({QString(QChar(0xE00C))});
    EXPECT_TRUE(b.waitFor("document.getElementById('stage').hidden")) << tag;
    // Info shows the entry's text, from inside the page.
    b.run("[...document.querySelectorAll('.e')].find(e=>e.dataset.n==='\u00dcbung 1').focus();"
          "document.getElementById('infob').click()");
    // The text file holds single-byte umlauts and a CR LF line end; the page has to show proper
    // characters and a bare line feed.
    EXPECT_EQ(b.run("return document.querySelector('#frame pre').textContent").toString(), "Grüße\nvom Übungsplatz") << tag;
    b.keys({QString(QChar(0xE00C))});

    // Nothing failed, nothing was fetched from outside the disc.
    EXPECT_EQ(b.run("return window.__errors.join('\\n')").toString(), "") << tag;
    // The browser reports encoded URLs, so the base is encoded as well: "Meine Disc/" has to
    // compare as "Meine%20Disc/".
    const QString base = QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded);
    const QStringList loaded = b.requests();
    // Without a lower bound an empty log would let the loop below pass with nothing checked.
    EXPECT_GE(loaded.size(), 5) << tag;
    // Inline data (the browser's own media controls draw their icons so) is no request.
    for (const QString& url : loaded)
        EXPECT_TRUE(url.startsWith(base) || url.startsWith("data:")) << tag << ": " << url.left(200).toStdString();

    // A document and a file no browser plays open as links: the browser goes to the file.
    b.clickEntry("Anleitung");
    // This comes last because the click leaves the page, and its __errors list goes with it. The
    // expected ending is the encoded name: "%20" for the space, "%C3%BC" for "ü".
    EXPECT_TRUE(b.waitFor("location.href.endsWith('/Anleitung%20f%C3%BCr%20alle.txt')"))
        << tag << ": " << b.run("return location.href").toString().toStdString();
    EXPECT_TRUE(b.run("return document.body.textContent").toString().startsWith("So geht es")) << tag;
}

} // namespace

// The same checks run on the built folder and on the files taken out of its image, so names and
// links have to survive the image's file system too.
TEST(WebPageInChromium, TheBuiltPagePlaysFromTheDiscAndFromItsImage) {
    Browser b;
    ASSERT_TRUE(b.ready()) << "chromedriver or chromium did not start";
    testsupport::TempDir dir;
    const QString prog = dir / "prog/";
    const QString root = dir / "Meine Disc/";
    const QByteArray clip = h264Clip();
    // Stops here when GStreamer produced no usable clip, instead of failing later with a puzzling
    // playback message.
    ASSERT_GT(clip.size(), 1000);
    testsupport::writeFile(root + "Filme/Übung 1.mp4", clip);
    testsupport::writeFile(root + "Filme/Übung 1.jpg", picture(Qt::red));
    // The literals are split because a hex escape swallows every hex digit after it: "\xDF"
    // followed directly by "e" would be read as one number too large for a char, and so would
    // "\xDC" before "b".
    testsupport::writeFile(root + "Filme/Übung 1.txt", "Gr\xFC\xDF" "e\r\nvom \xDC" "bungsplatz");
    // A second picture for the same film in another colour: the pixel check shows which of the two
    // the grid uses.
    testsupport::writeFile(root + "Filme/Übung 1 (2).jpg", picture(Qt::blue));
    // In a URL a bare "#" starts a fragment and "%" an escape, so this entry plays only if the
    // page encodes its links.
    testsupport::writeFile(root + "A #1 100% x.mp4", clip);
    testsupport::writeFile(root + "A #1 100% x.jpg", picture(Qt::green));
    testsupport::writeFile(root + "Alt.avi", "not a browser's video");
    testsupport::writeFile(root + "Anleitung für alle.txt", "So geht es.");
    testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), prog, root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A document the author added to the menu, kept by the next build.
    QByteArray menu = testsupport::readFile(root + "Kavilo.INI");
    // The menu is edited as bytes, with "ü" as the single byte FC. If the section header were not
    // found, nothing would be inserted and the click on "Anleitung" in checkPage would fail.
    menu.replace("[Videos]\r\n", "[Videos]\r\nAnleitung=Anleitung f\xFCr alle.txt\r\n");
    testsupport::writeFile(root + "Kavilo.INI", menu);
    const QString image = dir / "disc.iso";
    run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), prog, root, {"--iso", image});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString html = QString::fromUtf8(testsupport::readFile(root + "index.html"));
    EXPECT_TRUE(html.contains("Browser spielen dieses Format nicht ab")) << "the note on Alt.avi";

    checkPage(b, root, "root");

    // The image's files, as a computer that mounts it sees them.
    const QString mounted = dir / "iso/";
    // Extracting needs no mount rights. xorriso refuses to copy from an image to the disk unless
    // "-osirrox on" allows it.
    QProcess x;
    x.start(QStringLiteral("xorriso"), {"-osirrox", "on", "-indev", image, "-extract", "/", mounted});
    ASSERT_TRUE(x.waitForFinished(120000));
    ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
    checkPage(b, mounted, "image");
}

// The page runs its own script and nothing else: a script or handler smuggled into the file stays dead.
TEST(WebPageInChromium, OnlyThePagesOwnScriptRuns) {
    Browser b;
    ASSERT_TRUE(b.ready()) << "chromedriver or chromium did not start";
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    testsupport::writeFile(root + "Film.mp4", h264Clip());
    testsupport::writeFile(root + "Film.jpg", picture(Qt::red));
    const testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray html = testsupport::readFile(root + "index.html");
    // Three intruders are added after the build: an inline script, a handler on a picture that
    // does not exist, so its error event is sure to come, and a frame. The frame points to a file
    // that is there, so it cannot be empty merely for want of one.
    html.replace("</body>", "<script>window.__injected='script'</script>"
                            "<img src=\"nirgends.png\" onerror=\"window.__injected='handler'\">"
                            "<iframe src=\"Film.jpg\" id=\"fremd\"></iframe></body>");
    testsupport::writeFile(root + "index.html", html);
    b.open(root + "index.html");
    ASSERT_TRUE(b.waitFor("document.readyState==='complete'"));
    // The page's own script works: a click on the entry selects it and names it.
    b.clickEntry("Film");
    // The page's own script has to work first; otherwise the missing __injected below would prove
    // only that no script runs at all.
    EXPECT_TRUE(b.waitFor("document.getElementById('shown').textContent==='Film'"));
    EXPECT_TRUE(b.waitFor("document.querySelector('#frame video')"));
    // JSON has no undefined, so String() turns it into text that can be compared.
    EXPECT_EQ(b.run("return String(window.__injected)").toString(), "undefined");
    // The frame stays empty: no document loads into it.
    EXPECT_TRUE(b.run("const f=document.getElementById('fremd');try{return !f.contentDocument||"
                      "f.contentDocument.body===null||f.contentDocument.body.innerHTML===''}catch(e){return true}")
                    .toBool());
}

// Names in any language show on the page; the page's own texts come in the browser's language, German
// where that is German and English elsewhere.
TEST(WebPageInChromium, NamesInAnyLanguageAndThePageInTheBrowsersLanguage) {
    testsupport::TempDir dir;
    const QString root = dir / "disc/";
    // Latin beyond Western Europe, Greek, Cyrillic, Japanese, and an emoji that takes two UTF-16
    // units.
    const QStringList names = {"Łódź", "Ελλάδα", "Отпуск в Сочи", "日本の夏", "Party 🎉"};
    for (const QString& name : names) {
        // The single byte "v" is no video: the entry is listed by its extension, and opening it
        // brings up the message checked at the end.
        testsupport::writeFile(root + "Фото/" + name + ".mp4", "v");
        testsupport::writeFile(root + "Фото/" + name + ".jpg", picture(Qt::red));
    }
    testsupport::writeFile(root + "Alt.avi", "not a browser's video");
    // One build serves all the cases below, so the page has to choose its language in the browser,
    // not at build time.
    const testsupport::BatchRun run = testsupport::runBatchBuild(QStringLiteral(KAVI_DIST_DIR), dir / "prog/", root);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    struct Case {
        const char* language;
        const char* lang;
        const char* note;
        const char* back;
        const char* cannotPlay;
    };
    // "de-AT" shows that the region does not matter, "ru" that a language the page has no texts
    // for gets English.
    const Case cases[] = {
        {"de", "de", "Browser spielen dieses Format nicht ab: der Link lädt die Datei.", "Zurück (Esc)",
         "Der Browser spielt diese Datei nicht ab. Datei öffnen"},
        {"de-AT", "de", "Browser spielen dieses Format nicht ab: der Link lädt die Datei.", "Zurück (Esc)",
         "Der Browser spielt diese Datei nicht ab. Datei öffnen"},
        {"en-US", "en", "Browsers do not play this format: the link downloads the file.", "Back (Esc)",
         "The browser does not play this file. Open the file"},
        {"ru", "en", "Browsers do not play this format: the link downloads the file.", "Back (Esc)",
         "The browser does not play this file. Open the file"},
    };
    for (const Case& c : cases) {
        // The language is fixed when the browser starts, so each case needs a browser of its own.
        Browser b(QString::fromLatin1(c.language));
        ASSERT_TRUE(b.ready()) << "chromedriver or chromium did not start";
        b.open(root + "index.html");
        ASSERT_TRUE(b.waitFor("document.readyState==='complete'")) << c.language;
        ASSERT_TRUE(b.waitFor("[...document.querySelectorAll('#grid img')].every(i=>i.complete&&i.naturalWidth>0)"))
            << c.language;
        const QStringList shown = b.run("return [...document.querySelectorAll('.e')].map(e=>e.dataset.n)").toVariant().toStringList();
        for (const QString& name : names)
            EXPECT_TRUE(shown.contains(name)) << c.language << " " << name.toStdString();
        EXPECT_EQ(b.run("return document.documentElement.lang").toString(), c.lang) << c.language;
        EXPECT_EQ(b.run("return document.querySelector('.e small').textContent").toString(), QString::fromUtf8(c.note))
            << c.language;
        EXPECT_EQ(b.run("return document.getElementById('back').textContent").toString(), QString::fromUtf8(c.back))
            << c.language;
        // A file that is no video at all: the page says the browser does not play it, and links it.
        b.clickEntry(QStringLiteral("Łódź"));
        // The browser finds out that the file is unplayable only after trying to load it, so the
        // note is waited for before its text is compared.
        EXPECT_TRUE(b.waitFor("document.getElementById('note').textContent!==''")) << c.language;
        EXPECT_EQ(b.run("return document.getElementById('note').textContent").toString(), QString::fromUtf8(c.cannotPlay))
            << c.language;
    }
}
