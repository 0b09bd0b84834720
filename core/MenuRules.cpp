#include "core/MenuRules.h"

#include "core/DiscPath.h"
#include "core/IniFile.h"
#include "core/MenuKeys.h"
#include "core/Text.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace core::menu {

namespace {

// The part of a name before its last "(", trailing blanks and control characters removed.
std::string_view baseBeforeBracket(std::string_view name) {
    return trimRight(name.substr(0, name.rfind('(')));
}

bool hasBrackets(std::string_view s) {
    return s.find('(') != npos && s.find(')') != npos;
}

std::string withPicture(std::string_view root, std::string_view extra, std::string_view fullTarget,
                        std::string_view ext) {
    const std::string changed = changeExtension(fullTarget, ext);
    if (extra.empty())
        return changed;
    return std::string(root) + toNative(extra) + std::string(fileNamePart(changed));
}

// The file name without extension of an entry's target text, the text after the first "=" taken in
// one piece.
std::string_view targetBase(std::string_view text) {
    const std::size_t eq = text.find('=');
    const std::size_t sep = lastSeparator(text);
    std::size_t start = 0;
    if (eq != npos)
        start = eq + 1;
    if (sep != npos && sep + 1 > start)
        start = sep + 1;
    const std::size_t dot = text.rfind('.');
    return text.substr(start, dot != npos && dot >= start ? dot - start : npos);
}

// The [Videos] keys and values into lists of strings or of views.
template <typename Lists>
Lists readVideoLists(const IniFile& file, Lists e = {}) {
    const std::size_t count = file.keyCount(keys::Videos::Section);
    e.names.reserve(count);
    e.paths.reserve(count);
    file.forEachValue(keys::Videos::Section, [&](std::string_view name, std::string_view value) {
        e.names.emplace_back(name);
        e.paths.emplace_back(value);
    });
    return e;
}

} // namespace

EntryViews readVideoViews(const IniFile& file) {
    std::shared_ptr<std::pmr::memory_resource> memory = file.memory();
    std::pmr::memory_resource* in = memory.get();
    return readVideoLists(file, EntryViews{std::move(memory), std::pmr::vector<std::string_view>(in),
                                           std::pmr::vector<std::string_view>(in)});
}

Entries readVideos(const IniFile& file) {
    return readVideoLists<Entries>(file);
}

std::string extraPicturePath(std::string_view value) {
    if (value.empty() || value.ends_with('\\'))
        return std::string(value);
    return std::string(value) + "\\";
}

std::string resolveEntryPath(std::string_view root, std::string_view targetText) {
    const std::size_t eq = targetText.find('=');
    return std::string(root) + toNative(eq == npos ? targetText : targetText.substr(eq + 1));
}

std::string entryPicture(std::string_view root, std::string_view extra, std::string_view fullTarget) {
    return withPicture(root, extra, fullTarget, ".jpg");
}

std::string entryInfoFile(std::string_view root, std::string_view extra, std::string_view fullTarget) {
    return withPicture(root, extra, fullTarget, ".txt");
}

std::string generalInfoFile(std::string_view root, std::string_view extra) {
    return std::string(root) + toNative(extra) + keys::GeneralInfoFileName;
}

std::string findLinkName(const Entries& videos, std::string_view pictureName) {
    const std::string_view base = baseBeforeBracket(pictureName);
    for (std::size_t i = 0; i < videos.paths.size(); ++i) {
        if (changeExtension(fileNamePart(resolveEntryPath("", videos.paths[i])), "") == base)
            return i < videos.names.size() ? videos.names[i] : std::string();
    }
    return std::string(base);
}

Entries linkEntries(std::string_view root, std::string_view extra, const Entries& videos, const JpgLister& list) {
    return linkEntries(root, extra, EntryViews{{}, {videos.names.begin(), videos.names.end()}, {videos.paths.begin(), videos.paths.end()}},
                       list);
}

