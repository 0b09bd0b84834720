// Kavilo, the player: lives in the disc root and shows its menu.
#include "player/Startup.h"
#include "player/UnitListView.h"

#include "platform/QtServices.h"

#include "assets/Artwork.h"

#include "core/MenuKeys.h"
#include "core/Player.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <cstdlib>

using namespace kavilo;

int main(int argc, char** argv) {
    const QString program = platform::programFile(argc > 0 ? argv[0] : "");
    const QString programFolder = QFileInfo(program).absolutePath();
    platform::usePluginsBeside(programFolder);
    platform::Application app(argc, argv);
    platform::useFontsBeside(programFolder);
    platform::applyClassicStyle();
    // The viewer's language, for the player's own texts and Qt's.
    const core::player::Language language = core::player::languageOfEnvironment(std::getenv);
    core::player::setLanguage(language);
    if (language == core::player::Language::German)
        platform::installGermanTranslations(programFolder);
    QApplication::setApplicationName(QStringLiteral("Kavilo"));
    QApplication::setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(artwork::kaviloIcon(size)));
    QApplication::setWindowIcon(icon);

    platform::DesktopServices desktop(QStringLiteral("Kavilo"));
    app.setMessages(&desktop.messages);
    const platform::Services services = desktop.services();

    // A copy of the player's folder, started by autorun.sh where the disc runs no programs, is told the
    // disc's folder as its first argument.
    QStringList arguments = QCoreApplication::arguments();
    QString disc = DiscPlayerPath(program);
    if (arguments.size() > 1 && !arguments[1].startsWith(QLatin1Char('-')) && platform::fs::folderExists(arguments[1])) {
        disc = QDir(arguments[1]).absoluteFilePath(QString::fromLatin1(core::keys::PlayerFileName));
        arguments.removeAt(1);
    }

    // A start that ends with a message leaves before any other window exists.
    PlayerWindows player;
    if (!player.start(services, disc, arguments))
        return 1;
    // A box belongs to the window on top, the browser while it is up, and gives it the keys back: a
    // click on the panel that led to the box does not take them from the browser.
    desktop.messages.setOwner([&player]() -> QWidget* {
        TMainForm* m = player.main.get();
        if (m && m->FormListView && m->FormListView->isVisible() && !m->FormListView->isMinimized())
            return m->FormListView;
        return m && m->isVisible() && !m->isMinimized() ? m : nullptr;
    });
    QObject::connect(player.main.get(), &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
