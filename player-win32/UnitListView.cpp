/*
 * Shows the menu entries as a grid of thumbnails in a window of its own and keeps its selection in
 * step with the panel's list box. The first showing starts worker threads that take entries from a
 * shared counter, make each thumbnail as a finished pixel block and post a message to the window.
 * The window thread alone draws: the virtual list view supplies layout, names and selection, and
 * custom drawing puts the pixel blocks over it. The arrays shared with the workers may be resized
 * only while no worker runs. Closing hides the window, so a later showing reuses the thumbnails.
 */
#include "player-win32/UnitListView.h"

#include "player-win32/Files.h"
#include "player-win32/Picture.h"
#include "player-win32/WinText.h"

#include "core/DiscPath.h"
#include "core/IniFile.h"
#include "core/MenuKeys.h"
#include "core/Player.h"
#include "core/Thumbnails.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace kavilo::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KaviloFormListView";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr int kListId = 100;

// Posted by the workers to the window, which then redraws the list.
constexpr UINT kThumbnailsMade = WM_APP + 1;

// A picture drawn into width × height pixels on `background`, fitted and centred; the bitmap it is
// drawn in lives only meanwhile.
std::vector<std::uint32_t> fitted(const Picture& picture, int width, int height, COLORREF background) {
    // Works on the calling worker's own bitmap and device context, so several threads can draw at
    // once. An empty result means that no bitmap could be made.
    const BITMAPINFO bi = bitmapInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap)
            DeleteObject(bitmap);
        return {};
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH b = CreateSolidBrush(background);
    FillRect(dc, &all, b);
    DeleteObject(b);
    const core::thumbs::Rect fit = core::thumbs::fitRect(double(picture.width) / picture.height, width, height);
    const BITMAPINFO src = bitmapInfo(picture.width, picture.height);
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set again after switching to HALFTONE, or the brush
    // pattern may be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, fit.left, fit.top, fit.width, fit.height, 0, 0, picture.width, picture.height,
                  picture.pixels.data(), &src, DIB_RGB_COLORS, SRCCOPY);
    // GDI may hold drawing calls back in a batch; they must be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                      static_cast<const std::uint32_t*>(bits) + std::size_t(width) * height);
    // The bitmap has to leave the device context before it can be deleted, hence the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

// A missing picture gives the file name in yellow on black, one that cannot be read the red notice;
// the text's top at half the height less 4, as the default font writes it.
Picture notice(int width, int height, const std::string& text, COLORREF color) {
    // The pixels start as zero, which is black, so a failed bitmap still yields a plain black
    // picture of the right size instead of an empty one.
    Picture p;
    p.width = p.fullWidth = width;
    p.height = p.fullHeight = height;
    p.pixels.assign(std::size_t(width) * height, 0);
    const BITMAPINFO bi = bitmapInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return p;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HFONT font = makeFont("MS Sans Serif", 8, false);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    // With a height of 90 at 96 DPI the text starts at 45 - 4 = 41.
    RECT r{px(2), height / 2 - px(4), width, height};
    const std::wstring a = wide(text);
    DrawTextW(dc, a.c_str(), int(a.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    GdiFlush();
    std::memcpy(p.pixels.data(), bits, p.pixels.size() * 4);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return p;
}

} // namespace

// The browser keeps pointers to both views, so both must outlive it.
std::unique_ptr<BrowserView> makeBrowser(MainView& main, PanelView& panel) {
    return std::make_unique<TFormListView>(&main, &panel);
}

// The order counts: the control class is registered before the list view is created, and
// FormCreate comes last because it sets colours, image list and spacing on that list view.
TFormListView::TFormListView(MainView* mainForm, PanelView* formControl)
    : MainForm(mainForm), FormControl(formControl) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    // The picture window is hidden while the browser is up: the browser then carries the program's task
    // bar button. Not owned by it: Wine shows a hidden owner again when its owned window is activated.
    create(kClassName, 0, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)), WS_EX_APPWINDOW, kStyle,
           "Double Click do play Video, or run File", 319, 149);
    // With LVS_OWNERDATA the control stores only the number of items; it asks for their texts
    // through LVN_GETDISPINFOW in onMessage.
    ListView1 = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_ICON | LVS_OWNERDATA |
                                    LVS_SINGLESEL | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS,
                                0, 0, 319, 149, hwnd_, reinterpret_cast<HMENU>(INT_PTR(kListId)),
                                GetModuleHandleW(nullptr), nullptr);
    // The form's pointer is stored before the window procedure is replaced, so listProc finds it
    // from its first message on.
    SetWindowLongPtrW(ListView1, GWLP_USERDATA, LONG_PTR(this));
    listBase_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(ListView1, GWLP_WNDPROC, LONG_PTR(&listProc)));
    FormCreate();
}

