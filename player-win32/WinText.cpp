#include "player-win32/WinText.h"

#include "core/Cp1252.h"
#include "core/Text.h"

namespace kavilo::win32 {

std::string ansi(std::string_view utf8) {
    if (core::cp1252::canEncode(utf8))
        return core::cp1252::encode(utf8);
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const int b = core::cp1252::toByte(core::text::next(utf8, i));
        out.push_back(b < 0 ? '?' : char(b));
    }
    return out;
}

std::string ansiPath(std::string_view utf8) {
    std::string out = ansi(utf8);
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

std::string fromAnsi(std::string_view bytes) {
    return core::cp1252::decode(bytes);
}

} // namespace kavilo::win32
