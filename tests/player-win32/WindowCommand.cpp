// Does to a window of another program what the task bar does: WindowCommand CLASS minimize|restore posts
// the system command to the top-level window of that class; WindowCommand CLASS probe MS sends it a
// message that its loop must answer within MS milliseconds and prints how long the answer took;
// WindowCommand CLASS state prints "minimized", "shown" or "hidden"; WindowCommand CLASS dpi FROM TO tells
// the window, as Windows does, that it went from a display of FROM DPI to one of TO, with the size
// Windows suggests; WindowCommand CLASS children prints each child's place in the window (left top right bottom).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return 2;
    const HWND w = FindWindowW(argv[1], nullptr);
    if (!w) {
        std::printf("no window\n");
        return 1;
    }
    if (std::wcscmp(argv[2], L"minimize") == 0)
        return PostMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
    if (std::wcscmp(argv[2], L"restore") == 0)
        return PostMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0) ? 0 : 1;
    if (std::wcscmp(argv[2], L"state") == 0) {
        std::printf("%s\n", IsIconic(w) ? "minimized" : IsWindowVisible(w) ? "shown" : "hidden");
        return 0;
    }
    if (std::wcscmp(argv[2], L"dpi") == 0 && argc > 4) {
        const int from = _wtoi(argv[3]), to = _wtoi(argv[4]);
        RECT r;
        GetWindowRect(w, &r);
        RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, to, from),
                       r.top + MulDiv(r.bottom - r.top, to, from)};
        // The rectangle must lie in the window's process: Windows sends this message from inside it.
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
        void* there = process ? VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT, PAGE_READWRITE) : nullptr;
        if (!there || !WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr))
            return 1;
        SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(to, to), LPARAM(there));
        VirtualFreeEx(process, there, 0, MEM_RELEASE);
        CloseHandle(process);
        return 0;
    }
    if (std::wcscmp(argv[2], L"children") == 0) {
        EnumChildWindows(
            w,
            [](HWND child, LPARAM parent) -> BOOL {
                RECT r;
                GetWindowRect(child, &r);
                MapWindowPoints(nullptr, HWND(parent), reinterpret_cast<POINT*>(&r), 2);
                std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
                return TRUE;
            },
            LPARAM(w));
        return 0;
    }
    if (std::wcscmp(argv[2], L"probe") == 0 && argc > 3) {
        const auto start = std::chrono::steady_clock::now();
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, UINT(_wtoi(argv[3])), &result) != 0;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s %.1f\n", answered ? "answered" : "silent", ms);
        return answered ? 0 : 1;
    }
    return 2;
}
