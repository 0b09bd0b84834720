#pragma once
#include "platform/Services.h"
#include "platform/Widgets.h"

#include <QWidget>

namespace kavimaker {

class TMainForm;

// The small borderless window beside the configurator's window that shows the picture the player will
// show for the selected video or menu entry, or a red notice.
class TFormView : public QWidget {
    Q_OBJECT
public:
    explicit TFormView(TMainForm* mainForm);

    // Shows the picture of the list's selected item (one of the main window's ListBox1, ListBox3,
    // ListBox6).
    void ShowPicture(platform::ListBox* list);
    // Paints the notice: "Kein Bild gefunden" for the window itself, "Fehler beim laden" for Image1.
    void ShowNotice(QWidget* control);
    void Image1Click();
    // Beside the main window: its right edge, 10 pixels below its top.
    void dock();

    platform::PictureControl* Image1 = nullptr;

    // The picture path of a list item, as the player finds it.
    QString picturePath(platform::ListBox* list, const QString& item) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToImage();
    TMainForm* MainForm;
};

} // namespace kavimaker
