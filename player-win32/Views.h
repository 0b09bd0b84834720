#pragma once
// What the player's windows ask of each other. Each window implements one of these; no window includes
// another window's header, so each stays a face over the model.
#include "player-win32/Form.h"
#include "player-win32/LoadDLL.h"
#include "player-win32/Picture.h"

#include "core/IniFile.h"
#include "core/Player.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kavilo::win32 {

class PanelView;
class BrowserView;
class NoticeView;

// The picture window, which holds the state every window reads.
class MainView : public Form {
public:
    ~MainView() override = default;

    std::string RootDir;            // the disc root, ending with "/"
    std::string ExtraPicturePath;
    core::player::OwnEntries Own;
    core::menu::Entries& Entries = Own.entries;
    // The menu's appearance, from a successful start on.
    core::player::Appearance Look;
    LoadDLL Audio;

    // The other windows: the panel sets itself, the start sets the notice, the panel the browser.
    PanelView* FormControl = nullptr;
    NoticeView* FormMessage = nullptr;
    BrowserView* FormListView = nullptr;

    virtual core::player::Model& M() = 0;
    virtual const core::IniFile& menuFile() const = 0;
    // An entry's picture (an empty one clears it), the window fitted to it.
    virtual void ShowPicture(Picture picture) = 0;
    // The placeholder: red "Kann Bild nicht laden" unless `fromPanel`, then the yellow file name and
    // "Kein Bild verfügbar".
    virtual void ShowNoPicture(bool fromPanel, const std::string& fileName) = 0;
    // The lines of an info text painted over the picture, in the window's size.
    virtual void ShowInfoText(std::vector<std::string> lines) = 0;
    // The entry-name overlay, when the menu file asks for it.
    virtual void ShowEntryName(const std::string& name) = 0;
    virtual void CenterMainWindow() = 0;
    virtual bool hasPicture() const = 0;
    virtual void FullSizePictureClick() = 0;
    // The program to the task bar: the window with the program's button minimized, the others hidden.
    virtual void MinimizeAll() = 0;
    // The window with the program's button was minimized or restored (by the program or the task bar):
    // the other windows go and come back with it, as they were.
    virtual void buttonWindowMinimized() = 0;
    virtual void buttonWindowRestored() = 0;
    virtual bool browserShown() const = 0;
    virtual void showPopupMenu() = 0;
    // The link entries found beside the start join the entries (at once, where they are needed now).
    virtual void waitForLinks() = 0;
};

// The control panel with the entry list.
class PanelView : public Form {
public:
    ~PanelView() override = default;

    HWND ListBox1 = nullptr;
    HWND ButtonPlay = nullptr, ButtonList = nullptr, ButtonInfo = nullptr, ButtonExit = nullptr;

    virtual int height() const = 0;
    virtual void ListBox1Click() = 0;
    virtual void ButtonPlayClick() = 0;
    virtual void showFileSizeText(const std::string& text) = 0;
    // The entry before or after the selected one, as the arrow keys choose in full size.
    virtual void selectBy(int step) = 0;
    // Entries from `first` on were appended (the link entries): the list shows them too.
    virtual void entriesAdded(std::size_t first) = 0;
};

// The thumbnail browser.
class BrowserView : public Form {
public:
    ~BrowserView() override = default;

    HWND ListView1 = nullptr;

    virtual void FormShow() = 0;
    // Selects an entry and scrolls it into view, as a selection in the panel's list does.
    virtual void showItem(int index) = 0;
    // The size inside the frame, which Konfig mode stores.
    virtual SIZE clientSize() const = 0;
    // Whether thumbnails are still being made, and the end of that (the ones made stay).
    virtual bool building() const = 0;
    virtual void stopBuilding() = 0;
};

// The notice "Search and Load" shown over the main window while the thumbnails are built.
class NoticeView : public Form {
public:
    ~NoticeView() override = default;
    virtual void showCentered(HWND over) = 0;
    // The notice blinks from yellow to green while the thumbnails are made.
    virtual void setFontColor(COLORREF color) = 0;
};

// The video-tool chooser: shows the programs `find` names (once per run) and gives the path chosen,
// empty for "Standard".
class ChooserView : public Form {
public:
    ~ChooserView() override = default;
    virtual std::string choose(const std::function<std::string()>& find) = 0;
};

// Each made by its own window's file.
std::unique_ptr<BrowserView> makeBrowser(MainView& main, PanelView& panel);
std::unique_ptr<ChooserView> makeChooser(HBITMAP strip);

} // namespace kavilo::win32
