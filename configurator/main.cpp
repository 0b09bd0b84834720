// Kavimaker, the configurator: turns a folder into an autostarting video menu.
#include "KonfigMain.h"
#include "KonfigUtils.h"
#include "View.h"

#include <QtServices.h>

#include <Artwork.h>

#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    platform::applyClassicStyle();
    QApplication::setApplicationName(QStringLiteral("Kavimaker"));
    QApplication::setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(artwork::kaviloIcon(size)));
    QApplication::setWindowIcon(icon);

    InitConfiguratorFolder(QCoreApplication::applicationFilePath());
    platform::DesktopServices desktop(QStringLiteral("Kavimaker"));
    app.setMessages(&desktop.messages);

    TMainForm mainForm(desktop.services());
    TFormView formView(&mainForm);
    mainForm.FormView = &formView;
    mainForm.show();
    QObject::connect(&mainForm, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
