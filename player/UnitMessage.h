#pragma once
#include "player/Views.h"

#include "platform/Widgets.h"

#include <QWidget>

namespace kavilo {

// The small notice "Search and Load", shown while the thumbnail browser is being built.
class TFormMessage : public NoticeView {
    Q_OBJECT
public:
    explicit TFormMessage(QWidget* mainForm);
    // Shows the notice centred on the main window.
    void showCentered();
    platform::BevelPanel* Panel1 = nullptr;

private:
    QWidget* mainForm_;
};

} // namespace kavilo
