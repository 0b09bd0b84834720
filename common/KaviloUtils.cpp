/*
 * Passes both calls on to the platform layer, arguments and results unchanged.
 */
#include "common/KaviloUtils.h"

#include "platform/FileSystem.h"
#include "platform/Launch.h"

quint32 LaunchFile(const QString& file, const QString& parameters, const QString& workingFolder, int showCommand) {
    return platform::launchFile(file, parameters, workingFolder, showCommand);
}

qint64 FileSizeOf(const QString& path) {
    return platform::fs::fileSizeOf(path);
}
