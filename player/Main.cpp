#include "player/Main.h"

#include "player/Keys.h"
#include "player/LoadDLL.h"

#include "platform/Colors.h"
#include "platform/CoreText.h"
#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Fonts.h"
#include "common/KaviloUtils.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include "core/MenuRules.h"
#include "core/Placement.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <unordered_map>

namespace kavilo {

using namespace menu;
using platform::toQColor;

namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

} // namespace

TMainForm::TMainForm(const platform::Services& services, const QString& executable, const QStringList& arguments)
    : MainView(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), services_(services) {
    setWindowTitle(QString::fromUtf8(core::player::text::MainCaption));
    setAttribute(Qt::WA_QuitOnClose, false);
    // The fonts of the system are found while the menu is read: the first text measured would wait
    // for them otherwise.
    fontWarmUp_ = std::jthread([] { QFontDatabase::families(); });
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(platform::platformFont(kMsSansSerif, 8));
    resize(536, 387);

    Image1 = new platform::PictureControl(this);
    Image1->setGeometry(0, 0, 536, 387);
    Image1->setAutoSize(true);
    Image1->setCenter(true);
    Image1->setStretch(true);
    Image1->setProportional(true);
    connect(Image1, &platform::PictureControl::sizeChanged, this, [this](QSize s) {
        if (AutoSize && !imageAligned_)
            platform::setClientSize(this, s.width(), s.height());
    });
    connect(&Image1->events, &platform::MouseSignals::mouseDown, this, &TMainForm::Image1MouseDown);
    connect(&Image1->events, &platform::MouseSignals::mouseUp, this, &TMainForm::Image1MouseUp);
    connect(&Image1->events, &platform::MouseSignals::doubleClicked, this, &TMainForm::Image1DblClick);

    Label1 = new platform::Label(QStringLiteral("Label1"), this);
    Label1->move(0, 0);
    Label1->setColors(platform::toQColor(platform::clBlack), platform::toQColor(platform::clSilver));
    Label1->setFont(platform::platformFont(kMsSansSerif, 12, true));
    Label1->hide();
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    PopupMenu1 = new QMenu(this);
    ExecutePicture1 = PopupMenu1->addAction(QString::fromUtf8(core::player::text::ExecutePicture));
    N1 = PopupMenu1->addSeparator();
    FullSizePicture = PopupMenu1->addAction(QString::fromUtf8(core::player::text::ToFullSize));
    connect(ExecutePicture1, &QAction::triggered, this, &TMainForm::ExecutePicture1Click);
    connect(FullSizePicture, &QAction::triggered, this, &TMainForm::FullSizePictureClick);

    // The preview gives no repetition of a release; a held arrow repeats its press.
    new platform::KeyPreview(
        this,
        [this](int& key, Qt::KeyboardModifiers) {
            run(core::player::commandFor({core::player::Window::Main, mapKey(key), false, false}, isFullSize(), false));
        },
        [this](int& key, Qt::KeyboardModifiers) {
            run(core::player::commandFor({core::player::Window::Main, mapKey(key), true, false}, isFullSize(), false));
        });

    FormCreate(executable, arguments);
}

TMainForm::~TMainForm() = default;

QString DiscPlayerPath(const QString& program) {
    const QFileInfo info(program);
    if (info.absoluteDir().dirName() != QLatin1String("Linux"))
        return program;
    QDir root = info.absoluteDir();
    root.cdUp();
    return root.absoluteFilePath(PlayerFileName);
}

