#pragma once
#include "player/Views.h"

#include "core/Player.h"

#include "platform/Dib.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

#include <QDialog>
#include <QLineEdit>

namespace kavilo {

// The video-tool chooser: a borderless modal dialog listing the programs found for video files. The
// path in Edit1 when it closes becomes the player's video tool; "Standard" empties it.
class TFormShell : public ChooserView {
    Q_OBJECT
public:
    TFormShell(const platform::dib::ImageList* skin, const platform::Services& services);

    QString choose(const std::function<QString()>& find) override;

    void ListBox1Click();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();

    platform::dib::ImageContainer* DIBImageContainer1 = nullptr;
    QLabel* Label1 = nullptr;
    platform::ListBox* ListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    platform::SpeedButton* SpeedButton1 = nullptr;
    platform::SpeedButton* Button1 = nullptr;
    platform::SpeedButton* Button2 = nullptr;

    static QString NothingFound() { return QString::fromUtf8(core::player::texts().chooserNothingFound); }

protected:
    void showEvent(QShowEvent* event) override;
    // Only "OK" and "Standard" close the chooser: Escape and the window manager's close do not.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Services services_;
};

} // namespace kavilo
