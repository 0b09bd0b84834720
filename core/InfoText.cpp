#include "core/InfoText.h"

#include "core/Cp1252.h"
#include "core/Text.h"


namespace core::menu {

namespace {

// CR LF and lone CR become "\n", or "\r\n" when `crlf`.
std::string withLineBreaks(std::string_view text, bool crlf) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += crlf ? "\r\n" : "\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string decodeInfoText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark))
        return withLineBreaks(text::validUtf8(bytes.substr(kUtf8Mark.size())), false);
    return withLineBreaks(cp1252::decode(bytes), false);
}

std::string encodeInfoText(std::string_view text) {
    const std::string lines = withLineBreaks(text, true);
    // Windows-1252 whose first bytes are the mark's would read back as UTF-8.
    if (cp1252::canEncode(lines) && !cp1252::encode(lines).starts_with(kUtf8Mark))
        return cp1252::encode(lines);
    return std::string(kUtf8Mark) + text::validUtf8(lines);
}

} // namespace core::menu
