/*
 * Builds the player's control panel, fills it from the menu file and turns its clicks, drags and
 * keys into actions on the main window, the browser and the shell. The constructor lays out the
 * controls with fixed defaults, then FormCreate puts the menu file's settings over them and makes
 * the first selection. Selections run through ListBox1Click, which asks the shared model what to
 * show and has loadEntryPicture decode it. The buttons likewise ask the model for a decision and
 * carry it out here. Because some handlers process pending events midway, ListBox1's Tag and the
 * disabled List button keep them from being entered twice.
 */
#include "player/Control.h"

#include "core/Placement.h"

#include "player/Keys.h"
#include "player/shellvid.h"

#include "common/InfoText.h"
#include "platform/Launch.h"


#include "assets/Artwork.h"
#include "platform/Colors.h"
#include "platform/CoreText.h"
#include "platform/Cp1252.h"
#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Fonts.h"
#include "common/KaviloUtils.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"
#include "platform/Picture.h"

#include <QFile>

namespace kavilo {

using namespace menu;
using platform::toQColor;

namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

} // namespace

// The main form must outlive the panel: its pointer is used by nearly every handler and once more
// in the destructor. The controls are children of the window or of one another, so Qt deletes them
// and no handler frees one.
TFormControl::TFormControl(MainView* mainForm, const platform::Services& services)
    : PanelView(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      MainForm(mainForm), services_(services) {
    // The main window sits above its panel from the panel's first picture on.
    MainForm->FormControl = this;
    setWindowTitle(QString::fromUtf8(core::player::text::PanelCaption));
    // Qt quits when the last window that has this attribute closes. Without it the panel does not
    // keep the program running by itself; ButtonExitClick closes the main window instead.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(552, 116);
    setFont(platform::platformFont(kMsSansSerif, 8));

    // The order counts, as backgrounds are chosen by index. A skin is appended later by
    // FormCreate, so these two keep 0 and 1.
    DIBImageList.add(artwork::chooserBackgroundStrip());   // 0: the video-tool chooser
    DIBImageList.add(artwork::panelBackgroundStrip());     // 1: the panel

    DIBImageContainer = new platform::dib::ImageContainer(this);
    DIBImageContainer->setGeometry(0, 0, 552, 116);
    DIBImageContainer->setImageList(&DIBImageList);
    DIBImageContainer->setBackgroundIndex(1);

    // Drags are measured on the screen, because the panel moves under the cursor: a position
    // within a control would shift with every move the drag itself makes.
    auto toScreen = [](QWidget* w, QPoint p) { return w->mapToGlobal(p); };
    connect(&DIBImageContainer->events, &platform::MouseSignals::mouseDown, this,
            [=, this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                DIBImageContainerMouseDown(b, m, toScreen(DIBImageContainer, p));
            });
    connect(&DIBImageContainer->events, &platform::MouseSignals::mouseMove, this,
            [=, this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
                DIBImageContainerMouseMove(b, m, toScreen(DIBImageContainer, p));
            });

    // Gives a caption the same drag handling as the background it covers. The inner lambdas copy
    // toScreen and l, since they run long after the constructor's locals are gone.
    auto dragLabel = [&](platform::Label* l) {
        connect(&l->events, &platform::MouseSignals::mouseDown, this,
                [=, this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                    DIBImageContainerMouseDown(b, m, toScreen(l, p));
                });
        connect(&l->events, &platform::MouseSignals::mouseMove, this,
                [=, this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
                    DIBImageContainerMouseMove(b, m, toScreen(l, p));
                });
    };

    Label1 = new platform::Label(menu::FormControl::DefaultSelectCaption, DIBImageContainer);
    Label1->setGeometry(19, 4, 263, 13);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(platform::platformFont(kMsSansSerif, 10, true));
    dragLabel(Label1);

    Label3 = new platform::Label(QStringLiteral("File Size "), DIBImageContainer);
    Label3->move(305, 8);
    Label3->adjustSize();
    dragLabel(Label3);

    Image1 = new platform::PictureControl(DIBImageContainer);
    Image1->setGeometry(430, 8, 16, 16);
    Image1->setPicture(artwork::kaviloIcon(16));
    connect(&Image1->events, &platform::MouseSignals::mouseUp, this, &TFormControl::Image1MouseUp);

    DIBFadeLabel1 = new platform::dib::FadeLabel(QString::fromUtf8(core::player::text::Credit), DIBImageContainer);
    DIBFadeLabel1->move(454, 8);
    DIBFadeLabel1->setHighlightColor(toQColor(platform::clWhite));
    DIBFadeLabel1->setFade(10, 50);
    DIBFadeLabel1->adjustSize();

    ListBox1 = new platform::ListBox(DIBImageContainer);
    ListBox1->setGeometry(11, 20, 279, 85);
    // A menu of 100,000 entries is laid out a thousand rows per pass of the event loop: all at once
    // it held the first picture back by about 10 ms.
    ListBox1->setLayoutMode(QListView::Batched);
    ListBox1->setBatchSize(1000);
    connect(ListBox1, &platform::ListBox::userClicked, this, &TFormControl::ListBox1Click);
    connect(ListBox1, &platform::ListBox::userDoubleClicked, this, &TFormControl::ButtonPlayClick);

    Panel1 = new platform::BevelPanel(DIBImageContainer);
    Panel1->setGeometry(302, 30, 235, 64);
    Panel1->setBevels(1, 0, 1, false);
    Panel1->setColor(toQColor(platform::clSilver));
    // Only the background and its two captions move the panel: a press on the button panel, the icon
    // or the credit stays there instead of reaching the background.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, Image1, DIBFadeLabel1, ListBox1})
        w->setAttribute(Qt::WA_NoMousePropagation);

    // Makes one button of the row; the buttons share top and height and differ in place, width and
    // font. The grey caption lasts only until FormCreate sets the menu's colour.
    auto button = [&](const QString& caption, int x, int w, int points, bool underline) {
        auto* b = new platform::SpeedButton(caption, Panel1);
        b->setGeometry(x, 16, w, 34);
        QFont f = platform::platformFont(kMsSansSerif, points, true);
        f.setUnderline(underline);
        b->setFont(f);
        b->setFontColor(toQColor(platform::clGray));
        return b;
    };
    namespace text = core::player::text;
    ButtonPlay = button(QString::fromUtf8(text::Play), 10, 77, 14, false);
    ButtonList = button(QString::fromUtf8(text::List), 93, 39, 10, false);
    ButtonInfo = button(QString::fromUtf8(text::Info), 138, 39, 10, false);
    ButtonExit = button(QString::fromUtf8(text::Exit), 186, 39, 10, true);
    connect(ButtonPlay, &QToolButton::clicked, this, &TFormControl::ButtonPlayClick);
    connect(ButtonList, &QToolButton::clicked, this, &TFormControl::ButtonListClick);
    connect(ButtonInfo, &QToolButton::clicked, this, &TFormControl::ButtonInfoClick);
    connect(ButtonExit, &QToolButton::clicked, this, &TFormControl::ButtonExitClick);

    // Makes one of the small captions above the buttons. Hovering is wired here, the same for
    // each; what a click does is connected separately below.
    auto textLabel = [&](const QString& caption, int x, int w) {
        auto* l = new platform::Label(caption, Panel1);
        l->setGeometry(x, 1, w, 13);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(platform::platformFont(kMsSansSerif, 8));
        l->setColors(toQColor(platform::clSilver), toQColor(platform::clGray));
        connect(&l->events, &platform::MouseSignals::mouseMove, this, [=, this] { LabelFullSizeMouseMove(l); });
        connect(&l->events, &platform::MouseSignals::mouseLeave, this, [=, this] { LabelFullSizeMouseLeave(l); });
        return l;
    };
    LabelFullSize = textLabel(QString::fromUtf8(text::FullSize), 25, 50);
    LabelFindTool = textLabel(QString::fromUtf8(text::FindTool), 87, 50);
    LabelMute = textLabel(QString::fromUtf8(text::Mute), 144, 28);
    LabelMinimize = textLabel(QString::fromUtf8(text::Minimize), 180, 50);
    connect(&LabelFullSize->events, &platform::MouseSignals::clicked, this, [this] { LabelFullSizeClick(LabelFullSize); });
    connect(&LabelMinimize->events, &platform::MouseSignals::clicked, this, [this] { LabelFullSizeClick(LabelMinimize); });
    connect(&LabelFindTool->events, &platform::MouseSignals::clicked, this, &TFormControl::ChangeVideoTool);
    connect(&LabelMute->events, &platform::MouseSignals::clicked, this, &TFormControl::LabelMuteClick);

    // The shape is on from the start and FormCreate then sets it as the menu file asks, so the
    // shaper has to exist before that call.
    DIBFormShaper = std::make_unique<platform::dib::FormShaper>(this, artwork::panelOutlineMask());
    DIBFormShaper->setActive(true);

    // A key the map gives a command is the panel's; the others go on to the list.
    const auto panelKey = [this](bool release) {
        // The handler gets the key by reference. A press that has a command is set to 0, so an
        // arrow does not also move the list by itself; a release is left as it came. Both handlers
        // pass false for a repeated key and for a browser being built.
        return [this, release](int& key, Qt::KeyboardModifiers) {
            const core::player::Command c = core::player::commandFor(
                {core::player::Window::Panel, mapKey(key), release, false}, MainForm->isFullSize(), false);
            if (c == core::player::Command::None)
                return;
            if (!release)
                key = 0;
            MainForm->run(c);
        };
    };
    new platform::KeyPreview(this, panelKey(false), panelKey(true));

    // Comes after all controls exist, since it sets their colours, fonts and texts and ends by
    // running a full selection, which can already show the main window.
    FormCreate();
    // ChangeVideoTool hands on whatever function is held here, so putting another one in its place
    // changes the scan that the chooser is given.
    FindVideoTools = shellvid::FindVideoTools;
}

// Takes back the pointers lent to the main form, each only if it still points to this panel's
// object. The browser itself is destroyed after this body, with the members, so the main form's
// pointer is cleared while the browser still exists.
TFormControl::~TFormControl() {
    if (MainForm->FormControl == this)
        MainForm->FormControl = nullptr;
    if (formListView_ && MainForm->FormListView == formListView_.get())
        MainForm->FormListView = nullptr;
}

// Applies the menu file's settings, each read with a default, then shows the first entry and
// places the panel. Colours that depend on others come after them: the text labels need both the
// button panel's colour and the button font's.
void TFormControl::FormCreate() {
    platform::IniFile* ini = MainForm->menuFile();
    auto readInt = [&](const QString& key, int def) { return ini->readInteger(FormControl::Section, key, def); };
    auto readBool = [&](const QString& key, bool def) { return ini->readBool(FormControl::Section, key, def); };

    // Background: the skin picture, the built-in strip, or a plain colour.
    if (readBool(FormControl::UseSkin, FormControl::DefaultUseSkin)) {
        const QString skin = skinPicture(MainForm->RootDir);
        if (!skin.isEmpty()) {
            try {
                DIBImageList.addFromFile(skin);
            } catch (const platform::Error&) {
                // An unreadable skin leaves an empty entry; the panel shows its colour.
            }
        }
        // The last entry is the right one in both cases. Without a skin the list holds two
        // pictures and 2 - 1 = 1 is the built-in strip; a skin added as the third gives 3 - 1 = 2.
        DIBImageContainer->setBackgroundIndex(DIBImageList.count() - 1);
    } else {
        DIBImageContainer->setBackgroundIndex(-1);
        DIBImageContainer->setColor(toQColor(readInt(FormControl::Color, FormControl::DefaultColor)));
    }
    DIBFormShaper->setActive(readBool(FormControl::ShapeForm, FormControl::DefaultShapeForm));
    DIBImageContainer->setFontColor(toQColor(readInt(FormControl::FontColor, FormControl::DefaultFontColor)));
    ListBox1->setColors(toQColor(readInt(FormControl::ListBoxColor, FormControl::DefaultListBoxColor)),
                        toQColor(readInt(FormControl::ListBoxFontColor, FormControl::DefaultListBoxFontColor)));
    ListBox1->setFont(platform::platformFont(
        ini->readString(FormControl::Section, FormControl::ListBoxFontName, FormControl::DefaultListBoxFontName),
        readInt(FormControl::ListBoxFontSize, FormControl::DefaultListBoxFontSize),
        readBool(FormControl::ListBoxFontBold, FormControl::DefaultListBoxFontBold)));
    Label1->setText(ini->readString(FormControl::Section, FormControl::SelectCaption, FormControl::DefaultSelectCaption));
    Panel1->setColor(toQColor(readInt(FormControl::ButtonPanelColor, FormControl::DefaultButtonPanelColor)));
    // Kept in a member because the hover handlers need it again to swap and restore the label
    // colours.
    buttonFontColor_ = toQColor(readInt(FormControl::ButtonFontColor, FormControl::DefaultButtonFontColor));
    for (platform::SpeedButton* b : {ButtonPlay, ButtonList, ButtonInfo, ButtonExit})
        b->setFontColor(buttonFontColor_);
    const QColor fontColor = DIBImageContainer->fontColor();
    Label1->setColors(QColor(), fontColor);
    Label3->setColors(QColor(), fontColor);
    DIBFadeLabel1->setBaseColor(fontColor);
    for (platform::Label* l : {LabelFullSize, LabelMute, LabelMinimize, LabelFindTool})
        l->setColors(Panel1->color(), buttonFontColor_);
    LabelMute->setVisible(MainForm->Audio.AudioLoaded());
    ListBox1->showRows(&MainForm->EntryNames);
    ListBox1->setItemIndex(0);
    // The handler is called directly, so the first entry goes through the same steps as a click:
    // picture, name, file size, and the main window shown if neither it nor the browser is
    // visible.
    ListBox1Click();
    // Width comes from the whole screen but height from the work area. The panel's own size must
    // be final by now, as it enters the calculation.
    const core::placement::Point at = core::placement::panelPosition(
        services_.screen->geometry().width(), services_.screen->workArea().height(), {width(), height()});
    move(at.x, at.y);
    ButtonList->setEnabled(MainForm->M().listEnabled());
}

void TFormControl::loadEntryPicture(const QString& picture, bool processMessages, bool missingFromPanel,
                                    const QString& missingName) {
    if (!platform::fs::fileExists(picture)) {
        MainForm->ShowNoPicture(missingFromPanel, missingName);
        return;
    }
    try {
        // Decoded for the size it is shown at, not more: a photo of a camera on a small window is
        // decoded at a fraction of its pixels.
        const QSize bound = MainForm->pictureBound();
        QSize full;
        // The image may be smaller than the file's picture, so the full size is returned beside it
        // and both go to ShowPicture. A null image or an empty full size counts as a failure even
        // if the loader threw nothing.
        const QImage image = platform::loadPictureForDisplay(picture, bound, &full);
        if (image.isNull() || full.isEmpty())
            throw platform::PictureError(picture);
        // Both are recorded only after a successful decode, and before ShowPicture, so a change of
        // the bound that arrives during the showing is already compared with this picture.
        shownPicture_ = picture;
        shownFor_ = bound;
        MainForm->ShowPicture(image, full);
        // Pending events are handled inside this call, so a click on the list can arrive while
        // ListBox1Click is still running; its Tag check turns that click away.
        if (processMessages)
            services_.app->processMessages();
    } catch (const platform::Error&) {
        MainForm->ShowNoPicture(false, QString());
    }
}

// Decodes the shown picture again when the window has outgrown the decoded size. Shrinking needs
// nothing, as the pixels at hand suffice. With 800x600 decoded, a bound of 640x480 is unchanged by
// boundedTo and returns, while 1024x500 becomes 800x500, differs from the bound and loads again.
void TFormControl::pictureBoundChanged() {
    const QSize bound = MainForm->pictureBound();
    if (shownPicture_.isEmpty() || MainForm->M().face != core::player::Face::Picture ||
        bound.boundedTo(shownFor_) == bound)
        return;
    // A copy, because loadEntryPicture takes a reference and assigns shownPicture_ itself; passing
    // the member would make the argument and the target the same string.
    const QString picture = shownPicture_;
    loadEntryPicture(picture, false, false, QString());
}

// Shows the entry selected in the list. Other handlers call it too, to bring the entry back after
// the info text or the browser. Tag is 1 while it works, and a call made meanwhile returns at
// once.
void TFormControl::ListBox1Click() {
    const int index = ListBox1->itemIndex();
    if (ListBox1->Tag == 1)
        return;
    core::player::Model& m = MainForm->M();
    // The model decides whether the index is valid and whether a picture must be loaded, given
    // whether one is shown now. An invalid index changes neither picture nor texts.
    const core::player::Model::Selection s = m.select(index, MainForm->hasPicture());
    if (s.valid) {
        ListBox1->Tag = 1;
        if (s.loadPicture)
            loadEntryPicture(platform::qs(s.picture), !m.mainPictureMode,
                             s.whenMissing == core::player::Face::NoPicture, platform::qs(s.missingName));
        MainForm->showEntryName(ListBox1->text(index));
        // While the browser is visible the main window stays hidden, and the browser is moved to
        // the entry further down instead.
        if ((!MainForm->FormListView || !MainForm->FormListView->isVisible()) && !MainForm->isVisible()) {
            // Placed before it is mapped: a window manager may keep the place it mapped a window at and
            // drop a move that comes while it is still taking the window on.
            MainForm->CenterMainWindow();
            MainForm->show();
        }
        // Repeated for a window that was already visible, since the new picture may have changed
        // its size.
        MainForm->CenterMainWindow();
        showFileSizeText(platform::qs(s.fileSize));
        // The browser follows a click in the list.
        if (formListView_ && formListView_->isVisible())
            formListView_->showItem(index);
    }
    raise();
    // Clicks turned away while events were processed may have moved the selection. It is set back
    // to the entry actually shown, and with Tag still 1, so that a click handler set off by this
    // would return at once.
    ListBox1->setItemIndex(index);
    ListBox1->Tag = 0;
}

void TFormControl::showFileSizeText(const QString& text) {
    Label3->setText(text);
    Label3->adjustSize();
}

// Switches between an entry and its info. The model picks one of four actions; only Show goes on
// past the switch, to put the info lines into the main window.
void TFormControl::ButtonInfoClick() {
    core::player::Model& m = MainForm->M();
    // The browser can have been hidden or closed since the model last heard of it, so its state is
    // refreshed before the model decides.
    m.browserVisible = formListView_ && formListView_->isVisible();
    const core::player::Model::InfoAction a = m.info();
    switch (a.kind) {
    case core::player::Model::InfoAction::Nothing:
        return;
    case core::player::Model::InfoAction::Back:
        // Cleared before the selection runs, because ListBox1Click tells the model whether a
        // picture is present.
        if (a.clearPicture)
            MainForm->clearPicture();
        ListBox1Click();
        return;
    case core::player::Model::InfoAction::Open:
        services_.shell->launchFile(platform::qs(a.file), QString(), QString(), 5);
        return;
    case core::player::Model::InfoAction::Show:
        break;
    }
    QStringList lines;
    lines.reserve(qsizetype(a.lines.size()));
    for (const std::string& line : a.lines)
        lines.append(platform::qs(line));
    if (a.closeBrowser && formListView_)
        formListView_->close();
    MainForm->show();
    MainForm->ShowInfoText(lines);
    m.infoShown = true;
}

// Switches between the browser and the main window and creates the browser at the first press. The
// model's flags are updated along the way because ListBox1Click and listEnabled work from the same
// model.
void TFormControl::ButtonListClick() {
    core::player::Model& m = MainForm->M();
    // Disabled at once: events are processed below, and a second press would otherwise enter this
    // method before the browser exists.
    ButtonList->setEnabled(false);
    if (!formListView_) {
        if (MainForm->FormMessage)
            MainForm->FormMessage->showCentered();
        // Lets the notice appear before the waiting and the building, which keep the event loop
        // from running.
        services_.app->processMessages();
        MainForm->waitForLinks();
        formListView_ = makeBrowser(*MainForm, *this, services_);
        MainForm->FormListView = formListView_.get();
        m.browserCreated = true;
    }
    if (formListView_->isVisible()) {
        formListView_->hide();
        m.browserVisible = false;
        // With the browser hidden, this shows the selected entry in the main window again, at its
        // proper place.
        ListBox1Click();
        services_.app->processMessages();
    } else {
        // The first showing builds the thumbnails while the notice is up.
        formListView_->show();
    }
    // Read back from the window rather than assumed, and the main window gets the opposite, so one
    // of the two is shown and the other hidden.
    m.browserVisible = formListView_->isVisible();
    MainForm->setVisible(!m.browserVisible);
    if (MainForm->isVisible())
        MainForm->CenterMainWindow();
    ButtonList->setEnabled(m.listEnabled());
    if (MainForm->FormMessage)
        MainForm->FormMessage->hide();
    m.infoShown = false;
}

void TFormControl::ButtonExitClick() {
    MainForm->close();
}

// Starts the selected entry, from the Play button or a double click in the list. The model works
// out what to launch; this method checks the program file for it, launches, and then either
// minimizes the player or shows the model's error text.
void TFormControl::ButtonPlayClick() {
    core::player::Model& m = MainForm->M();
    // The audio stops, whatever follows.
    if (MainForm->Audio.StopAudio())
        LabelMute->hide();
    const core::player::Model::Launch l = m.play(ListBox1->itemIndex(), [](const std::string& tool) {
        return platform::isProgramFile(platform::qs(tool));
    });
    // Starts out as a failure, so a missing tool, which launches nothing, ends in the same error
    // message as a launch that failed.
    quint32 result = quint32(platform::LaunchFileNotFound);
    switch (l.kind) {
    case core::player::Model::Launch::Nothing:
        return;
    case core::player::Model::Launch::ToolMissing:
        break;
    case core::player::Model::Launch::Tool:
        result = services_.shell->launchFile(platform::qs(l.file), platform::qs(l.parameters), platform::qs(l.folder), 5);
        break;
    case core::player::Model::Launch::Association:
        result = services_.shell->launchFile(platform::qs(l.file), QString(), QString(), 5);
        break;
    }
    if (core::player::Model::launched(result))
        services_.app->minimize();
    else
        services_.messages->error(platform::qs(m.launchFailed(l)));
}

// The chooser opens only on a right click with Ctrl held; other clicks on the icon do nothing.
void TFormControl::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint) {
    if (button == Qt::RightButton && (shift & Qt::ControlModifier))
        ChangeVideoTool();
}

