#pragma once
// Controls with the behaviour the forms were written against, one file pair each under widgets/: a
// picture control with automatic size, proportional stretching and a canvas; labels and pictures that
// report mouse events; a list box whose click event fires for the user but not for a selection set by
// code; key preview with Windows key codes; the panels, buttons and radio groups of the forms.
#include "platform/widgets/BevelPanel.h"
#include "platform/widgets/KeyPreview.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/MouseSignals.h"
#include "platform/widgets/PictureControl.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"

class QWidget;

namespace platform {

// Sizes the client area of a top-level widget: its frame is the window manager's, outside that size.
void setClientSize(QWidget* form, int width, int height);

} // namespace platform
