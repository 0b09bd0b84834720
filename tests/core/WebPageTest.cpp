// The menu as a web page: links from names, what plays on the page, what the page holds.
#include "core/WebPage.h"

#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>

using namespace core::web;

namespace {

// Takes a colour with red in the lowest byte, so 0x0000FF gives "#ff0000". The masks hold each
// part to two digits; with "#" and the closing null the text fills the eight bytes exactly. The
// tests hand this function to render, which calls for a converter from outside.
std::string hexColor(int c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

// The look is read from an empty INI file and so consists of defaults; a test sets just the values
// it is about.
Page pageOf(std::vector<Entry> entries) {
    Page page;
    page.title = "Urlaub";
    page.look = core::player::readAppearance(core::IniFile());
    page.entries = std::move(entries);
    return page;
}

// Searches on from one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(WebPage, LinksAreTheNamesBytesPercentEncoded) {
    // The literals are split after \x9C and \x9F because the following "b" is a hex digit and
    // would be taken into the escape. The slash stays as the separator of folders, while a colon
    // or question mark inside a name is encoded.
    const std::pair<const char*, const char*> cases[] = {
        {"Filme/\xC3\x9C" "bung 1.mp4", "Filme/%C3%9Cbung%201.mp4"},
        {"a#b%c d.mp4", "a%23b%25c%20d.mp4"},
        {"x:y/?.jpg", "x%3Ay/%3F.jpg"},
        {"Fu\xC3\x9F" "ball&Co+'\".JPG", "Fu%C3%9Fball%26Co%2B%27%22.JPG"},
        {"plain-name_~.webm", "plain-name_~.webm"},
    };
    for (auto [path, link] : cases) {
        EXPECT_EQ(href(path), link) << path;
        // The way back must give the same bytes, since a link found in a page is turned into a
        // path this way.
        EXPECT_EQ(pathOfHref(link), path) << link;
    }
}

TEST(WebPage, LinksLeavingThePageHaveNoPath) {
    // An empty result means refusal. The rows cover climbing out with dots, plain or encoded,
    // absolute paths, schemes, empty path parts, broken escapes, queries, fragments, an encoded
    // null byte and backslashes.
    for (const char* link : {"../geheim.txt", "%2E%2E/geheim.txt", "a/../../b", "/etc/passwd", "a//b", "a/",
                             "http://example.org/x", "file:///etc/passwd", "a%2", "a%zz", "a?b", "a#b", "a%00b",
                             "a\\b", ""})
        EXPECT_EQ(pathOfHref(link), "") << link;
}

TEST(WebPage, WhatABrowserPlaysOnThePage) {
    // The last extension decides, without regard to case: "a.mp4.txt" is no video, and "mp4"
    // without a dot has no extension.
    const std::pair<const char*, Media> cases[] = {
        {"a.mp4", Media::Video}, {"A.M4V", Media::Video}, {"a.WebM", Media::Video}, {"a.mp3", Media::Audio},
        {"a.m4a", Media::Audio}, {"a.ogg", Media::Audio}, {"a.opus", Media::Audio}, {"a.avi", Media::None},
        {"a.mpg", Media::None},  {"a.pdf", Media::None},  {"mp4", Media::None},     {"a.mp4.txt", Media::None},
    };
    for (auto [name, media] : cases)
        EXPECT_EQ(mediaOf(name), media) << name;
}

TEST(WebPage, HostileTextsStayText) {
    Entry e;
    e.name = "<script>alert(1)</script>\" onmouseover=\"x";
    e.target = "a.mp4";
    e.media = Media::Video;
    e.missingName = "<b>";
    e.info = "</pre><script>bad()</script>";
    Page page = pageOf({e});
    page.title = "</title><script>t()</script>";
    // The font name ends up in the style sheet, where a closing brace would end the rule and start
    // another, so it needs other treatment than text between tags.
    page.look.panel.listBoxFontName = "x;}body{display:none";
    const std::string html = render(page, hexColor);
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    EXPECT_EQ(html.find("<script>bad"), std::string::npos);
    EXPECT_EQ(html.find("<script>t("), std::string::npos);
    EXPECT_EQ(html.find("\" onmouseover"), std::string::npos);
    EXPECT_EQ(html.find("}body{display:none"), std::string::npos);
    // The one script element left is the page's own; a second would mean that a text had come
    // through as markup.
    EXPECT_EQ(occurrences(html, "<script>"), 1u);
}

TEST(WebPage, EntriesPicturesAndInfoTexts) {
    // The values stand in the order of Entry's fields: name, target, picture, file name for the
    // placeholder, info text, media. An empty string means there is none.
    Entry video{"Clip", "Filme/Clip.mp4", "Filme/Clip.jpg", "Clip.mp4", "", Media::Video};
    Entry old{"Alt", "Filme/Alt.avi", "", "Alt.avi", "Eigener Text", Media::None};
    Entry shared{"Zweiter", "Zweiter.pdf", "Zweiter.jpg", "Zweiter.pdf", "Eigener Text", Media::None};
    Entry gone{"Weg", "", "", "Weg.mp4", "", Media::Video};
    Page page = pageOf({video, old, shared, gone});
    page.info = "Allgemein";
    page.skin = "aSkin.jpg";
    const std::string html = render(page, hexColor);
    // Pictures load lazily, each with its name as alt text; the placeholder names the file.
    EXPECT_NE(html.find("<img src=\"Filme/Clip.jpg\" alt=\"Clip\" loading=\"lazy\""), std::string::npos);
    EXPECT_NE(html.find(">Alt.avi</div>"), std::string::npos);
    // The link keeps its target and carries the mark "v" for a video that plays on the page.
    EXPECT_NE(html.find("href=\"Filme/Clip.mp4\" data-m=\"v\""), std::string::npos);
    // A format no browser plays is a link with a note; a missing target is no link.
    EXPECT_EQ(occurrences(html, "Browser spielen dieses Format nicht ab"), 1u);
    // The missing entry has no address, so the tabindex is what lets the keyboard reach it.
    EXPECT_NE(html.find("data-n=\"Weg\" tabindex=\"0\""), std::string::npos);
    // An info text shared by two entries is in the page once, the root's too.
    EXPECT_EQ(occurrences(html, "Eigener Text"), 1u);
    EXPECT_EQ(occurrences(html, ">Allgemein</pre>"), 1u);
    const std::vector<std::string> links = linksOf(html);
    // Targets come first in the order of the entries, then the pictures, then the skin. "Weg" adds
    // nothing, having neither target nor picture.
    const std::vector<std::string> expected = {"Filme/Clip.mp4", "Filme/Alt.avi", "Zweiter.pdf",
                                               "Filme/Clip.jpg", "Zweiter.jpg",   "aSkin.jpg"};
    EXPECT_EQ(links, expected);
    EXPECT_NE(html.find("lang=\"de\""), std::string::npos);
    EXPECT_NE(html.find(Generator), std::string::npos);
}

TEST(WebPage, TheGridFollowsTheBrowsersSettings) {
    Page page = pageOf({Entry{"A", "a.mp4", "", "a.mp4", "", Media::Video}});
    page.look.browser.autoSize = true;
    page.look.browser.columns = 5;
    page.look.browser.spacingW = 7;
    page.look.browser.spacingH = 9;
    // CSS gap names the distance between rows first, so spacingH comes before spacingW.
    EXPECT_NE(render(page, hexColor).find("grid-template-columns:repeat(5,minmax(0,1fr));gap:9px 7px"),
              std::string::npos);
    page.look.browser.autoSize = false;
    page.look.browser.thumbSize = 120;
    // With a fixed size the browser window decides how many columns fit; a thumbnail of 120 gets a
    // column of 136 pixels.
    EXPECT_NE(render(page, hexColor).find("grid-template-columns:repeat(auto-fill,136px)"), std::string::npos);
    page.look.browser.color = 0x0000FF;   // red in the stored BGR order
    EXPECT_NE(render(page, hexColor).find("--bg:#ff0000"), std::string::npos);
}