void TMainForm::FormCreate(const QString& executable, const QStringList& arguments) {
    namespace text = core::player::text;
    // The menu file is the executable's path with ".ini"; the message names it by its fixed name.
    const QString menuPath = platform::fs::resolve(changeExtension(executable, QStringLiteral(".ini")));
    if (!platform::fs::fileExists(menuPath)) {
        core::player::trace("message", core::player::texts().menuFileMissing);
        services_.messages->error(QString::fromUtf8(core::player::texts().menuFileMissing));
        return;
    }
    RootDir = folderPart(executable);
    ini_ = std::make_unique<platform::IniFile>(menuPath);
    Look = core::player::readAppearance(ini_->rules());
    ExtraPicturePath = platform::qs(Look.pictures.extraPath);
    // Views into the menu file, which stays open while the player runs.
    const auto videos = std::make_shared<const core::menu::EntryViews>(core::menu::readVideoViews(ini_->rules()));
    EntryNames.assign({videos, &videos->names});
    EntryPaths.assign({videos, &videos->paths});
    // The entry-name overlay.
    const core::player::Appearance::Overlay& o = Look.overlay;
    Label1->setVisible(o.show);
    if (o.show) {
        Label1->setFont(platform::platformFont(platform::qs(o.fontName), o.fontSize, true));
        Label1->setColors(o.transparent ? QColor() : platform::toQColor(o.backColor), platform::toQColor(o.fontColor));
        Label1->move(o.x, o.y);
        Label1->adjustSize();
    }
    if (EntryPaths.isEmpty()) {
        core::player::trace("message", core::player::texts().noEntries);
        services_.messages->error(QString::fromUtf8(core::player::texts().noEntries));
        ini_.reset();
        EntryNames.clear();
        return;
    }
    core::player::Disc disc;
    disc.resolve = [](const std::string& path) { return platform::u8(platform::fs::resolve(platform::qs(path))); };
    disc.isFile = [](const std::string& path) { return platform::fs::fileExists(platform::qs(path)); };
    disc.sizeOf = [](const std::string& path) -> std::int64_t { return FileSizeOf(platform::qs(path)); };
    disc.read = [](const std::string& path, std::string* out) {
        return platform::fs::readFile(platform::qs(path), platform::fs::kTextFileLimit, out);
    };
    disc.separator = '/';
    model_.emplace(platform::u8(RootDir), Look.pictures.extraPath, entries_, std::move(disc));
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(platform::u8(a));
    M().konfigMode = core::player::konfigModeOf(args);
    M().mainPictureMode = Look.panel.mainPicture;
    // Picture mode: Tag 0 pictures at their own size, 1 at the fixed width.
    Image1->Tag = 0;
    Image1->setAutoSize(Look.pictures.originalSize);
    if (!Image1->autoSize()) {
        Image1->resize(Look.pictures.width, Image1->height());
        PictureWidth = Image1->width();
        Image1->Tag = 1;
    }
    const QRect screen = services_.screen->geometry();
    Image1->setMaximumSize(screen.width(), screen.height());
    if (!M().mainPictureMode && Look.panel.loadExtraPicture)
        LoadExtraPictures(videos);
    // Audio, while the main window is still being created.
    const QString autoPlay = platform::qs(Look.media.autoPlayFile);
    const QString audio = platform::fs::resolve(audioFile(RootDir, autoPlay));
    if (!autoPlay.isEmpty() && platform::fs::fileExists(audio) &&
        Audio.LoadAudioLibrary(audioLibrary(), this))
        Audio.PlayFile(audio, Look.media.timeOut);
    M().audioLoaded = Audio.AudioLoaded();
    // Qt paints double-buffered anyway.
    started_ = true;
    // First position: centred on the desktop.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

QString TMainForm::audioLibrary() const {
    // The root's library is the Windows one on a disc of today; the Linux one lies beside the Linux
    // player. A root with only its own library (an older disc) keeps that.
    const QString beside = platform::fs::resolve(RootDir + QStringLiteral("Linux/") + AudioLibraryFileName);
    return platform::fs::fileExists(beside) ? beside : platform::fs::resolve(RootDir + AudioLibraryFileName);
}

QString TMainForm::ResolveEntryPath(const QString& targetText) {
    return platform::qs(M().resolveEntryPath(platform::u8(targetText)));
}

QString TMainForm::ResolveLinkedEntry(const QString& fullPath) {
    return platform::qs(M().resolveLinkedEntry(platform::u8(fullPath)));
}

void TMainForm::LoadExtraPictures(std::shared_ptr<const core::menu::EntryViews> videos) {
    // Made once the main window has been drawn: beside the start, the folders' listings took the
    // second core from the window system that was to draw the first picture. A window the window
    // system never exposes gets them a second later.
    pendingLinks_ = std::move(videos);
    QTimer::singleShot(1000, this, &TMainForm::startLinks);
}

void TMainForm::startLinks() {
    if (!pendingLinks_)
        return;
    std::shared_ptr<const core::menu::EntryViews> videos = std::move(pendingLinks_);   // leaves it empty
    // On the core's own texts: the entries as read, without a round trip through the lists shown. The
    // folders are listed together beforehand.
    linkWorker_ = std::jthread([this, videos = std::move(videos), root = platform::u8(RootDir),
                                extra = platform::u8(ExtraPicturePath)](std::stop_token stop) {
        const std::vector<std::string> folders = core::menu::linkFolders(root, extra, *videos);
        std::vector<std::vector<std::string>> listings = menu::jpgFileNamesOf(folders, stop);
        std::unordered_map<std::string_view, std::size_t> listingOf;
        for (std::size_t i = 0; i < folders.size(); ++i)
            listingOf.emplace(folders[i], i);
        core::menu::Entries links = core::menu::linkEntries(root, extra, *videos, [&](const std::string& folder) {
            const auto it = listingOf.find(folder);
            if (stop.stop_requested())
                return std::vector<std::string>();
            return it == listingOf.end() ? menu::jpgFileNames(folder) : std::move(listings[it->second]);
        });
        if (stop.stop_requested())
            return;
        links_ = std::move(links);
        QMetaObject::invokeMethod(this, [this] { waitForLinks(); }, Qt::QueuedConnection);
    });
}

void TMainForm::waitForLinks() {
    startLinks();
    if (!linkWorker_.joinable())
        return;
    linkWorker_.join();
    EntryNames.append(std::move(links_.names));
    EntryPaths.append(std::move(links_.paths));
    links_ = {};
    // The panel's list shows the names as they are; it is told of those added.
    if (FormControl)
        FormControl->ListBox1->rowsAdded();
}

QString TMainForm::FindLinkName(const QString& pictureName) const {
    return findLinkName(RootDir, {EntryNames.toList(), EntryPaths.toList()}, pictureName);
}

void TMainForm::showEntryName(const QString& name) {
    if (!Label1->isVisibleTo(this))
        return;
    Label1->setText(name);
    Label1->adjustSize();
}

void TMainForm::popupAt(QPoint globalPos) {
    if (PopupMenu1)
        PopupMenu1->popup(globalPos);
}

void TMainForm::ShowPicture(const QImage& picture, QSize fullSize) {
    Image1->setPicture(picture, fullSize);
    M().face = core::player::Face::Picture;
    PictureRatio = double(fullSize.width()) / fullSize.height();
    FitMainWindow();
}

void TMainForm::ShowNoPicture(bool fromPanel, const QString& fileName) {
    platform::PictureControl* const image = Image1;
    const bool fullSize = isFullSize();
    image->clearPicture();
    image->setAutoSize(false);
    const QRect screen = services_.screen->geometry();
    const int w = std::min(screen.width(), 640);
    const int h = w / 4 * 3;
    if (!fullSize) {
        image->resize(w, h);
        platform::setClientSize(this, w, h);
    }
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(toQColor(platform::clBlack));
    {
        QPainter p(&canvas);
        p.setFont(platform::platformFont(kMsSansSerif, 22, true));
        const auto textAt = [&](int x, int y, const QString& text) {
            p.drawText(QRect(x, y, w - x, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        };
        if (fromPanel) {
            p.setPen(toQColor(platform::clYellow));
            textAt(5, h / 2 - 38, fileName);
            textAt(5, h / 2, QString::fromUtf8(core::player::texts().noPictureAvailable));
        } else {
            p.setPen(toQColor(platform::clRed));
            textAt(5, h / 2 - 38, QString::fromUtf8(core::player::texts().cannotLoadPicture));
        }
    }
    image->setPicture(canvas);
    M().face = fromPanel ? core::player::Face::NoPicture : core::player::Face::CannotLoad;
    PictureRatio = 1.3333;
    if (image->Tag == 0 && !fullSize)
        image->setAutoSize(true);
}

QSize TMainForm::pictureBound() const {
    const qreal pixels = devicePixelRatioF();
    // At its own size a picture is still not shown larger than the screen.
    if (isFullSize() || Image1->autoSize())
        return services_.screen->geometry().size() * pixels;
    return QSize(PictureWidth, core::placement::availableHeight(services_.screen->workArea().height(), panelHeight())) *
           pixels;
}

void TMainForm::FitMainWindow() {
    platform::PictureControl* const image = Image1;
    // In full size the picture fills the screen; the window keeps its size.
    if (image->autoSize() || isFullSize())
        return;
    const core::placement::Size fit = core::placement::fitPicture(
        PictureWidth, PictureRatio,
        core::placement::availableHeight(services_.screen->workArea().height(), panelHeight()));
    image->resize(fit.width, fit.height);
    platform::setClientSize(this, image->width(), image->height());
}

void TMainForm::CenterMainWindow() {
    if (isFullSize())
        return;
    const core::placement::Point at = core::placement::centredMainWindow(
        services_.screen->geometry().width(), services_.screen->workArea().height(),
        {width(), height()}, panelHeight());
    move(at.x, at.y);
}
void TMainForm::ShowInfoText(const QStringList& lines) {
    platform::PictureControl* const image = Image1;
    QImage canvas(image->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(toQColor(platform::clBlack));
    {
        QPainter p(&canvas);
        const QFont font = platform::platformFont(QString::fromUtf8(core::player::text::InfoFontName),
                                                  core::player::text::InfoFontPoints);
        p.setFont(font);
        p.setPen(toQColor(platform::clWhite));
        const int lineHeight = QFontMetrics(font).height();
        for (int i = 0; i < lines.size(); ++i) {
            const int y = 5 + i * lineHeight;
            if (y > canvas.height())
                break;
            p.drawText(QRect(10, y, canvas.width() - 10, lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
                                                                          Qt::TextExpandTabs, lines[i]);
        }
    }
    const bool autoSize = image->autoSize();
    image->setAutoSize(false);   // the text fills the picture control as it is
    image->setPicture(canvas);
    image->setAutoSize(autoSize);
}

int TMainForm::panelHeight() const {
    return FormControl ? FormControl->height() : 0;
}

void TMainForm::setImageAligned(bool aligned) {
    if (aligned == imageAligned_)
        return;
    imageAligned_ = aligned;
    if (aligned) {
        imageAutoSizeBeforeAlign_ = Image1->autoSize();
        Image1->setAutoSize(false);
        Image1->setGeometry(0, 0, width(), height());
    } else {
        Image1->setAutoSize(imageAutoSizeBeforeAlign_);
    }
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window manager may answer the maximize of full size after full size has ended, even while the
    // window is hidden; outside full size the window is never maximized.
    if (event->type() == QEvent::WindowStateChange && !M().fullSize && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] {
            if (!M().fullSize)
                setWindowState(windowState() & ~Qt::WindowMaximized);
        });
}

void TMainForm::setVisible(bool visible) {
    // A late answer of the window manager may have left the maximized state on the hidden window; shown
    // with it, the window manager would maximize it again at mapping.
    if (visible && !M().fullSize && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QWidget::setVisible(visible);
    if (visible && pendingLinks_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Queued, so that the link entries are begun after the exposed window has been painted.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TMainForm::startLinks, Qt::QueuedConnection);
    }
    return MainView::eventFilter(watched, event);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (imageAligned_)
        Image1->setGeometry(0, 0, width(), height());
}

void TMainForm::FullSizePictureClick() {
    if (!isFullSize()) {
        // To full size.
        show();
        FormControl->ButtonList->setEnabled(false);
        if (!M().canEnterFullSize())
            return;
        if (FormListView && FormListView->isVisible())
            FormControl->ListBox1Click();
        services_.app->processMessages();
        FormControl->hide();
        AutoSize = false;
        M().fullSize = true;
        const QRect screen = services_.screen->geometry();
        setWindowState(windowState() | Qt::WindowMaximized);
        setGeometry(0, 0, screen.width(), screen.height());
        services_.app->processMessages();
        // The window system may have applied its own maximized size meanwhile; full size is the screen.
        setGeometry(0, 0, screen.width(), screen.height());
        setImageAligned(true);
        if (FormControl)
            FormControl->pictureBoundChanged();
        // The keys that end full size must reach this window, not the browser that had them.
        raise();
        activateWindow();
        FullSizePicture->setText(QString::fromUtf8(core::player::text::ToNormalSize));
    } else {
        // Back to normal size.
        M().fullSize = false;
        FormControl->ButtonList->setEnabled(M().listEnabled());
        // Back to the browser: hidden before the maximized state is dropped, so that the window
        // manager cannot map it maximized again at its next showing (it ignores requests of a window
        // that it is withdrawing).
        const bool toBrowser = FormListView && FormListView->isVisible();
        if (toBrowser)
            hide();
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setImageAligned(false);
        AutoSize = true;
        platform::setClientSize(this, Image1->width(), Image1->height());
        if (!toBrowser)
            show();
        FitMainWindow();
        CenterMainWindow();
        FormControl->show();
        if (FormControl->isVisible())
            FormControl->raise();
        if (FormListView && FormListView->isVisible()) {
            FormListView->raise();
            FormListView->activateWindow();
            FormListView->setFocus();
        }
        FullSizePicture->setText(QString::fromUtf8(core::player::text::ToFullSize));
    }
}

void TMainForm::run(core::player::Command command) {
    using core::player::Command;
    switch (command) {
    case Command::ToggleFullSize:
        FullSizePictureClick();
        break;
    case Command::Previous:
    case Command::Next: {
        platform::ListBox* list = FormControl->ListBox1;
        const int step = command == Command::Next ? 1 : -1;
        list->setItemIndex(std::clamp(list->itemIndex() + step, 0, std::max(0, list->count() - 1)));
        FormControl->ListBox1Click();
        break;
    }
    case Command::CloseBrowser:
        if (FormListView && FormListView->isVisible())
            FormListView->close();
        break;
    case Command::StopBuilding:
    case Command::None:
        break;
    }
}

void TMainForm::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    if (button == Qt::RightButton)
        PopupMenu1->popup(QCursor::pos());
    if (FormMessage && FormMessage->isVisible())
        FormMessage->activateWindow();
}

void TMainForm::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    if (isFullSize()) {
        // In front of the picture and with the keys, which step and end full size from there too.
        FormControl->setVisible(!FormControl->isVisible());
        if (FormControl->isVisible()) {
            FormControl->raise();
            FormControl->activateWindow();
        }
    }
    else
        FormControl->raise();
}

void TMainForm::Image1DblClick() {
    FullSizePictureClick();
}

void TMainForm::ExecutePicture1Click() {
    const std::string picture = M().executePicture();
    if (!picture.empty())
        services_.shell->launchFile(platform::qs(picture), QString(), QString(), 5);
}

void TMainForm::FormClose() {
    // Konfig mode: the thumbnail browser's size, when it was opened. The size inside the frame, which
    //    is what the browser sets at the next start (a frame size would grow by the frame every run).
    //    The file is read again as it is now: the configurator may have built the root anew meanwhile,
    //    and only these two keys are the player's. A file that is gone or unreadable is left alone, and a
    //    failure to write is ignored.
    if (model_ && M().konfigMode && FormListView && ini_) {
        const QString path = ini_->fileName();
        QByteArray bytes;
        if (platform::fs::readFile(path, platform::fs::kIniFileLimit, &bytes)) {
            platform::IniFile now = platform::IniFile::fromBytes(bytes, path);
            try {
                now.writeInteger(menu::FormListView::Section, menu::FormListView::Width, FormListView->width());
                now.writeInteger(menu::FormListView::Section, menu::FormListView::Height, FormListView->height());
                now.updateFile();
            } catch (const platform::Error&) {
                // Read-only medium: the player ends normally.
            }
            now.discardChanges();
        }
    }
    ini_.reset();
    if (Audio.StopAudio() && FormControl)
        FormControl->LabelMute->hide();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    event->accept();
    emit closed();
}

} // namespace kavilo
