#include "LoadDLL.h"

#include <FileSystem.h>

#include <QFile>
#include <QWidget>

#include <cstdint>
#include <dlfcn.h>

namespace LoadDLL {

namespace {

using InitFn = void (*)(std::uintptr_t window);
using PlayFileFn = void (*)(const char* path, std::int32_t seconds);
using CloseFileFn = void (*)();

void* handle = nullptr;
PlayFileFn playFile = nullptr;
CloseFileFn closeFile = nullptr;

} // namespace

bool LoadAudioLibrary(const QString& libraryPath, QWidget* mainWindow) {
    if (handle)
        return true;
    // The exact file name: "Sonvek.dll" is a shared object of ours; anything else fails to load.
    void* h = ::dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return false;
    auto init = reinterpret_cast<InitFn>(::dlsym(h, "Init"));
    auto play = reinterpret_cast<PlayFileFn>(::dlsym(h, "PlayFile"));
    auto close = reinterpret_cast<CloseFileFn>(::dlsym(h, "CloseFile"));
    if (!init || !play || !close) {
        ::dlclose(h);
        return false;
    }
    handle = h;
    playFile = play;
    closeFile = close;
    init(mainWindow ? std::uintptr_t(mainWindow->winId()) : 0);
    return true;
}

void PlayFile(const QString& audioFile, int seconds) {
    if (handle && playFile)
        playFile(platform::fs::encodeName(audioFile).constData(), std::int32_t(seconds));
}

bool StopAudio() {
    if (!handle)
        return false;
    closeFile();
    ::dlclose(handle);
    handle = nullptr;
    playFile = nullptr;
    closeFile = nullptr;
    return true;
}

bool AudioLoaded() {
    return handle != nullptr;
}

} // namespace LoadDLL
