/*
 * Converts between the UTF-8 strings of the core and the UTF-16 or system code page text that
 * Windows calls take, with extra care for paths. Each conversion calls Windows twice, first for
 * the length and then for the text.
 */
#include "player-win32/WinText.h"

#include <windows.h>

#include <algorithm>

namespace kavilo::win32 {

std::wstring wide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(std::max(n, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring plainPath(std::string_view utf8) {
    std::wstring out = wide(utf8);
    for (wchar_t& c : out)
        if (c == L'/')
            c = L'\\';
    return out;
}

std::wstring widePath(std::string_view utf8) {
    std::wstring path = plainPath(utf8);
    // Below the limit every function takes the path as it is; a folder's own limit is 248.
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    const bool unc = path.rfind(L"\\\\", 0) == 0;
    const bool drive = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    // Relative paths cannot carry the prefix and stay as they are.
    if (!unc && !drive)
        return path;
    // The prefix switches off the resolving of "." and "..", so that is done beforehand.
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return path;
    std::wstring full(n, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), n, full.data(), nullptr));
    // \\server\share becomes \\?\UNC\server\share, with substr(2) dropping the two leading
    // backslashes.
    return unc ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

std::string systemCodePagePath(std::string_view utf8) {
    const std::wstring path = plainPath(utf8);
    BOOL lost = FALSE;
    const auto toSystem = [&](const std::wstring& w) {
        const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, &lost);
        std::string out(std::size_t(std::max(n, 0)), '\0');
        WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), out.data(), n, nullptr, &lost);
        return out;
    };
    std::string out = toSystem(path);
    if (!lost)
        return out;
    // Some character has no place in the code page, so the short name is tried. It exists only for
    // a file that is there; otherwise the first conversion is returned, with substitute
    // characters.
    const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (n == 0)
        return out;
    std::wstring shortPath(n, L'\0');
    shortPath.resize(GetShortPathNameW(path.c_str(), shortPath.data(), n));
    lost = FALSE;
    std::string shortOut = toSystem(shortPath);
    return lost ? out : shortOut;
}

} // namespace kavilo::win32
