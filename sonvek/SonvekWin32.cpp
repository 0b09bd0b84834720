// Sonvek.dll for Windows: plays one audio file in the background through the system's MCI, which plays
// what Windows plays (WAV, MP3, WMA, ...).
//
//   Init(window)            the player's window handle; MCI needs none here
//   PlayFile(path, seconds) starts playing (a path in the system's code page) and returns at once;
//                           seconds > 0 stops after that time
//   PlayFileW(path, seconds) the same for a UTF-16 path: any name in any language
//   CloseFile()             stops at once and frees everything
//
// Nothing here reports or waits for an error: a missing or unplayable file, or no audio device, simply
// plays nothing.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>

#define SONVEK_EXPORT extern "C" __declspec(dllexport)

namespace {

constexpr char kAlias[] = "kavi_sonvek";
bool gOpen = false;

void command(const std::wstring& text) {
    mciSendStringW(text.c_str(), nullptr, 0, nullptr);
}

std::wstring alias() {
    return std::wstring(kAlias, kAlias + sizeof kAlias - 1);
}

void close() {
    if (!gOpen)
        return;
    command(L"stop " + alias());
    command(L"close " + alias());
    gOpen = false;
}

} // namespace

SONVEK_EXPORT void Init(std::uintptr_t) {}

SONVEK_EXPORT void PlayFileW(const wchar_t* path, std::int32_t seconds) {
    close();
    if (!path || !*path)
        return;
    // A quote cannot be part of a Windows file name, so the quoted path is the whole name. The device
    // type follows from the file (waveaudio for WAV, mpegvideo for the rest).
    if (mciSendStringW((L"open \"" + std::wstring(path) + L"\" alias " + alias()).c_str(), nullptr, 0, nullptr) != 0)
        return;
    gOpen = true;
    command(L"set " + alias() + L" time format milliseconds");
    if (seconds > 0)
        command(L"play " + alias() + L" from 0 to " + std::to_wstring(std::int64_t(seconds) * 1000));
    else
        command(L"play " + alias());
}

SONVEK_EXPORT void PlayFile(const char* path, std::int32_t seconds) {
    if (!path || !*path) {
        close();
        return;
    }
    const int n = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    std::wstring wide(n > 0 ? std::size_t(n) : 0, L'\0');
    if (n <= 0 || MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), n) <= 0) {
        close();
        return;
    }
    wide.resize(std::size_t(n) - 1);
    PlayFileW(wide.c_str(), seconds);
}

SONVEK_EXPORT void CloseFile() {
    close();
}
