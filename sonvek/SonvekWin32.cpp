// Sonvek.dll for Windows: plays one audio file in the background through the system's MCI, which plays
// what Windows plays (WAV, MP3, WMA, ...).
//
//   Init(window)            the player's window handle; MCI needs none here
//   PlayFile(path, seconds) starts playing (a Windows-1252 path) and returns at once; seconds > 0 stops
//                           after that time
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

void command(const std::string& text) {
    mciSendStringA(text.c_str(), nullptr, 0, nullptr);
}

void close() {
    if (!gOpen)
        return;
    command(std::string("stop ") + kAlias);
    command(std::string("close ") + kAlias);
    gOpen = false;
}

} // namespace

SONVEK_EXPORT void Init(std::uintptr_t) {}

SONVEK_EXPORT void PlayFile(const char* path, std::int32_t seconds) {
    close();
    if (!path || !*path)
        return;
    // A quote cannot be part of a Windows file name, so the quoted path is the whole name. The device
    // type follows from the file (waveaudio for WAV, mpegvideo for the rest).
    if (mciSendStringA((std::string("open \"") + path + "\" alias " + kAlias).c_str(), nullptr, 0, nullptr) != 0)
        return;
    gOpen = true;
    command(std::string("set ") + kAlias + " time format milliseconds");
    if (seconds > 0)
        command(std::string("play ") + kAlias + " from 0 to " + std::to_string(std::int64_t(seconds) * 1000));
    else
        command(std::string("play ") + kAlias);
}

SONVEK_EXPORT void CloseFile() {
    close();
}
