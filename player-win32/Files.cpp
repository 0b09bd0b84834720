/*
 * Wraps Win32 file access behind UTF-8 paths and reports failure through return values. Reading
 * fixes the size once, then loops until that many bytes have arrived or the file ends. Writing
 * fills a sibling temporary, flushes and closes it, and only then moves it over the target. The
 * functions share no state, so they need no order of calls.
 */
#include "player-win32/Files.h"

#include "player-win32/WinText.h"

#include <windows.h>

namespace kavilo::win32::files {

namespace {

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

} // namespace

bool fileExists(const std::string& path) {
    const DWORD a = GetFileAttributesW(widePath(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(widePath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (std::int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool readFile(const std::string& path, std::uint64_t limit, std::string* bytes) {
    Handle f{CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (f.h == INVALID_HANDLE_VALUE || GetFileType(f.h) != FILE_TYPE_DISK)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(f.h, &size) || size.QuadPart < 0 || std::uint64_t(size.QuadPart) > limit)
        return false;
    bytes->assign(std::size_t(size.QuadPart), '\0');
    std::size_t done = 0;
    // A file that grows meanwhile is read to the size it had.
    while (done < bytes->size()) {
        DWORD got = 0;
        // At most 16 MiB per call keeps the count within a DWORD: 40 MiB are asked for as 16, 16
        // and 8.
        const DWORD want = DWORD(std::min<std::size_t>(bytes->size() - done, 1u << 24));
        if (!ReadFile(f.h, bytes->data() + done, want, &got, nullptr))
            return false;
        // Success with no bytes means the file has shrunk since its size was taken; the resize
        // below drops the unfilled tail.
        if (got == 0)
            break;
        done += got;
    }
    bytes->resize(done);
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    const std::wstring target = widePath(path);
    const std::wstring temp = target + L".kavi-tmp";
    {
        Handle f{CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (f.h == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        if (!WriteFile(f.h, bytes.data(), DWORD(bytes.size()), &written, nullptr) || written != bytes.size() ||
            !FlushFileBuffers(f.h)) {
            // Opened without sharing, the file cannot be deleted until its handle is closed; the
            // invalid value then keeps ~Handle from closing it twice.
            CloseHandle(f.h);
            f.h = INVALID_HANDLE_VALUE;
            DeleteFileW(temp.c_str());
            return false;
        }
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

} // namespace kavilo::win32::files

namespace kavilo::win32 {

std::string programPath() {
    // The buffer grows until the whole path fits: the program may lie deeper than 260 characters.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        // A result equal to the buffer's size means a truncated path.
        if (n < buffer.size())
            return narrow(std::wstring_view(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace kavilo::win32
