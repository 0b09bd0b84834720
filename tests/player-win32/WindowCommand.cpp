// Does to a window of another program what the task bar does: WindowCommand CLASS minimize|restore posts
// the system command to the top-level window of that class; WindowCommand CLASS probe MS sends it a
// message that its loop must answer within MS milliseconds and prints how long the answer took;
// WindowCommand CLASS state prints "minimized", "shown" or "hidden".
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
