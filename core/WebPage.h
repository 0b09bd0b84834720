#pragma once
#include "core/Player.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The menu as one web page in the disc root: the browsers of computers, tablets and TVs that run
// nothing from a disc show it from the disc itself, offline.
namespace core::web {

inline constexpr char PageFileName[] = "index.html";
// The page's mark: a page without it is the author's own and is never replaced.
inline constexpr char Generator[] = "<meta name=\"generator\" content=\"Kavimaker\">";

// The page's one script, and its SHA-256 as the page's policy names it: the browser runs that script
// and no other, also where a name or text on the page were to smuggle one in. Changing the script
// means changing the hash (a test says the right one).
std::string_view pageScript();
inline constexpr char ScriptHash[] = "sha256-alo1mdRwcjFW8v+qT4pAZlgzl25aAiRiPWtkHTJvjAA=";

// What a web browser plays on the page itself, by the file's extension.
enum class Media { None, Video, Audio };
Media mediaOf(std::string_view fileName);

// A path relative to the page (folders separated by "/", UTF-8) as a link: every byte other than
// letters, digits, "-._~" and the separators percent-encoded.
std::string href(std::string_view relativePath);
// The path a link of the page names, relative to the page; empty for a link that leaves the page's
// folder or is no plain relative path.
std::string pathOfHref(std::string_view link);

struct Entry {
    std::string name;          // as the list shows it
    std::string target;        // the file Play opens, relative to the root; empty when there is none
    std::string picture;       // relative to the root; empty: the placeholder
    std::string missingName;   // the placeholder's text: the target's file name
    std::string info;          // the entry's own info text, lines separated by "\n"; empty: the page's
    Media media = Media::None;
};

struct Page {
    std::string title;
    std::string info;    // the root's info text
    std::string skin;    // relative to the root; empty without a skin picture
    player::Appearance look;
    std::vector<Entry> entries;
};

// The page: UTF-8, with its styles and script inside. `cssColor` turns a stored colour into a CSS one.
std::string render(const Page& page, const std::function<std::string(int)>& cssColor);

// Every link and picture source of a page this module wrote, as written.
std::vector<std::string> linksOf(std::string_view html);

} // namespace core::web
