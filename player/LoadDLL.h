#pragma once
#include <QString>

class QWidget;

// The binding of the audio library "Sonvek.dll" in the disc root. It is loaded at most once, at start;
// after StopAudio it stays unloaded.
namespace LoadDLL {

// Loads `libraryPath`, looks up Init, PlayFile and CloseFile, and calls Init with the window's handle.
// False, with nothing loaded, when the file is missing, no loadable library or lacks an export.
bool LoadAudioLibrary(const QString& libraryPath, QWidget* mainWindow);

// Hands the audio file and its playing time (seconds, 0 = all) to the loaded library.
void PlayFile(const QString& audioFile, int seconds);

// If the library is loaded: CloseFile, release it. Returns true when it was loaded.
bool StopAudio();

bool AudioLoaded();

} // namespace LoadDLL
