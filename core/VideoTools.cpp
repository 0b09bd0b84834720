/*
 * Turns registered command strings into program paths, collects them in a sorted list without
 * duplicates, and quotes an argument for a command line. The functions share no state.
 */
#include "core/VideoTools.h"

#include "core/Text.h"

#include <algorithm>

namespace core::videotools {

std::string programOfCommand(std::string_view command) {
    std::string text(command.substr(0, command.find('/')));
    std::replace(text.begin(), text.end(), '"', ' ');
    // Blanks and control characters at both ends.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    text.erase(text.begin(), first);
    // Finds the last single character of the set, not the text ".exe": `C:\play.exe %1` is cut
    // after its final "e".
    const std::size_t last = text.find_last_of(".eExX");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

void addSortedUnique(std::vector<std::string>& list, const std::string& text,
                     const std::function<bool(const std::string&, const std::string&)>& less) {
    // Compares with each entry, because texts equal when folded need not be neighbours under
    // `less`.
    for (const std::string& s : list)
        if (text::equalFolded(s, text))
            return;
    list.insert(std::upper_bound(list.begin(), list.end(), text, less), text);
}

std::string quoteArgument(std::string_view argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes wait until the next character is known: one before a quote becomes three,
        // one before a letter stays one.
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        out += c;
        backslashes = 0;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace core::videotools
