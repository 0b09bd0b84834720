/*
 * Puts the program's message boxes, dialogs, screen queries and desktop calls on Qt Widgets, and
 * adds start-up helpers and the application object. An exception thrown while an event is handled
 * is caught in Application::notify and handed to its Messages object; QtMessages shows such texts
 * through showBox, which runs a modal loop and then installs a one-shot key filter.
 * Application::notify also watches window state changes, so that minimizing or restoring one
 * window carries the other visible ones along. At start-up the plugin folder has to be added
 * before the application object exists, while fonts, style and translations need that object.
 */
#include "platform/QtServices.h"
#include "platform/Translate.h"


#include "platform/Colors.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/Launch.h"

#include <QColorDialog>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QPushButton>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QMessageBox>
#include <QScreen>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QSortFilterProxyModel>
#include <QUrl>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <unistd.h>

namespace platform {

namespace {

// The pair CR LF is replaced before the lone CR; the other way round, each Windows line end would
// become two breaks.
QString boxText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A line of a hostile length would be laid out at every paint: cut it in its middle.
    constexpr qsizetype kLine = 400;
    QStringList lines = t.split(QLatin1Char('\n'));
    // The limit holds for each line, not for the whole text: 400 characters stay whole, while a
    // line of 1000 becomes its first 200, an ellipsis and its last 200, 401 in all.
    for (QString& line : lines)
        if (line.size() > kLine)
            line = line.left(kLine / 2) + QStringLiteral("…") + line.right(kLine / 2);
    return lines.join(QLatin1Char('\n'));
}

// The release of the key that closed a box arrives when the box is gone: it is not the window's below.
// Eaten once, unless a new press comes first (the box was closed by the mouse).
class KeyReleaseOfBox : public QObject {
public:
    // Installed on the application object, the filter sees events before their receivers do. It
    // has no parent and lives until the first key event, when it deletes itself.
    KeyReleaseOfBox() { qApp->installEventFilter(this); }

protected:
    // Returning true eats the event, which happens only if the first key event is a release; a
    // press ends the wait and is delivered normally. Other events, mouse clicks included, pass
    // through without ending it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (done_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        done_ = true;
        deleteLater();
        return event->type() == QEvent::KeyRelease;
    }

private:
    // Needed because deleteLater() takes effect only back in the event loop: a further key event
    // may still arrive here before that and must pass.
    bool done_ = false;
};

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* owner) {
    QMessageBox box(icon, title, boxText(text), QMessageBox::Ok, owner);
    box.exec();
    // Made only after exec() has returned, or it would spend itself on the keys typed into the
    // box.
    new KeyReleaseOfBox;
    // The keys go back to the owner, whichever window the click that led here activated.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

// Shows only the root, what lies below it, and the folders on the way to it.
class UnderRootProxy : public QSortFilterProxyModel {
public:
    explicit UnderRootProxy(QString root, QObject* parent) : QSortFilterProxyModel(parent), root_(std::move(root)) {}

protected:
    // Both paths are compared with a closing slash, so that a name that merely begins like the
    // root does not match. With the root "/data/pics/", "/data/" passes as a folder on the way and
    // "/data/pics/a/" as one below, while "/data/pics2/" is hidden.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!model)
            return true;
        QString p = model->filePath(model->index(row, 0, parent));
        if (!p.endsWith(QLatin1Char('/')))
            p += QLatin1Char('/');
        return p.startsWith(root_) || root_.startsWith(p);
    }

private:
    // Must end with a slash, as the comparisons in filterAcceptsRow rely on it; chooseFolder
    // passes it that way.
    QString root_;
};

// An empty path would become "/", the whole file system, so chooseFolder tests for an empty root
// before calling this.
QString withSlash(QString p) {
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

} // namespace

// Asked anew for each box, so the owner can change between calls. The result may still be null
// when no window is active; the box then has no parent.
QWidget* QtMessages::owner() const {
    QWidget* w = owner_ ? owner_() : nullptr;
    return w ? w : QApplication::activeWindow();
}