// Sees the list view's messages before the control does. A key that listKeyDown has handled ends
// here; everything else goes on to the control's former procedure.
LRESULT CALLBACK TFormListView::listProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<TFormListView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_KEYDOWN && form && form->listKeyDown(int(wParam)))
        return 0;
    return CallWindowProcW(form ? form->listBase_ : DefWindowProcW, hwnd, message, wParam, lParam);
}

// Drawing is held back while the selection moves, so the state with nothing selected never appears
// on screen. Selecting the new item raises LVN_ITEMCHANGED, through which the panel's list box
// follows.
void TFormListView::selectOnly(int index) {
    SendMessageW(ListView1, WM_SETREDRAW, FALSE, 0);
    ListView_SetItemState(ListView1, -1, 0, LVIS_SELECTED);   // every item at once
    ListView_SetItemState(ListView1, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(ListView1, index, FALSE);
    SendMessageW(ListView1, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(ListView1, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

int TFormListView::viewColumns() const {
    // The columns as the view lays them out now: the items of the first row.
    const int n = ListView_GetItemCount(ListView1);
    // Starts at 1 and stays there for an empty list, so the result can be used as a divisor. Item
    // tops of 2, 2, 2 and 100 give 3 columns.
    int columns = 1;
    POINT first{}, at{};
    ListView_GetItemPosition(ListView1, 0, &first);
    while (columns < n && ListView_GetItemPosition(ListView1, columns, &at) && at.y == first.y)
        ++columns;
    return columns;
}

// Replaces the control's own arrow handling. True means the key is used up, even when there is no
// target to move to; false leaves it to the control, as for Left and Right with nothing selected.
bool TFormListView::listKeyDown(int key) {
    using core::player::Arrow;
    const int n = ListView_GetItemCount(ListView1);
    const int selected = ListView_GetNextItem(ListView1, -1, LVNI_SELECTED);
    Arrow arrow;
    switch (key) {
    case VK_LEFT: arrow = Arrow::Left; break;
    case VK_RIGHT: arrow = Arrow::Right; break;
    case VK_UP: arrow = Arrow::Up; break;
    case VK_DOWN: arrow = Arrow::Down; break;
    default: return false;
    }
    if ((arrow == Arrow::Left || arrow == Arrow::Right) && selected < 0)
        return false;
    const int target = core::player::arrowTarget(arrow, selected, n, viewColumns());
    if (target >= 0)
        selectOnly(target);
    return true;
}

// The workers are joined first, because they post to the window and write into the form's arrays.
TFormListView::~TFormListView() {
    stopBuilding();
    destroy();
    if (cells_)
        ImageList_Destroy(cells_);
}

void TFormListView::setTitle(const std::string& title) {
    SetWindowTextW(hwnd_, wide(title).c_str());
}

void TFormListView::FormCreate() {
    const core::player::Appearance::Browser& look = MainForm->Look.browser;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    background_ = toColorRef(look.color);
    ListView_SetBkColor(ListView1, background_);
    ListView_SetTextBkColor(ListView1, background_);
    ListView_SetTextColor(ListView1, toColorRef(look.fontColor));
    SpacingW = px(look.spacingW);
    SpacingH = px(look.spacingH);
    AutoSizeThumbs = look.autoSize;
    SelectionColor = toColorRef(look.selColor);
    // The grid is laid out at 96 DPI, as the file's sizes are, and then grows with the display.
    const core::player::Grid grid = grid_ = core::player::gridOf(look, int(MainForm->Entries.paths.size()),
                                                         unpx(GetSystemMetrics(SM_CXSCREEN)),
                                                         unpx(work.bottom - work.top), unpx(FormControl->height()));
    // The grid counts in 96 DPI units: screen measures went in through unpx, and each size taken
    // from it for a window or control passes px.
    Columns = grid.columns;
    ThumbWidth = px(grid.thumbWidth);
    TH = px(grid.thumbHeight);
    // The image list stays empty; it serves to give the items their size, a little larger than the
    // thumbnail so that the selection frame has room around it.
    cells_ = ImageList_Create(ThumbWidth + px(8), TH + px(6), ILC_COLOR32, 0, 1);
    ListView_SetImageList(ListView1, cells_, LVSIL_NORMAL);
    ListView_SetIconSpacing(ListView1, ThumbWidth + SpacingW, TH + SpacingH);
    placeWindow(px(grid.formWidth), px(grid.formHeight));
    if (MainForm->M().konfigMode && !AutoSizeThumbs)
        setTitle(core::player::texts().browserKonfig);
}

// Takes the client size and adds the borders. The rest of the work area's height above the panel
// is halved: 1040 high with a window of 600, a panel of 200 and a gap of 10 gives a top of 115. A
// window too tall for that starts at 0.
void TFormListView::placeWindow(int clientWidth, int clientHeight) {
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int top = std::max<int>(0, (work.bottom - work.top - h - FormControl->height() - px(10)) / 2);
    SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TFormListView::clientSize() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return {r.right, r.bottom};
}

// Thumbnails are started only once, at the first showing. This must precede showItem, which
// refuses an index beyond the thumbnail array.
void TFormListView::FormShow() {
    if (!started_)
        LoadThumbnails();
    // Centred above the panel at every showing, as at the first.
    const SIZE client = clientSize();
    // The current client size is passed back in, so a size the user has dragged stays and only the
    // position changes.
    placeWindow(client.cx, client.cy);
    ShowWindow(hwnd_, SW_SHOW);
    showItem(int(SendMessageW(FormControl->ListBox1, LB_GETCURSEL, 0, 0)));
    SetForegroundWindow(hwnd_);
    SetFocus(ListView1);
}

// A list box without a selection reports -1, which ends here without any change.
void TFormListView::showItem(int index) {
    if (index < 0 || index >= int(ImageList1.size()))
        return;
    ListView_SetItemState(ListView1, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(ListView1, index, FALSE);
}

// Earlier workers are joined before anything is reset. The arrays then get their full length
// before the new threads start, so no slot moves while a worker writes to it.
void TFormListView::LoadThumbnails() {
    const int n = int(MainForm->Entries.paths.size());
    stopBuilding();
    started_ = true;
    QueryPerformanceCounter(&opened_);
    timed_ = false;
    ImageList1.assign(std::size_t(n), {});
    // The flags start as false, so customDraw skips an entry until its pixels are finished.
    made_ = std::make_unique<std::atomic<bool>[]>(std::size_t(n));
    next_ = 0;
    left_ = n;
    stop_ = false;
    told_ = false;
    // A worker per core, up to four: the window's thread only waits for messages meanwhile.
    const int count = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    // Never more workers than entries: two entries on eight cores start two threads, not four.
    for (int i = 0; i < count && i < n; ++i)
        workers_.emplace_back([this] { makeThumbnails(); });
    ListView_SetItemCountEx(ListView1, n, 0);
    // The height can be settled only now, with the items laid out and the real columns countable.
    // Ten entries in 4 columns give (10 - 1) / 4 = 2, the zero-based number of the last row.
    if (AutoSizeThumbs && n > 0) {
        ListView_Arrange(ListView1, LVA_DEFAULT);
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const SIZE now = clientSize();
        placeWindow(now.cx, px(core::player::builtFormHeight((n - 1) / viewColumns(), grid_,
                                                             MainForm->Look.browser.spacingH, unpx(work.bottom - work.top),
                                                             unpx(FormControl->height()))));
    }
}

// Runs on each worker. Taking the index from the shared counter gives every entry to one worker,
// so no two write to the same slot. The stop flag is looked at between entries, so a picture
// already begun is finished first.
void TFormListView::makeThumbnails() {
    ComScope com;   // WIC in this thread's own apartment
    const int n = int(ImageList1.size());
    for (int i = next_++; i < n && !stop_; i = next_++) {
        const std::string target = core::menu::resolveEntryPath(MainForm->RootDir, MainForm->Entries.paths[std::size_t(i)]);
        const std::string picture = core::menu::entryPicture(MainForm->RootDir, MainForm->ExtraPicturePath, target);
        Picture p;
        if (picture.empty() || !files::fileExists(picture)) {
            p = notice(ThumbWidth, TH, std::string(core::menu::fileNamePart(target)), RGB(255, 255, 0));
        } else {
            p = loadPictureScaled(picture, [&](int fw, int fh) { return core::thumbs::decodeScale(fw, fh, ThumbWidth, TH); });
            if (p.empty())
                p = notice(ThumbWidth, TH, core::player::texts().thumbnailUnreadable, RGB(255, 0, 0));
        }
        // If fitted finds no bitmap the slot stays empty, yet the entry still counts as made;
        // otherwise left_ would never reach 0.
        if (!p.empty())
            ImageList1[std::size_t(i)] = fitted(p, ThumbWidth, TH, background_);
        // The release store pairs with the acquire load in customDraw: a window thread that sees
        // the flag also sees the complete pixels.
        made_[std::size_t(i)].store(true, std::memory_order_release);
        --left_;
        // One message stands for every thumbnail made until the window takes it.
        if (!told_.exchange(true))
            PostMessageW(hwnd_, kThumbnailsMade, 0, 0);
    }
}

// KAVI_BENCH_THUMBS names a file that takes a line "milliseconds width height" once every thumbnail of
// an opening is made and drawn: the time bench/win32-thumbs.sh sets beside its floor.
void TFormListView::writeBenchTime() {
    // A return of 0 means that the variable is not set or empty; MAX_PATH or more means that the
    // path did not fit.
    wchar_t path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"KAVI_BENCH_THUMBS", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    // Forces the pending redraw now, so that the measured time includes drawing.
    UpdateWindow(ListView1);
    // The performance counter, not std::chrono: the runtime's clock would import a code page function.
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Multiplied before dividing, to keep the milliseconds: 25,000,000 ticks at 10,000,000 a
    // second give 2500, where dividing first would give 2000.
    const long long ms = (now.QuadPart - opened_.QuadPart) * 1000 / frequency.QuadPart;
    const std::string line = std::to_string(ms) + ' ' + std::to_string(ThumbWidth) + ' ' + std::to_string(TH) + "\r\n";
    // Opened for appending and created if absent, so the lines of several runs gather in one file.
    const HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(f, line.data(), DWORD(line.size()), &written, nullptr);
    CloseHandle(f);
}

// False before the first opening, after the last thumbnail and after a stop.
bool TFormListView::building() const {
    return started_ && left_ > 0 && !stop_;
}

// Blocks until each worker has finished its current entry. Without workers only the flag is set,
// and LoadThumbnails clears it again before starting new ones.
void TFormListView::stopBuilding() {
    stop_ = true;
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
}

void TFormListView::ListView1SelectItem() {
    const int selected = ListView_GetNextItem(ListView1, -1, LVNI_SELECTED);
    if (selected < 0)
        return;
    // An index beyond the list box leaves its selection as it was, and the model is then asked
    // about that selection, not about the browser's.
    if (selected < int(SendMessageW(FormControl->ListBox1, LB_GETCOUNT, 0, 0)))
        SendMessageW(FormControl->ListBox1, LB_SETCURSEL, WPARAM(selected), 0);   // sends no notification
    const core::player::Model::BrowserSelection b =
        MainForm->M().browserSelect(int(SendMessageW(FormControl->ListBox1, LB_GETCURSEL, 0, 0)));
    // An empty size text ends the update, so the title and the panel's text both keep their former
    // values.
    if (b.fileSize.empty())
        return;
    if (!b.title.empty())
        setTitle(b.title);
    FormControl->showFileSizeText(b.fileSize);
}

// A double click on the empty background leaves nothing selected and so plays nothing.
void TFormListView::ListView1DblClick() {
    if (ListView_GetNextItem(ListView1, -1, LVNI_SELECTED) >= 0)
        FormControl->ButtonPlayClick();
}


// Each return value asks for the next stage: the whole list asks for item notices, each item for a
// notice after its painting. The thumbnail is drawn in that last stage, on top of what the control
// has painted.
LRESULT TFormListView::customDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT: {
        const int index = int(draw->nmcd.dwItemSpec);
        RECT icon{};
        // LVM_GETITEMRECT reads from `left` which part of the item is wanted, then overwrites the
        // whole rectangle.
        icon.left = LVIR_ICON;
        if (!SendMessageW(ListView1, LVM_GETITEMRECT, WPARAM(index), LPARAM(&icon)))
            return CDRF_DODEFAULT;
        const HDC dc = draw->nmcd.hdc;
        // Centred in the icon area: 128 wide with a thumbnail of 120 leaves 4 on either side.
        const int left = icon.left + (icon.right - icon.left - ThumbWidth) / 2;
        const int top = icon.top + (icon.bottom - icon.top - TH) / 2;
        // The flag is tested before the pixel block is touched, since a worker may still be
        // filling it. An entry not yet made shows just the background.
        if (index >= 0 && std::size_t(index) < ImageList1.size() &&
            made_[std::size_t(index)].load(std::memory_order_acquire) && !ImageList1[std::size_t(index)].empty()) {
            const BITMAPINFO bi = bitmapInfo(ThumbWidth, TH);
            SetDIBitsToDevice(dc, left, top, DWORD(ThumbWidth), DWORD(TH), 0, 0, 0, UINT(TH),
                              ImageList1[std::size_t(index)].data(), &bi, DIB_RGB_COLORS);
        }
        if (ListView_GetItemState(ListView1, index, LVIS_SELECTED) & LVIS_SELECTED) {
            // A one-pixel frame two pixels around the thumbnail.
            HBRUSH b = CreateSolidBrush(SelectionColor);
            RECT frame{left - px(2), top - px(3), left + ThumbWidth + px(2), top + TH + px(1)};
            FrameRect(dc, &frame, b);
            DeleteObject(b);
        }
        return CDRF_DODEFAULT;
    }
    }
    return CDRF_DODEFAULT;
}

LRESULT TFormListView::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kThumbnailsMade:
        // Cleared before left_ is read. A worker lowers left_ first and sets told_ after, so one
        // that still found told_ set is already counted here, and one that comes later posts a new
        // message. The last message therefore sees 0.
        told_ = false;
        InvalidateRect(ListView1, nullptr, FALSE);
        if (left_ == 0 && !timed_) {
            timed_ = true;
            writeBenchTime();
        }
        return 0;
    case WM_SIZE:
        // Left before MoveWindow, because a minimized window reports a client size of zero and the
        // list would be laid out anew for it.
        if (wParam == SIZE_MINIMIZED) {
            MainForm->buttonWindowMinimized();
            return 0;
        }
        // Called at every other size change too, not just on coming back from the task bar.
        MainForm->buttonWindowRestored();
        MoveWindow(ListView1, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    // Claims the background as erased; the list view paints the whole area, and erasing beneath it
    // would only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        // Without this the area would stay invalid and Windows would send WM_PAINT again and
        // again.
        ValidateRect(hwnd_, nullptr);   // the list view covers the client area
        return 0;
    case WM_SETFOCUS:
        // The arrow keys reach listProc only while the list view itself has the focus.
        SetFocus(ListView1);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom != ListView1)
            break;
        switch (header->code) {
        case LVN_GETDISPINFOW: {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
            const int i = info->item.iItem;
            if (info->item.mask & LVIF_TEXT) {
                // The control reads the text after this handler has returned, so it is kept in a
                // member; a local string would be gone by then. An index without a name gets the
                // current file's name.
                itemText_ = wide(i >= 0 && std::size_t(i) < MainForm->Entries.names.size()
                                     ? MainForm->Entries.names[std::size_t(i)]
                                     : std::string(core::menu::fileNamePart(MainForm->M().currentFile)));
                info->item.pszText = itemText_.data();
            }
            if (info->item.mask & LVIF_IMAGE)
                info->item.iImage = -1;   // the thumbnail is drawn by the form
            return 0;
        }
        case NM_CUSTOMDRAW:
            return customDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // Moving the selection also reports the item that loses it; only the one that gains it
            // is passed on.
            if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED))
                ListView1SelectItem();
            return 0;
        }
        case NM_DBLCLK:
            ListView1DblClick();
            return 0;
        case NM_RCLICK:
            if (ListView_GetNextItem(ListView1, -1, LVNI_SELECTED) >= 0)
                MainForm->showPopupMenu();
            return 0;
        }
        break;
    }
    // Handled here, so the window is hidden and not destroyed. The picture window comes back
    // without taking the focus, and the panel's click handler runs after browserVisible is
    // cleared, so it finds the browser marked as closed.
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);
        MainForm->M().browserVisible = false;
        ShowWindow(MainForm->handle(), SW_SHOWNOACTIVATE);
        FormControl->ListBox1Click();
        return 0;
    }
    return Form::onMessage(message, wParam, lParam);
}

} // namespace kavilo::win32
