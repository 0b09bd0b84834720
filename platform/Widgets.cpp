/*
 * Passes the client size straight to QWidget::resize, which excludes the window frame.
 */
#include "platform/Widgets.h"

#include <QWidget>

namespace platform {

void setClientSize(QWidget* form, int width, int height) {
    form->resize(width, height);
}

} // namespace platform
