// The floor of the Windows player's start: a bare program that reads the menu file beside it, takes the
// first entry of [Videos], decodes its picture with WIC reduced to the width shown (704) and shows it
// in a plain window titled "KaviloFloor". What a player cannot do without.
#include <windows.h>
#include <wincodec.h>

#include <string>
#include <vector>

namespace {

// One 32-bit pixel each, row after row from the top, gWidth × gHeight in all. decode fills them
// before the window exists; windowProc reads them.
std::vector<unsigned> gPixels;
int gWidth = 0, gHeight = 0;

// Returns the whole file, or an empty string when it cannot be opened, measured or read; the
// caller cannot tell these from an empty file.
std::string readAll(const std::wstring& path) {
    std::string bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(f, &size)) {
        bytes.resize(std::size_t(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(f, bytes.data(), DWORD(bytes.size()), &got, nullptr))
            got = 0;
        // Cut to what was really read, so no zero bytes from the first resize stay at the end.
        bytes.resize(got);
    }
    CloseHandle(f);
    return bytes;
}

// The value of the first key line of [Videos].
std::string firstVideo(const std::string& menu) {
    bool inVideos = false;
    std::size_t at = 0;
    while (at < menu.size()) {
        // Breaking at either character splits CR LF into the line and an empty one, which both
        // tests below pass over.
        std::size_t end = menu.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = menu.size();
        const std::string line = menu.substr(at, end - at);
        // The whole line is compared, without case, and any other line starting with "[" ends the
        // section. After "[Videos]", the line "Urlaub=Filme\Clip.avi" gives "Filme\Clip.avi".
        if (!line.empty() && line[0] == '[')
            inVideos = _stricmp(line.c_str(), "[Videos]") == 0;
        else if (inVideos && line.find('=') != std::string::npos)
            return line.substr(line.find('=') + 1);
        at = end + 1;
    }
    return {};
}

// Needs COM initialised on this thread. The steps hang together by "&&": the first failure skips
// the rest and leaves the later pointers null, which the release loop relies on.
bool decode(const std::wstring& path) {
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    IWICFormatConverter* converter = nullptr;
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
              SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                           WICDecodeMetadataCacheOnDemand, &decoder)) &&
              SUCCEEDED(decoder->GetFrame(0, &frame));
    UINT w = 0, h = 0;
    // A width of zero must stop here, since the height is divided by it below.
    ok = ok && SUCCEEDED(frame->GetSize(&w, &h)) && w > 0 && h > 0;
    if (ok) {
        gWidth = 704;
        // Keeps the proportions: 1920 × 1080 becomes 704 × 396. The product is formed in 64 bits
        // so that it cannot overflow before the division.
        gHeight = int(std::uint64_t(h) * 704 / w);
        ok = SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
             SUCCEEDED(scaler->Initialize(frame, UINT(gWidth), UINT(gHeight), WICBitmapInterpolationModeFant)) &&
             SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
             SUCCEEDED(converter->Initialize(scaler, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                             WICBitmapPaletteTypeCustom));
        if (ok) {
            // The buffer must have its size before CopyPixels writes into it. A row is 704 × 4 =
            // 2816 bytes, without padding.
            gPixels.assign(std::size_t(gWidth) * gHeight, 0);
            ok = SUCCEEDED(converter->CopyPixels(nullptr, UINT(gWidth * 4), UINT(gPixels.size() * 4),
                                                 reinterpret_cast<BYTE*>(gPixels.data())));
        }
    }
    // Runs after success and failure alike and releases in the reverse order of creation.
    for (IUnknown* u : {static_cast<IUnknown*>(converter), static_cast<IUnknown*>(scaler),
                        static_cast<IUnknown*>(frame), static_cast<IUnknown*>(decoder), static_cast<IUnknown*>(factory)})
        if (u)
            u->Release();
    return ok;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = gWidth;
        // A negative height marks the rows as running from top to bottom, as WIC delivers them; a
        // positive one would show the picture upside down.
        info.bmiHeader.biHeight = -gHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        SetDIBitsToDevice(dc, 0, 0, DWORD(gWidth), DWORD(gHeight), 0, 0, 0, UINT(gHeight), gPixels.data(), &info,
                          DIB_RGB_COLORS);
        // BeginPaint and EndPaint also mark the area as painted; without them Windows would keep
        // sending WM_PAINT.
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_DESTROY) {
        // Makes GetMessageW return 0, which ends the loop in wWinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring root(self, n);
    // Keeps the last backslash: "C:\Menu\Start.exe" leaves "C:\Menu\", to which names can be added
    // directly.
    root.erase(root.find_last_of(L'\\') + 1);
    const std::string target = firstVideo(readAll(root + L"Kavilo.INI"));
    std::wstring picture = root;
    // Takes the target up to its last dot, so "Filme\Clip.avi" leads to "Filme\Clip.jpg". Going
    // through unsigned char keeps a byte above 127 from being sign-extended: 0xE4 becomes U+00E4,
    // not U+FFE4.
    for (char c : target.substr(0, target.find_last_of('.')))
        picture += wchar_t(static_cast<unsigned char>(c));
    picture += L".jpg";
    // COM comes first because decode creates its factory through it. The picture is decoded before
    // the window is made, as its size sets the window's; on failure the program ends with 1 and
    // shows nothing.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) || !decode(picture))
        return 1;
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"KaviloFloor";
    RegisterClassW(&wc);
    RECT r{0, 0, gWidth, gHeight};
    // Grows the rectangle by frame and title, so that the inner area has the picture's size. Its
    // left and top turn negative, hence the differences below.
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowW(L"KaviloFloor", L"KaviloFloor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG m;
    // Ends on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
