#pragma once
#include "player-win32/Views.h"

#include "core/Player.h"

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kavilo::win32 {

// The thumbnail browser: every menu entry as a thumbnail with its name, in a resizable window, on the
// common controls' list view in virtual mode with the thumbnails drawn by the form.
class TFormListView : public BrowserView {
public:
    TFormListView(MainView* mainForm, PanelView* formControl);
    ~TFormListView() override;

    void FormShow() override;
    // Selects an entry and scrolls it into view, as a selection in the panel's list does.
    void showItem(int index) override;
    // Starts the workers that make the thumbnails; each arrives in its cell as it is made.
    void LoadThumbnails();
    bool building() const override;
    void stopBuilding() override;
    void ListView1SelectItem();
    void ListView1DblClick();
    // The size inside the frame, which Konfig mode stores.
    SIZE clientSize() const override;

    // The thumbnails, in entry order: ThumbWidth × TH pixels each, drawn straight from memory, so that
    // no entry holds a GDI object (Windows gives a process 10,000).
    std::vector<std::vector<std::uint32_t>> ImageList1;
    int ThumbWidth = 0;
    int TH = 0;
    int SpacingW = 10;
    int SpacingH = 40;
    bool AutoSizeThumbs = true;
    COLORREF SelectionColor = 0;
    int Columns = 0;

private:
    int viewColumns() const;
    core::player::Grid grid_;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC) override {}
    void FormCreate();
    LRESULT customDraw(NMLVCUSTOMDRAW* draw);
    // The arrow keys of the extended list view: the selection moves in one step, without the list
    // view's work per virtual item. False where the list view's own handling runs.
    bool listKeyDown(int key);
    void selectOnly(int index);
    static LRESULT CALLBACK listProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    WNDPROC listBase_ = nullptr;
    // Sizes the client area and centres the window, frame included, above the control panel.
    void placeWindow(int clientWidth, int clientHeight);
    void setTitle(const std::string& title);

    MainView* MainForm;
    PanelView* FormControl;
    HIMAGELIST cells_ = nullptr;   // empty pictures that give the items their size
    COLORREF background_ = 0;
    std::wstring itemText_;        // the text handed to the list view last
    // The workers: each takes the next entry, makes its thumbnail in its own COM apartment and marks it
    // made; the window is told at most once per batch.
    void makeThumbnails();
    void writeBenchTime();
    std::vector<std::thread> workers_;
    std::unique_ptr<std::atomic<bool>[]> made_;
    std::atomic<int> next_{0}, left_{0};
    std::atomic<bool> stop_{false}, told_{false};
    bool started_ = false;
    // For bench/win32-thumbs.sh: when the opening began, and whether its time was written.
    LARGE_INTEGER opened_{};
    bool timed_ = false;
};

} // namespace kavilo::win32
