#include "core/InfoText.h"

#include "core/Cp1252.h"
#include "core/Error.h"
#include "core/Text.h"

#include <cstdio>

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
    return withLineBreaks(cp1252::decode(bytes), false);
}

std::string encodeInfoText(std::string_view text) {
    const std::size_t bad = cp1252::firstUnencodable(text);
    if (bad != std::string_view::npos) {
        std::size_t end = bad;
        const char32_t c = text::next(text, end);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", unsigned(c));
        throw EncodingError("Das Zeichen \"" + std::string(text.substr(bad, end - bad)) + "\" (U+" + hex +
                            ") kann in einer Info-Datei nicht gespeichert werden: "
                            "der Zeichensatz Windows-1252 kennt es nicht.");
    }
    return cp1252::encode(withLineBreaks(text, true));
}

} // namespace core::menu
