/*
 * Shows the items as radio buttons in a group box and keeps the choice in the buttons themselves,
 * so itemIndex() searches for the checked one.
 */
#include "platform/widgets/RadioGroup.h"

#include <algorithm>

namespace platform {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QFrame(parent), box_(new QGroupBox(caption, this)), items_(items) {
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box_);
        connect(b, &QRadioButton::clicked, this, &RadioGroup::clicked);
        buttons_.append(b);
    }
}

int RadioGroup::itemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive button refuses to be unchecked, so exclusiveness is lifted while each one is
    // cleared.
    for (QRadioButton* b : buttons_) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    box_->setGeometry(rect());
    // Items share the room below the caption evenly, as the class library lays them out.
    const int top = 14, n = int(buttons_.size());
    const int room = std::max(1, height() - top - 4);
    // Multiplying before dividing spreads the rounding: at height 98 the room is 80, and four
    // items start at 14, 34, 54 and 74, each 20 high.
    for (int i = 0; i < n; ++i)
        buttons_[i]->setGeometry(8, top + room * i / n, width() - 16, std::max(17, room / n));
}

} // namespace platform
