#pragma once
// What the player's windows ask of each other. Each window implements one of these; no window includes
// another window's header, so each stays a face over the model that can be made and tested alone.
#include "player/EntryTexts.h"
#include "player/LoadDLL.h"

#include "core/Player.h"

#include "platform/Dib.h"
#include "platform/IniFile.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavilo {

class PanelView;
class BrowserView;
class NoticeView;

// The picture window, which holds the state every window reads.
class MainView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    QString RootDir;            // the disc root, native, ending with "/"
    QString ExtraPicturePath;   // disc form ending with "\", or empty
    EntryTexts EntryNames;
    EntryTexts EntryPaths;
    // The menu's appearance, from a successful start on.
    core::player::Appearance Look;
    // The audio played from the start, until "Play" or "Mute" or the end.
    LoadDLL Audio;

    // The other windows: the panel sets itself, the start sets the notice, the panel the browser.
    PanelView* FormControl = nullptr;
    NoticeView* FormMessage = nullptr;
    BrowserView* FormListView = nullptr;

    virtual core::player::Model& M() = 0;
    virtual platform::IniFile* menuFile() const = 0;
    virtual bool isFullSize() const = 0;
    virtual QString currentFile() const = 0;
    // Carries out a command of the keyboard map.
    virtual void run(core::player::Command command) = 0;
    virtual QString ResolveEntryPath(const QString& targetText) = 0;
    // Waits until the link entries are made and appended to the lists.
    virtual void waitForLinks() = 0;
    virtual void FullSizePictureClick() = 0;

    // An entry's picture at its full size `fullSize`, the window fitted to it.
    virtual void ShowPicture(const QImage& picture, QSize fullSize) = 0;
    // The size in device pixels a picture is shown within now: the window's at normal size, the
    // screen's at full size or where pictures are shown at their own size.
    virtual QSize pictureBound() const = 0;
    // The placeholder: red "Kann Bild nicht laden" unless `fromPanel`, then the yellow file name and
    // "Kein Bild verfügbar".
    virtual void ShowNoPicture(bool fromPanel, const QString& fileName) = 0;
    // The lines of an info text painted over the picture, in the picture's size.
    virtual void ShowInfoText(const QStringList& lines) = 0;
    virtual bool hasPicture() const = 0;
    virtual void clearPicture() = 0;
    // The entry-name overlay follows the selection where it is shown.
    virtual void showEntryName(const QString& name) = 0;
    // Centred across the screen, above the panel.
    virtual void CenterMainWindow() = 0;
    // The picture's context menu, which the browser shows for its items too.
    virtual void popupAt(QPoint globalPos) = 0;

signals:
    void closed();
};

// The control panel with the entry list.
class PanelView : public QWidget {
public:
    using QWidget::QWidget;

    platform::ListBox* ListBox1 = nullptr;
    platform::SpeedButton* ButtonPlay = nullptr;
    platform::SpeedButton* ButtonList = nullptr;
    platform::SpeedButton* ButtonInfo = nullptr;
    platform::Label* LabelMute = nullptr;

    virtual void ListBox1Click() = 0;
    virtual void ButtonPlayClick() = 0;
    // The picture shown decoded again when the main window has become larger than it was decoded for.
    virtual void pictureBoundChanged() = 0;
    // The size text, the label sized to it.
    virtual void showFileSizeText(const QString& text) = 0;
};

// The thumbnail browser.
class BrowserView : public QWidget {
public:
    using QWidget::QWidget;
    // Selects an entry and scrolls it into view, as a selection in the panel's list does.
    virtual void showItem(int index) = 0;
};

// The small notice "Search and Load", shown while the thumbnail browser is being built.
class NoticeView : public QWidget {
public:
    using QWidget::QWidget;
    platform::BevelPanel* Panel1 = nullptr;
    // Shows the notice centred on the main window.
    virtual void showCentered() = 0;
};

// The video-tool chooser: shows the programs `find` names (once per run) and gives the path chosen,
// empty for "Standard".
class ChooserView : public QDialog {
public:
    using QDialog::QDialog;
    virtual QString choose(const std::function<QString()>& find) = 0;
};

// Each made by its own window's file.
std::unique_ptr<BrowserView> makeBrowser(MainView& main, PanelView& panel, const platform::Services& services);
std::unique_ptr<ChooserView> makeChooser(const platform::dib::ImageList* skin, const platform::Services& services);

} // namespace kavilo
