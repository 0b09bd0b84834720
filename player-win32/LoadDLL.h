#pragma once
#include <windows.h>

#include <string>

namespace kavilo::win32 {

// The binding of the audio library "Sonvek.dll" in the disc root, owned by the main window.
class LoadDLL {
public:
    ~LoadDLL() { StopAudio(); }
    // Loads the library, looks up Init, PlayFile and CloseFile and calls Init with the window. False,
    // with nothing loaded, when the file is missing, no library for this system or lacks an export.
    bool LoadAudioLibrary(const std::string& libraryPath, HWND mainWindow);
    void PlayFile(const std::string& audioFile, int seconds);
    // CloseFile, then the library is released. True when it was loaded.
    bool StopAudio();
    bool AudioLoaded() const { return module_ != nullptr; }

private:
    using PlayFileFn = void(__stdcall*)(const char* path, int seconds);
    using PlayFileWFn = void(__stdcall*)(const wchar_t* path, int seconds);
    using CloseFileFn = void(__stdcall*)();
    HMODULE module_ = nullptr;
    PlayFileFn playFile_ = nullptr;
    PlayFileWFn playFileW_ = nullptr;   // a library of before knows only PlayFile
    CloseFileFn closeFile_ = nullptr;
};

} // namespace kavilo::win32
