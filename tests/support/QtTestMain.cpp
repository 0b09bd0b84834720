// Test programs run with the programs' own application object on the offscreen platform, so widgets,
// fonts and the general error handler work as in the programs.
#include "platform/QtServices.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test does may read or change the settings of the user running it.
    QTemporaryDir config, data, cache;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));   // the thumbnails
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));   // the trash, among others
    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    app.setMessages(&testsupport::applicationMessages());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
