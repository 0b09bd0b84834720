#pragma once
#include "platform/Library.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace kavilo {

// The binding of the audio library "Sonvek.dll" in the disc root, owned by the main window. It is
// loaded at most once, at start; after StopAudio it stays unloaded.
class LoadDLL {
public:
    LoadDLL() = default;
    LoadDLL(const LoadDLL&) = delete;
    LoadDLL& operator=(const LoadDLL&) = delete;
    // The library is closed with the window that owns it.
    ~LoadDLL() { StopAudio(); }

    // Loads `libraryPath`, looks up Init, PlayFile and CloseFile, and calls Init with the window's handle.
    // False, with nothing loaded, when the file is missing, no loadable library or lacks an export.
    bool LoadAudioLibrary(const QString& libraryPath, QWidget* mainWindow);

    // Hands the audio file and its playing time (seconds, 0 = all) to the loaded library.
    void PlayFile(const QString& audioFile, int seconds);

    // If the library is loaded: CloseFile, release it. Returns true when it was loaded.
    bool StopAudio();

    bool AudioLoaded() const { return library_.loaded(); }

private:
    using PlayFileFn = void (*)(const char* path, std::int32_t seconds);
    using CloseFileFn = void (*)();

    platform::Library library_;
    PlayFileFn playFile_ = nullptr;
    CloseFileFn closeFile_ = nullptr;
};

} // namespace kavilo
