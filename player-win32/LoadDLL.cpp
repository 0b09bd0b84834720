#include "player-win32/LoadDLL.h"

#include "player-win32/WinText.h"

#include <cstdint>

namespace kavilo::win32 {

bool LoadDLL::LoadAudioLibrary(const std::string& libraryPath, HWND mainWindow) {
    if (module_)
        return true;
    // No message box of the system for a file that is no library for this system.
    const UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    module_ = LoadLibraryW(widePath(libraryPath).c_str());
    SetErrorMode(mode);
    if (!module_)
        return false;
    auto init = reinterpret_cast<void(__stdcall*)(std::uintptr_t)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "Init")));
    playFile_ = reinterpret_cast<PlayFileFn>(reinterpret_cast<void*>(GetProcAddress(module_, "PlayFile")));
    playFileW_ = reinterpret_cast<PlayFileWFn>(reinterpret_cast<void*>(GetProcAddress(module_, "PlayFileW")));
    closeFile_ = reinterpret_cast<CloseFileFn>(reinterpret_cast<void*>(GetProcAddress(module_, "CloseFile")));
    if (!init || !playFile_ || !closeFile_) {
        FreeLibrary(module_);
        module_ = nullptr;
        return false;
    }
    init(std::uintptr_t(mainWindow));
    return true;
}

void LoadDLL::PlayFile(const std::string& audioFile, int seconds) {
    if (!module_)
        return;
    // Any name through the wide entry; the narrow one takes the system's code page, where the short
    // name stands in for a long one that does not fit it.
    if (playFileW_)
        playFileW_(widePath(audioFile).c_str(), seconds);
    else
        playFile_(systemCodePagePath(audioFile).c_str(), seconds);
}

bool LoadDLL::StopAudio() {
    if (!module_)
        return false;
    closeFile_();
    FreeLibrary(module_);
    module_ = nullptr;
    return true;
}

} // namespace kavilo::win32
