/*
 * Takes paths apart and rewrites them purely as text, without asking the file system. The name,
 * folder and extension helpers build on lastSeparator and return views into the caller's path, so
 * that text must outlive them. shortPath adds cuts counted in characters for display, and
 * leavesRoot walks the parts of a relative path to see whether it climbs out.
 */
#include "core/DiscPath.h"

#include "core/Text.h"

#include <algorithm>
#include <vector>

namespace core::menu {

namespace {

std::string replaced(std::string_view s, char from, char to) {
    std::string out(s);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// Code point boundaries of a text, so that cutting never splits a character.
std::vector<std::size_t> boundaries(std::string_view s) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < s.size();) {
        at.push_back(i);
        text::next(s, i);
    }
    // The end is a boundary too, so there is one entry more than there are characters, and an
    // empty text still has one.
    at.push_back(s.size());
    return at;
}

// The first `n` characters, or the last `n`.
std::string_view leftChars(std::string_view s, std::size_t n) {
    const std::vector<std::size_t> at = boundaries(s);
    return s.substr(0, at[std::min(n, at.size() - 1)]);
}

std::string_view rightChars(std::string_view s, std::size_t n) {
    const std::vector<std::size_t> at = boundaries(s);
    const std::size_t count = at.size() - 1;
    return s.substr(at[count - std::min(n, count)]);
}

} // namespace

std::size_t lastSeparator(std::string_view path) {
    // i stays one past the character tested, so the unsigned counter can stop at 0 without
    // wrapping.
    for (std::size_t i = path.size(); i > 0; --i)
        if (path[i - 1] == '\\' || path[i - 1] == '/')
            return i - 1;
    return npos;
}

std::string toNative(std::string_view discRelative) {
    return replaced(discRelative, '\\', '/');
}

std::string toDiscForm(std::string_view nativeRelative) {
    return replaced(nativeRelative, '/', '\\');
}

std::string_view fileNamePart(std::string_view path) {
    const std::size_t sep = lastSeparator(path);
    return sep == npos ? path : path.substr(sep + 1);
}

std::string_view folderPart(std::string_view path) {
    const std::size_t sep = lastSeparator(path);
    return sep == npos ? std::string_view() : path.substr(0, sep + 1);
}

// A dot in a folder name does not count: "a.b/c" has its dot at 1 and its separator at 3, so the
// result is npos.
std::size_t extensionIndex(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t sep = lastSeparator(path);
    return dot != npos && (sep == npos || dot > sep) ? dot : npos;
}

std::string_view baseNamePart(std::string_view path) {
    const std::string_view name = fileNamePart(path);
    // Without an extension the index is npos, and substr then keeps the whole name.
    return name.substr(0, extensionIndex(name));
}

std::string_view extensionPart(std::string_view path) {
    const std::size_t dot = extensionIndex(path);
    return dot == npos ? std::string_view() : path.substr(dot);
}

std::string changeExtension(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, extensionIndex(path))) + std::string(extension);
}

std::string_view trimRight(std::string_view text) {
    std::size_t n = text.size();
    // The cast keeps UTF-8 bytes above 0x7F from comparing as negative where char is signed, which
    // would trim them.
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ')
        --n;
    return text.substr(0, n);
}

bool sameTextAscii(std::string_view a, std::string_view b) {
    return text::equalAscii(a, b);
}

std::string shortPath(std::string_view path, std::size_t limit) {
    const std::size_t length = text::length(path);
    if (length <= limit)
        return std::string(path);
    const std::string ellipsis = "…";
    const std::string_view fullName = fileNamePart(path);
    std::string name(fullName);
    const std::size_t nameRoom = limit / 2;
    // With a limit of 160 the name may take 80 characters: a longer one becomes its first 40, the
    // ellipsis and its last 39.
    if (text::length(name) > nameRoom)
        name = std::string(leftChars(fullName, nameRoom / 2)) + ellipsis +
               std::string(rightChars(fullName, nameRoom - nameRoom / 2 - 1));
    const std::size_t nameLength = text::length(name);
    // The 2 covers the ellipsis and the separator before the name: 78 + 1 + 1 + 80 makes 160.
    const std::size_t head = limit > nameLength + 2 ? limit - nameLength - 2 : 0;
    const std::string_view separator =
        fullName.size() < path.size() ? path.substr(path.size() - fullName.size() - 1, 1) : std::string_view();
    return std::string(leftChars(path, head)) + ellipsis + std::string(separator) + name;
}

bool leavesRoot(std::string_view path) {
    if (path.empty())
        return false;
    if (path.front() == '\\' || path.front() == '/' || path.find(':') != npos)
        return true;
    long depth = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // Windows drops trailing dots and blanks of a name, so "..." and ".. " climb as ".." does.
        const std::size_t kept = part.find_last_not_of(". ");
        const bool dotsOnly = !part.empty() && kept == npos;
        if (dotsOnly && part.find("..") != npos) {
            // The first negative depth decides: "../a" would end at 0 again although it went
            // outside.
            if (--depth < 0)
                return true;
        } else if (!part.empty() && part != ".") {
            // Empty parts and "." leave the depth alone, so "a//./b" is two deep.
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

} // namespace core::menu
