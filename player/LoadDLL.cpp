#include "LoadDLL.h"

#include "platform/FileSystem.h"
#include "platform/Library.h"

#include <QWidget>

#include <cstdint>

namespace LoadDLL {

namespace {

using InitFn = void (*)(std::uintptr_t window);
using PlayFileFn = void (*)(const char* path, std::int32_t seconds);
using CloseFileFn = void (*)();

platform::Library library;
PlayFileFn playFile = nullptr;
CloseFileFn closeFile = nullptr;

} // namespace

bool LoadAudioLibrary(const QString& libraryPath, QWidget* mainWindow) {
    if (library.loaded())
        return true;
    // The exact file name: "Sonvek.dll" is a shared object of ours; anything else fails to load.
    if (!library.load(libraryPath))
        return false;
    auto init = library.function<InitFn>("Init");
    auto play = library.function<PlayFileFn>("PlayFile");
    auto close = library.function<CloseFileFn>("CloseFile");
    if (!init || !play || !close) {
        library.unload();
        return false;
    }
    playFile = play;
    closeFile = close;
    init(mainWindow ? std::uintptr_t(mainWindow->winId()) : 0);
    return true;
}

void PlayFile(const QString& audioFile, int seconds) {
    if (library.loaded() && playFile)
        playFile(platform::fs::encodeName(audioFile).constData(), std::int32_t(seconds));
}

bool StopAudio() {
    if (!library.loaded())
        return false;
    closeFile();
    library.unload();
    playFile = nullptr;
    closeFile = nullptr;
    return true;
}

bool AudioLoaded() {
    return library.loaded();
}

} // namespace LoadDLL