std::vector<std::string> linkFolders(std::string_view root, std::string_view extra, const EntryViews& videos) {
    if (!extra.empty())
        return {std::string(root) + toNative(extra)};
    // Folders are compared without case through their folded text: one fold per string instead of one
    // per comparison, which counts with 100,000 entries.
    std::unordered_map<std::string, std::string> byFolded;   // as first spelled by an entry
    // Entries of one folder mostly spell it alike: a path without "=" is looked at once per spelling of
    // its folder (its folder then follows from that part alone).
    std::unordered_set<std::string_view> spellings;
    std::optional<std::string_view> last;   // the spelling of the entry before, mostly that of the next one too
    for (const std::string_view p : videos.paths) {
        if (p.find('=') == npos) {
            const std::size_t sep = lastSeparator(p);
            const std::string_view spelling = p.substr(0, sep == npos ? 0 : sep + 1);
            const bool again = spelling == last || !spellings.insert(spelling).second;
            last = spelling;
            if (again)
                continue;
        }
        std::string folder(folderPart(resolveEntryPath(root, p)));
        byFolded.try_emplace(text::folded(folder), std::move(folder));
    }
    std::vector<std::pair<std::string, std::string>> sorted(byFolded.begin(), byFolded.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> folders;
    folders.reserve(sorted.size());
    for (auto& f : sorted)
        folders.push_back(std::move(f.second));
    return folders;
}

Entries linkEntries(std::string_view root, std::string_view extra, const EntryViews& videos, const JpgLister& list) {
    struct Link {
        std::string folded, target, base;
        std::size_t entry = npos;
    };
    std::vector<Link> found;
    std::unordered_set<std::string> seen;
    // An entry's own picture is never a link, though its name holds brackets ("Hochzeit (Kirche).jpg"
    // of "Hochzeit (Kirche).mp4"): only targets with brackets in their file name can have one.
    std::unordered_set<std::string> ownPictures;
    for (const std::string_view p : videos.paths)
        if (hasBrackets(targetBase(p)))
            ownPictures.insert(text::folded(entryPicture(root, extra, resolveEntryPath(root, p))));
    // Link targets are compared without case through their folded text.
    for (const std::string& folder : linkFolders(root, extra, videos)) {
        const std::string relative =
            extra.empty() ? toDiscForm(std::string_view(folder).substr(root.size())) : std::string(extra);
        for (const std::string& name : list(folder)) {
            if (!hasBrackets(name) || (!ownPictures.empty() && ownPictures.contains(text::folded(folder + name))))
                continue;
            std::string target = "=" + relative + name;
            std::string folded = text::folded(target);
            if (!seen.insert(folded).second)
                continue;
            found.push_back({std::move(folded), std::move(target), std::string(baseBeforeBracket(name))});
        }
    }
    // A link is named after the first entry whose target has the picture's base name, exactly. There
    // are far fewer pictures than entries: the entries are looked up among the pictures' names.
    std::unordered_map<std::string_view, std::size_t> firstEntry;
    for (const Link& l : found)
        firstEntry.try_emplace(l.base, npos);
    for (std::size_t i = 0; i < videos.paths.size() && !firstEntry.empty(); ++i) {
        const auto it = firstEntry.find(targetBase(videos.paths[i]));
        if (it != firstEntry.end() && it->second == npos)
            it->second = i;
    }
    // The map looks into the links' own names: its answers are taken before the links move.
    for (Link& l : found)
        l.entry = firstEntry.at(l.base);
    std::sort(found.begin(), found.end(), [](const Link& a, const Link& b) { return a.folded < b.folded; });
    Entries links;
    links.paths.reserve(found.size());
    links.names.reserve(found.size());
    for (Link& l : found) {
        links.paths.push_back(std::move(l.target));
        links.names.push_back("Link to: " + (l.entry < videos.names.size() ? std::string(videos.names[l.entry]) : l.base));
    }
    return links;
}

bool hasLinkBrackets(std::string_view fullPath) {
    return hasBrackets(fullPath);
}

std::size_t linkedEntryIndex(std::string_view root, std::string_view extra, const std::vector<std::string>& paths,
                             std::string_view fullPath) {
    return linkedEntryIndex(root, extra, paths.size(), [&](std::size_t i) { return std::string_view(paths[i]); },
                            fullPath);
}

std::size_t linkedEntryIndex(std::string_view root, std::string_view extra, std::size_t count,
                             const std::function<std::string_view(std::size_t)>& pathAt, std::string_view fullPath) {
    if (!hasBrackets(fullPath))
        return npos;
    const std::string_view stem = baseBeforeBracket(fullPath);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view path = pathAt(i);
        const std::string c = extra.empty() ? resolveEntryPath(root, path)
                                            : std::string(root) + toNative(extra) + std::string(fileNamePart(path));
        if (sameTextAscii(changeExtension(c, ""), stem))
            return i;
    }
    return npos;
}

std::string skinPicture(std::string_view root, const FileFinder& find) {
    for (const char* name : keys::SkinFileNames) {
        std::string path = find(std::string(root) + name);
        if (!path.empty())
            return path;
    }
    return {};
}

std::string audioFile(std::string_view root, std::string_view autoPlayFile) {
    return autoPlayFile.empty() ? std::string() : std::string(root) + toNative(autoPlayFile);
}

} // namespace core::menu
