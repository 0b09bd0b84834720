/*
 * Binds three functions of a library loaded at run time. Either all are found and the library
 * stays loaded, or it is unloaded again, so a loaded library implies valid pointers.
 */
#include "player/LoadDLL.h"

#include "platform/FileSystem.h"

#include <QWidget>

namespace kavilo {

bool LoadDLL::LoadAudioLibrary(const QString& libraryPath, QWidget* mainWindow) {
    if (library_.loaded())
        return true;
    // The exact file name: "Sonvek.dll" is a shared object of ours; anything else fails to load.
    if (!library_.load(libraryPath))
        return false;
    using InitFn = void (*)(std::uintptr_t window);
    auto init = library_.function<InitFn>("Init");
    auto play = library_.function<PlayFileFn>("PlayFile");
    auto close = library_.function<CloseFileFn>("CloseFile");
    if (!init || !play || !close) {
        library_.unload();
        return false;
    }
    playFile_ = play;
    closeFile_ = close;
    // Without a window, Init gets 0.
    init(mainWindow ? std::uintptr_t(mainWindow->winId()) : 0);
    return true;
}

void LoadDLL::PlayFile(const QString& audioFile, int seconds) {
    if (library_.loaded() && playFile_)
        playFile_(platform::fs::encodeName(audioFile).constData(), std::int32_t(seconds));
}

bool LoadDLL::StopAudio() {
    if (!library_.loaded())
        return false;
    // The function lies in the library, so it must run before the unload; afterwards both pointers
    // would dangle and are cleared.
    closeFile_();
    library_.unload();
    playFile_ = nullptr;
    closeFile_ = nullptr;
    return true;
}

} // namespace kavilo
