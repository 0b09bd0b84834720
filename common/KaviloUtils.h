#pragma once
#include <QString>

// The two helpers both programs carry.

// Opens a file, folder or program with the desktop's default action; the result is the shell's code
// (2 missing, 31 no associated program, above 32 success). Shows nothing itself.
quint32 LaunchFile(const QString& file, const QString& parameters, const QString& workingFolder, int showCommand);

// Size of a file in bytes; -1 for a missing path or a folder.
qint64 FileSizeOf(const QString& path);
