// Kavilo, the player: lives in the disc root and shows its menu.
#include "Control.h"
#include "Main.h"
#include "UnitMessage.h"

#include "platform/QtServices.h"

#include "assets/Artwork.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
    const QString program = platform::programFile(argc > 0 ? argv[0] : "");
    const QString programFolder = QFileInfo(program).absolutePath();
    platform::usePluginsBeside(programFolder);
    platform::Application app(argc, argv);
    platform::useFontsBeside(programFolder);
    platform::applyClassicStyle();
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

    // The forms in their order; a start that ends with a message leaves before any other window exists.
    TMainForm mainForm(services, DiscPlayerPath(program), QCoreApplication::arguments());
    if (!mainForm.started())
        return 1;
    mainForm.show();
    TFormControl formControl(&mainForm, services);
    TFormMessage formMessage(&mainForm);
    mainForm.FormControl = &formControl;
    mainForm.FormMessage = &formMessage;
    formControl.show();

    QObject::connect(&mainForm, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
