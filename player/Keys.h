#pragma once
#include "core/Player.h"

#include "platform/Widgets.h"

#include <Qt>

namespace kavilo {

// A key as the keyboard map knows it, from the virtual key code the key preview gives.
inline core::player::Key mapKey(int virtualKey) {
    using core::player::Key;
    switch (virtualKey) {
    case platform::VK_RETURN: return Key::Enter;
    case platform::VK_ESCAPE: return Key::Escape;
    case platform::VK_LEFT: return Key::Left;
    case platform::VK_UP: return Key::Up;
    case platform::VK_RIGHT: return Key::Right;
    case platform::VK_DOWN: return Key::Down;
    default: return Key::Other;
    }
}

// The same from a Qt key.
inline core::player::Key mapQtKey(int key) {
    using core::player::Key;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    default: return Key::Other;
    }
}

} // namespace kavilo
