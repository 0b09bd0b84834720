/*
 * Builds a frameless, always-on-top notice with one fixed panel and centres it over the main
 * window's frame each time it is shown.
 */
#include "player/UnitMessage.h"

#include "platform/Colors.h"
#include "platform/Fonts.h"

namespace kavilo {

TFormMessage::TFormMessage(QWidget* mainForm)
    : NoticeView(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), mainForm_(mainForm) {
    setWindowTitle(QStringLiteral("Kavilo"));
    setAttribute(Qt::WA_QuitOnClose, false);
    Panel1 = new platform::BevelPanel(this);
    Panel1->setGeometry(0, 0, 205, 51);
    Panel1->setCaption(QStringLiteral("Search and Load"));
    Panel1->setColor(platform::toQColor(platform::clBlack));
    Panel1->setFont(platform::platformFont(QStringLiteral("MS Sans Serif"), 14, true));
    Panel1->setFontColor(platform::toQColor(platform::clYellow));
    Panel1->setBevels(1, 1, 4, true);
    resize(205, 51);   // sizes itself to its only control
}

void TFormMessage::showCentered() {
    if (mainForm_) {
        const QRect m = mainForm_->frameGeometry();
        // Half the difference in size goes to each side: a main window at 100 and 805 wide puts
        // the notice at 100 + (805 - 205) / 2 = 400.
        move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
    }
    show();
    raise();
}

} // namespace kavilo