// Remembers where in the panel it was grabbed. With the panel at 100,500 and a press at 130,510
// the offset is 30,10, which each later move hands on with the new cursor position.
void TFormControl::DIBImageContainerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint cursor) {
    if (button != Qt::LeftButton)
        return;
    DragOffsetX = cursor.x() - x();
    DragOffsetY = cursor.y() - y();
}

// Relies on the offset from the last left press. The panel's and the screen's sizes go along, here
// with the screen's full height rather than the work area's.
void TFormControl::DIBImageContainerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint cursor) {
    if (!(buttons & Qt::LeftButton))
        return;
    const QRect screen = services_.screen->geometry();
    const core::placement::Point at = core::placement::dragged({cursor.x(), cursor.y()}, {DragOffsetX, DragOffsetY},
                                                               {width(), height()}, {screen.width(), screen.height()});
    move(at.x, at.y);
}

// Sets the exchanged colours outright instead of swapping the current ones, so the many moves of
// one hover leave the same result.
void TFormControl::LabelFullSizeMouseMove(platform::Label* sender) {
    sender->setColors(buttonFontColor_, Panel1->color());
}

void TFormControl::LabelFullSizeMouseLeave(platform::Label* sender) {
    sender->setColors(Panel1->color(), buttonFontColor_);
}

void TFormControl::LabelFullSizeClick(platform::Label* sender) {
    if (sender == LabelFullSize)
        MainForm->FullSizePictureClick();
    else if (sender == LabelMinimize)
        services_.app->minimize();
}

// The model keeps its own audio flag, which has to be cleared along with the sound.
void TFormControl::LabelMuteClick() {
    MainForm->Audio.StopAudio();
    MainForm->M().audioLoaded = false;
    LabelMute->hide();
}

// The chooser shares the panel's picture list. FormShell is declared after that list in the class,
// so it is destroyed first and never outlives the pictures.
ChooserView& TFormControl::chooser() {
    if (!FormShell)
        FormShell = makeChooser(&DIBImageList, services_);
    return *FormShell;
}

void TFormControl::ChangeVideoTool() {
    // Passes the scan itself, not its result, so nothing is searched before the chooser calls it.
    // The answer is stored as UTF-8 in the model, which ButtonPlayClick asks what to launch.
    MainForm->M().videoTool = platform::u8(chooser().choose(FindVideoTools));
}

} // namespace kavilo