void QtMessages::error(const QString& text) { showBox(QMessageBox::Critical, title_, text, owner()); }
void QtMessages::warning(const QString& text) { showBox(QMessageBox::Warning, title_, text, owner()); }
void QtMessages::information(const QString& text) { showBox(QMessageBox::Information, title_, text, owner()); }

// An empty cancel text is what tells ask() to leave out the third button.
Messages::Answer QtMessages::question(const QString& text, bool cancel) {
    return cancel ? ask(text, Kavimaker::tr("Ja"), Kavimaker::tr("Nein"), Kavimaker::tr("Abbrechen"))
                  : ask(text, Kavimaker::tr("Ja"), Kavimaker::tr("Nein"), QString());
}

Messages::Answer QtMessages::ask(const QString& text, const QString& yesText, const QString& noText,
                                 const QString& cancelText) {
    QMessageBox box(QMessageBox::Question, title_, boxText(text), QMessageBox::NoButton, owner());
    QPushButton* yes = box.addButton(yesText, QMessageBox::YesRole);
    QPushButton* no = box.addButton(noText, QMessageBox::NoRole);
    QPushButton* abort = cancelText.isEmpty() ? nullptr : box.addButton(cancelText, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape and the close button of the box count as a click on this button: Cancel where there
    // is one, otherwise No.
    box.setEscapeButton(abort ? abort : no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Without a cancel button, everything but Yes is No, so a caller that offered two choices
    // never gets Cancel.
    if (box.clickedButton() == no || !abort)
        return Answer::No;
    return Answer::Cancel;
}

QStringList QtDialogs::openFiles(const FileRequest& r) {
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // `multiple` decides first: with it set, `mustExist` is not looked at and only existing files
    // can be chosen.
    dlg.setFileMode(r.multiple ? QFileDialog::ExistingFiles
                               : (r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles() : QStringList();
}

QString QtDialogs::saveFile(const FileRequest& r) {
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!r.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    // Cancelling gives an empty string, which callers have to tell from a path.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

std::optional<int> QtDialogs::chooseColor(int initial) {
    const QColor c = QColorDialog::getColor(toQColor(initial), QApplication::activeWindow());
    // A cancelled colour dialog is known only by the invalid colour it returns.
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

std::optional<FontSpec> QtDialogs::chooseFont(const FontSpec& initial) {
    bool ok = false;
    QFont start = platformFont(initial.name, initial.size, initial.bold);
    start.setItalic(initial.italic);
    start.setUnderline(initial.underline);
    start.setStrikeOut(initial.strikeOut);
    const QFont f = QFontDialog::getFont(&ok, start, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    // Starts from the caller's values, so whatever is not overwritten below is kept.
    FontSpec out = initial;
    out.name = f.family();
    // pointSize() is -1 for a font whose size was set in pixels; the initial size is kept then.
    out.size = f.pointSize() > 0 ? f.pointSize() : initial.size;
    out.bold = f.bold();
    out.italic = f.italic();
    out.underline = f.underline();
    out.strikeOut = f.strikeOut();
    return out;
}

// Returns the chosen folder with a closing slash, or an empty string when cancelled. With a root,
// only the root or a folder below it is returned; without one, any folder is.
QString QtDialogs::chooseFolder(const QString& title, const QString& root) {
    const QString rootDir = root.isEmpty() ? QString() : withSlash(QFileInfo(root).absoluteFilePath());
    QFileDialog dlg(QApplication::activeWindow(), title, rootDir.isEmpty() ? QDir::homePath() : rootDir);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (!rootDir.isEmpty()) {
        // Qt's own dialog, so the folder tree can be limited to the root.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // The dialog is the proxy's parent and deletes it.
        dlg.setProxyModel(new UnderRootProxy(rootDir, &dlg));
        dlg.setSidebarUrls({QUrl::fromLocalFile(rootDir)});
        // A path typed into the dialog can lead outside the root even though the tree hides it;
        // the dialog is then sent back to the root.
        QObject::connect(&dlg, &QFileDialog::directoryEntered, &dlg, [&dlg, rootDir](const QString& dir) {
            if (!withSlash(dir).startsWith(rootDir))
                dlg.setDirectory(rootDir);
        });
    }
    // The proxy has to let the root's parents through, so they can still be picked. For the root
    // "/data/pics/", choosing "/data" gives "/data/", which fails the test, and the dialog opens
    // again at the root; choosing "/data/pics" itself passes. Cancelling ends the loop.
    while (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        const QString chosen = withSlash(dlg.selectedFiles().first());
        if (rootDir.isEmpty() || chosen.startsWith(rootDir))
            return chosen;
        dlg.setDirectory(rootDir);
    }
    return {};
}

QRect QtScreen::geometry() const {
    QScreen* s = QGuiApplication::primaryScreen();
    // The fixed size stands in when Qt reports no primary screen, so callers never get an empty
    // rectangle.
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

QRect QtScreen::workArea() const {
    QScreen* s = QGuiApplication::primaryScreen();
    // Unlike geometry(), this leaves out the space that panels and docks reserve, as far as the
    // window system reports it.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void QtAppHelpers::processMessages() {
    // Handlers run inside this call, so a caller in the middle of work can be entered again.
    QCoreApplication::processEvents();
}

void QtAppHelpers::minimize() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->showMinimized();
}

quint32 DesktopShell::launchFile(const QString& file, const QString& parameters, const QString& workingFolder,
                                 int showCommand) {
    // The qualified name is needed: a plain launchFile would find this member and call itself.
    return platform::launchFile(file, parameters, workingFolder, showCommand);
}

bool DesktopShell::showInFileManager(const QString& path) {
    QDBusInterface fm(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                      QStringLiteral("org.freedesktop.FileManager1"));
    if (fm.isValid()) {
        // ShowItems takes a list of URIs, not paths, and a startup id, left empty here. The call
        // waits for the answer.
        const QDBusMessage reply = fm.call(QStringLiteral("ShowItems"),
                                           QStringList{QUrl::fromLocalFile(path).toString()}, QString());
        // An error reply is no success; it falls through to opening the folder, where a launchFile
        // result above 32 counts as success.
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // No file manager on the bus: open the folder at least.
    return platform::launchFile(QFileInfo(path).absolutePath(), QString(), QString(), 1) > 32;
}

namespace {
// Tabs as narrow as the classic ones, so a row of seven page captions fits a 491 pixel window.
class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

void applyClassicStyle() {
    // The proxy takes over the style it wraps, and the application takes over the proxy. If the
    // style cannot be created, the current one stays and only the palette changes.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(new ClassicStyle(style));
    // Read after setStyle, so that the colours not set below come from the new style.
    QPalette pal = QApplication::style()->standardPalette();
    pal.setColor(QPalette::Window, toQColor(clBtnFace));
    pal.setColor(QPalette::Button, toQColor(clBtnFace));
    QApplication::setPalette(pal);
}

bool installGermanTranslations(const QString& programFolder) {
    // Static because installTranslator keeps only the pointer: the object must outlive this call.
    static QTranslator translator;
    const QString beside =
        (programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder) + QStringLiteral("/translations");
    for (const QString& folder : {beside, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator.load(QStringLiteral("qtbase_de"), folder))
            return QCoreApplication::installTranslator(&translator);
    }
    return false;
}

QString programFile(const char* argv0) {
    char buffer[PATH_MAX];
    // readlink writes no closing zero, so the length n marks the end of the name; on failure n is
    // -1 and argv[0] is used.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    const QString exe = n > 0 ? QFile::decodeName(QByteArray(buffer, n)) : QString();
    // Started through the loader, the link names the loader itself, such as ld-linux-x86-64.so.2,
    // and not the program.
    if (!exe.isEmpty() && !QFileInfo(exe).fileName().startsWith(QLatin1String("ld-linux")))
        return exe;
    // A relative argv[0] is resolved against the current folder, so call this before anything
    // changes that folder.
    return QFileInfo(QFile::decodeName(argv0)).absoluteFilePath();
}

void usePluginsBeside(const QString& programFolder) {
    const QString plugins = programFolder + QStringLiteral("/plugins");
    // addLibraryPath puts the folder at the front of the search list, so its plugins are found
    // before those of an installed Qt.
    if (QFileInfo(plugins).isDir())
        QCoreApplication::addLibraryPath(plugins);
}

void useFontsBeside(const QString& programFolder) {
    const QDir fonts(programFolder + QStringLiteral("/fonts"));
    // A missing folder gives an empty list, and nothing happens.
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

namespace {

// Qt leaves a window's WM_HINTS asking for the iconic state once it was minimized, and the window
// manager then minimizes it again at its next showing (the picture window after the browser closes).
void showNormalNextTime(QWidget* w) {
    // Null on any platform but X11, where there are no such hints to mend. A widget without a
    // window handle is skipped too, as winId() would create a native window for it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle())
        return;
    xcb_connection_t* c = x11->connection();
    const auto id = xcb_window_t(w->winId());
    constexpr uint32_t kStateHint = 2, kNormalState = 1, kIconicState = 3;
    // Offset 0 and length 9 count 32-bit units, the full size of WM_HINTS. The call waits for the
    // X server's answer.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (!reply)
        return;
    uint32_t hints[9] = {};
    // The length is in bytes: 36 give 9 fields. A shorter property leaves the remaining fields at
    // zero.
    const int fields = std::min(xcb_get_property_value_length(reply) / 4, 9);
    if (fields > 0)
        std::memcpy(hints, xcb_get_property_value(reply), std::size_t(fields) * 4);
    std::free(reply);
    // Field 0 holds the flags and field 2 the initial state, so at least three fields are needed.
    // The state counts only if its flag is set, and hints that do not ask for the iconic state are
    // left alone.
    if (fields < 3 || !(hints[0] & kStateHint) || hints[2] != kIconicState)
        return;
    hints[2] = kNormalState;
    // The whole property is written back, so that the other hints keep their values.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    // xcb buffers requests; the flush sends the change now, before a later showing relies on it.
    xcb_flush(c);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::followWindowState(QWidget* changed, Qt::WindowStates oldState) {
    const bool wasMinimized = oldState & Qt::WindowMinimized;
    const bool isMinimized = changed->windowState() & Qt::WindowMinimized;
    // Only a change of the minimized bit matters, so maximizing is ignored. The flag stops
    // recursion: setWindowState below sends state changes that come back here through notify.
    if (wasMinimized == isMinimized || syncingWindows_)
        return;
    syncingWindows_ = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == changed || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        // Only the minimized bit is set or cleared, so a maximized window comes back maximized.
        const Qt::WindowStates state = w->windowState();
        if (isMinimized && !(state & Qt::WindowMinimized))
            w->setWindowState(state | Qt::WindowMinimized);
        else if (!isMinimized && (state & Qt::WindowMinimized))
            w->setWindowState(state & ~Qt::WindowMinimized);
    }
    if (!isMinimized) {
        // Hidden windows are included on purpose: the stale hint takes effect when they are next
        // shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            showNormalNextTime(w);
        // The window the task bar restored keeps the keys, not the last of those mapped with it.
        changed->activateWindow();
    }
    syncingWindows_ = false;
}

// Qt delivers events through here, which makes it the one place to catch what handlers throw
// before it reaches the event loop. The other windows follow a state change before the receiver
// itself gets the event. Without a Messages object the exception is dropped silently.
bool Application::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && receiver->isWidgetType()) {
        auto* w = static_cast<QWidget*>(receiver);
        if (w->isWindow())
            followWindowState(w, static_cast<QWindowStateChangeEvent*>(event)->oldState());
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        if (messages_)
            messages_->error(e.message());
    } catch (const std::exception& e) {
        if (messages_)
            messages_->error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        if (messages_)
            messages_->error(Kavimaker::tr("Unbekannter Fehler"));
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

} // namespace platform
