/*
 * Writes the disc's menu as one self-contained HTML page and reads the links of such a page back.
 * `render` puts styles, grid, playback stage, info texts and script into one string, passing names
 * through `escapeInto` and paths through `href`. `linksOf` and `pathOfHref` go the other way, from
 * the finished page to relative paths. In the browser the script tracks one current entry and at
 * most one media element, and finds its data in the ids and `data-` attributes written here, so
 * markup and script have to change together.
 */
#include "core/WebPage.h"

#include "core/DiscPath.h"
#include "core/Thumbnails.h"
#include "core/VideoTools.h"

#include <algorithm>
#include <map>
#include <utility>

namespace core::web {

using menu::extensionPart;
using menu::sameTextAscii;

namespace {

bool hasExtension(std::string_view fileName, std::initializer_list<std::string_view> extensions) {
    const std::string_view ext = extensionPart(fileName);
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) { return sameTextAscii(ext, e); });
}

// A text as HTML content or attribute value.
void escapeInto(std::string& out, std::string_view text) {
    // Both kinds of quote are replaced, so the result fits element content as well as a quoted
    // attribute. Dropping "\r" turns CR LF line ends into "\n". UTF-8 bytes beyond ASCII pass
    // through unchanged.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r': break;
        default: out += c;
        }
    }
}

// The page speaks German, and the script turns it English where the browser's language is not German.
void translated(std::string& out, const char* element, const char* player::Texts::*text) {
    // The member pointer picks the same text from both language tables. The script replaces the
    // element's whole content with `data-en`, so the element can hold plain text but no child
    // elements.
    out += std::string("<") + element + " data-en=\"";
    escapeInto(out, player::textsOf(player::Language::English).*text);
    out += "\">";
    escapeInto(out, player::textsOf(player::Language::German).*text);
    out += std::string("</") + element + ">";
}

// Writes attributes, not an element: the caller must have a start tag open and close it
// afterwards. The leading space separates them from what stands before.
void labelled(std::string& out, const char* player::Texts::*text) {
    out += " aria-label=\"";
    escapeInto(out, player::textsOf(player::Language::German).*text);
    out += "\" data-en-label=\"";
    escapeInto(out, player::textsOf(player::Language::English).*text);
    out += '"';
}

// A video file by its extension, whether or not a browser plays it.
bool isVideo(std::string_view fileName) {
    const std::string_view ext = extensionPart(fileName);
    return std::any_of(std::begin(videotools::VideoExtensions), std::end(videotools::VideoExtensions),
                       [&](const char* x) { return sameTextAscii(ext, x); });
}

// A font name as a CSS family, with the generic family behind it.
std::string fontFamily(std::string_view name, const char* generic) {
    // The name ends up inside a quoted CSS string within the style element, so characters that
    // could close either are left out. "MS Sans Serif" gives `"MS Sans Serif",sans-serif`; a name
    // with nothing left gives the generic family alone.
    std::string family;
    for (char c : name)
        if (c != '"' && c != '\\' && c != ';' && c != '<' && c != '>' && c != '{' && c != '}')
            family += c;
    return family.empty() ? std::string(generic) : '"' + family + "\"," + generic;
}

// The page's own behaviour: the grid's keys as in the player's browser, playing on the page, Info.
constexpr char Script[] = R"js(
(function(){
var g=document.getElementById('grid'),items=[].slice.call(g.querySelectorAll('.e')),cur=-1,
stage=document.getElementById('stage'),frame=document.getElementById('frame'),note=document.getElementById('note'),
shown=document.getElementById('shown'),infoB=document.getElementById('infob'),playB=document.getElementById('playb'),
text=document.getElementById('text'),m=null,en=!/^de(-|$)/i.test((navigator.languages||[])[0]||navigator.language||'');
if(en){document.documentElement.lang='en';[].forEach.call(document.querySelectorAll('[data-en]'),function(e){
e.textContent=e.dataset.en;});[].forEach.call(document.querySelectorAll('[data-en-label]'),function(e){
e.setAttribute('aria-label',e.dataset.enLabel);});}
function infoOf(a){return document.getElementById(a&&a.dataset.i?a.dataset.i:'i0');}
function sel(i,focus){if(i<0||i>=items.length)return;if(cur>=0)items[cur].classList.remove('sel');cur=i;var a=items[i];
a.classList.add('sel');if(focus!==false)a.focus();shown.textContent=a.dataset.n;infoB.disabled=!infoOf(a);}
function cols(){return getComputedStyle(g).gridTemplateColumns.split(' ').length||1;}
function open(el){stage.hidden=false;g.setAttribute('aria-hidden','true');el.focus();}
function close(){if(m){m.pause();m.removeAttribute('src');m.load();m=null;}frame.textContent='';note.textContent='';
stage.hidden=true;text.hidden=true;g.removeAttribute('aria-hidden');if(cur>=0)items[cur].focus();}
function say(k){return note.dataset[(en?'en':'de')+k];}
function play(a){if(!a.dataset.m){if(!a.hasAttribute('href')){note.textContent=say('Missing');
stage.hidden=false;document.getElementById('back').focus();return true;}return false;}
m=document.createElement(a.dataset.m==='a'?'audio':'video');m.controls=true;m.autoplay=true;m.src=a.getAttribute('href');
m.setAttribute('aria-label',a.dataset.n);
m.onerror=function(){note.textContent=say('Cannot');var l=document.createElement('a');
l.href=a.getAttribute('href');l.textContent=say('Open');note.appendChild(l);};
m.ondblclick=full;frame.appendChild(m);open(m);return true;}
function full(){if(!m)return;if(document.fullscreenElement)document.exitFullscreen();else if(m.requestFullscreen)m.requestFullscreen();}
function info(){var t=infoOf(items[cur]);if(!t)return;frame.textContent='';var p=document.createElement('pre');
p.textContent=t.textContent;frame.appendChild(p);text.hidden=false;open(document.getElementById('back'));}
items.forEach(function(a,i){a.addEventListener('click',function(ev){sel(i,false);if(play(a))ev.preventDefault();});
a.addEventListener('focus',function(){if(cur!==i)sel(i,false);});});
playB.onclick=function(){if(cur>=0)items[cur].click();};infoB.onclick=info;
document.getElementById('back').onclick=close;
document.addEventListener('keydown',function(ev){if(ev.altKey||ev.ctrlKey||ev.metaKey)return;
if(!stage.hidden){if(ev.key==='Escape'&&!document.fullscreenElement){close();ev.preventDefault();}
else if(ev.key==='Enter'&&m&&document.activeElement===m){full();ev.preventDefault();}return;}
var c=cols(),k={ArrowLeft:-1,ArrowRight:1,ArrowUp:-c,ArrowDown:c}[ev.key];
if(k!==undefined){sel(Math.min(items.length-1,Math.max(0,(cur<0?0:cur+k))));ev.preventDefault();}
else if(ev.key==='Home'){sel(0);ev.preventDefault();}else if(ev.key==='End'){sel(items.length-1);ev.preventDefault();}});
if(items.length)sel(0,false);
})();
)js";

} // namespace

// Decides by the extension alone, without looking at the file. The list is narrower than the one
// `isVideo` uses: an ".mkv" is None here yet still a video there, and `render` marks that case
// with a note.
Media mediaOf(std::string_view fileName) {
    if (hasExtension(fileName, {".mp4", ".m4v", ".webm"}))
        return Media::Video;
    if (hasExtension(fileName, {".mp3", ".m4a", ".ogg", ".oga", ".opus"}))
        return Media::Audio;
    return Media::None;
}

std::string href(std::string_view relativePath) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(relativePath.size());
    // The byte has to be unsigned, or `c >> 4` would be negative for bytes from 0x80 and index
    // outside `hex`. "ä" is the bytes C3 A4 and becomes "%C3%A4". Quotes, "&" and brackets are
    // encoded too, so `render` puts the result into attributes and `url("")` without escaping it
    // again.
    for (unsigned char c : relativePath) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Undoes `href`: "a%20b/c.mp4" gives "a b/c.mp4". An empty result means refusal, so callers must
// not take it for a path.
std::string pathOfHref(std::string_view link) {
    std::string path;
    for (std::size_t i = 0; i < link.size(); ++i) {
        const char c = link[i];
        // Two more characters must follow the "%". A sequence cut short, such as "%4" at the end,
        // falls through to the next branch and is refused.
        if (c == '%' && i + 2 < link.size()) {
            auto digit = [](char h) {
                return h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
            };
            const int hi = digit(link[i + 1]), lo = digit(link[i + 2]);
            if (hi < 0 || lo < 0)
                return {};
            path += char(hi * 16 + lo);
            i += 2;
        } else if (c == '%' || c == '?' || c == '#' || c == ':' || c == '\\') {
            // `href` encodes these characters when they belong to a name, so a bare one means a
            // query, a fragment, a scheme or something `href` did not write.
            return {};
        } else {
            path += c;
        }
    }
    if (path.empty() || path.front() == '/')
        return {};
    // Every segment a name: none leads out of the page's folder.
    std::size_t start = 0;
    // The check runs on the decoded path, so "%2E%2E" is caught like "..". The `<=` matters for a
    // trailing slash: for "a/" the second round starts at 2, the size, finds an empty segment and
    // refuses the path. Without a trailing slash the last round sets `start` to size + 1, which
    // ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.find('\0') != std::string_view::npos)
            return {};
        start = end + 1;
    }
    return path;
}

// Appends the page from top to bottom, except for the info texts, which gather in a second string
// while the grid is written. What `cssColor` returns goes into the style unescaped, so it must be
// a plain CSS colour.
std::string render(const Page& page, const std::function<std::string(int)>& cssColor) {
    const player::Appearance& look = page.look;
    const player::Appearance::Browser& b = look.browser;
    const player::Appearance::Panel& p = look.panel;
    const int count = int(page.entries.size());
    std::string columns;
    if (b.autoSize) {
        // An empty page counts as one entry. The column count grows with the entries: 3 stored
        // columns and 1000 entries give 4. `minmax(0,1fr)` lets a column become narrower than its
        // content, so a long name does not widen the grid.
        columns = "repeat(" + std::to_string(thumbs::autoColumns(b.columns, std::max(1, count))) + ",minmax(0,1fr))";
    } else {
        // The pixel budget applies here too: a stored size of 200 with 400 entries shrinks to 182,
        // which makes columns of 198px. `auto-fill` leaves their number to the window's width.
        const int width = thumbs::fixedThumbWidth(b.thumbSize, std::max(1, count));
        columns = "repeat(auto-fill," + std::to_string(width + 16) + "px)";
    }

    std::string out;
    out.reserve(4096 + page.entries.size() * 256);
    out += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += Generator;
    out += "\n<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n";
    // Nothing but the disc: no request leaves it, whatever a name holds.
    // Nothing runs but the page's own script, no frame, object or form: the page is a file among
    // a stranger's files.
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src '";
    // With a hash and no 'unsafe-inline' for scripts, the browser also ignores `on...` attributes
    // in the markup. That is why the script attaches its handlers itself, and a new button needs
    // its handler there.
    out += ScriptHash;
    out += "'; style-src 'unsafe-inline'; img-src 'self' file:; media-src 'self' file:; connect-src 'none'; "
           "frame-src 'none'; object-src 'none'; form-action 'none'; base-uri 'none'\">\n<title>";
    escapeInto(out, page.title);
    out += "</title>\n<style>\n";
    out += ":root{--bg:" + cssColor(b.color) + ";--fg:" + cssColor(b.fontColor) + ";--sel:" + cssColor(b.selColor) +
           ";--panel:" + cssColor(p.color) + ";--pfg:" + cssColor(p.fontColor) + ";--list:" + cssColor(p.listBoxColor) +
           ";--lfg:" + cssColor(p.listBoxFontColor) + ";--btn:" + cssColor(p.buttonPanelColor) +
           ";--bfg:" + cssColor(p.buttonFontColor) + "}\n";
    out += "body{margin:0;background:var(--bg);color:var(--fg);font:13px " + fontFamily("MS Sans Serif", "sans-serif") +
           "}\n";
    out += "header{display:flex;flex-wrap:wrap;align-items:center;gap:8px 16px;padding:10px 14px;background:var(--panel)";
    // The picture is added behind the panel colour in the same `background` value, so the colour
    // still shows where the picture is missing or transparent.
    if (!page.skin.empty() && p.useSkin)
        out += " url(\"" + href(page.skin) + "\") center/cover";
    out += ";color:var(--pfg);position:sticky;top:0;z-index:1}\n";
    out += "h1{margin:0;font-size:18px;flex:1 1 auto}\n";
    out += "#shown{background:var(--list);color:var(--lfg);padding:3px 8px;min-width:12em;font:" +
           std::string(p.listBoxFontBold ? "bold " : "") + std::to_string(std::max(6, p.listBoxFontSize)) + "pt " +
           fontFamily(p.listBoxFontName, "sans-serif") + "}\n";
    out += "button{background:var(--btn);color:var(--bfg);border:1px solid var(--bfg);padding:4px 12px;font:inherit;"
           "cursor:pointer}\nbutton:disabled{opacity:.5;cursor:default}\n";
    // CSS takes the row gap first, hence `spacingH` before `spacingW`. A negative gap would make
    // the declaration invalid, so both are cut at 0.
    out += "#grid{display:grid;grid-template-columns:" + columns + ";gap:" + std::to_string(std::max(0, b.spacingH)) +
           "px " + std::to_string(std::max(0, b.spacingW)) + "px;list-style:none;margin:0;padding:12px}\n";
    out += ".e{display:block;color:inherit;text-decoration:none;text-align:center;padding:2px;outline:none}\n";
    // A picture keeps its proportions on the grid's colour, as in the player's browser; the placeholder is black.
    out += ".e img,.e .none{display:block;box-sizing:border-box;width:100%;aspect-ratio:4/3;object-fit:contain;"
           "border:2px solid transparent}\n.e .none{background:#000}\n";
    out += ".e .none{color:#ff0;text-align:left;display:flex;align-items:center;overflow:hidden;padding:0 3px;"
           "word-break:break-all;font-size:11px}\n";
    out += ".e span{display:block;margin-top:3px;overflow-wrap:anywhere}\n.e small{display:block;opacity:.75}\n";
    out += ".e.sel img,.e.sel .none{border-color:var(--sel)}\n.e:focus-visible img,.e:focus-visible .none{"
           "outline:3px solid var(--sel);outline-offset:2px}\n";
    // The rule for `[hidden]` is needed because `display:flex` overrides the browser's own style
    // for that attribute. Without it the stage would cover the page from the start.
    out += "#stage{position:fixed;inset:0;background:rgba(0,0,0,.92);color:#fff;display:flex;flex-direction:column;"
           "align-items:center;justify-content:center;gap:10px;z-index:2}\n#stage[hidden]{display:none}\n";
    out += "#frame video{max-width:96vw;max-height:82vh}\n#frame pre{background:#fff;color:#000;padding:12px;"
           "max-width:90vw;max-height:80vh;overflow:auto;white-space:pre-wrap;font:13px monospace}\n"
           "#note a{color:#ff0}\n";
    out += "</style>\n</head>\n<body>\n<header>\n<h1>";
    escapeInto(out, page.title);
    out += "</h1>\n<output id=\"shown\" aria-live=\"polite\"></output>\n"
           "<button id=\"playb\" type=\"button\">Play</button>\n"
           "<button id=\"infob\" type=\"button\">Info</button>\n</header>\n"
           "<main>\n<ul id=\"grid\"";
    labelled(out, &player::Texts::pageMenu);
    out += ">\n";

    // The info texts once each: many entries share the root's.
    std::map<std::string_view, std::string> infoIds;
    std::string texts;
    auto infoId = [&](std::string_view text) {
        // The new id is made before the insertion, so the first text gets "i1" and "i0" stays free
        // for the page's own text. For a text already present the new id is dropped and the
        // earlier one returned.
        auto [it, added] = infoIds.emplace(text, "i" + std::to_string(infoIds.size() + 1));
        if (added) {
            texts += "<pre id=\"" + it->second + "\">";
            escapeInto(texts, text);
            texts += "</pre>\n";
        }
        return it->second;
    };
    // The script falls back to "i0" for an entry without `data-i`. When the page has no info text
    // that element does not exist, and the Info button is disabled for such entries.
    if (!page.info.empty()) {
        texts += "<pre id=\"i0\">";
        escapeInto(texts, page.info);
        texts += "</pre>\n";
    }

    for (const Entry& e : page.entries) {
        out += "<li><a class=\"e\" data-n=\"";
        escapeInto(out, e.name);
        out += '"';
        // A link without `href` takes no keyboard focus and is not announced as a link, so
        // `tabindex` and `role` supply both. The script also reads the absent `href` as a missing
        // file and shows the message for it.
        if (!e.target.empty())
            out += " href=\"" + href(e.target) + '"';
        else
            out += " tabindex=\"0\" role=\"link\"";
        // `data-m` makes the script play the file on the stage. With a target but no `data-m`, the
        // click is left to the browser, which opens the link as usual.
        if (!e.target.empty() && e.media != Media::None)
            out += e.media == Media::Video ? " data-m=\"v\"" : " data-m=\"a\"";
        if (!e.info.empty())
            out += " data-i=\"" + infoId(e.info) + '"';
        out += '>';
        if (!e.picture.empty()) {
            out += "<img src=\"" + href(e.picture) + "\" alt=\"";
            escapeInto(out, e.name);
            out += "\" loading=\"lazy\" decoding=\"async\">";
        } else {
            out += "<div class=\"none\" role=\"img\" aria-label=\"";
            escapeInto(out, e.name);
            out += "\">";
            escapeInto(out, e.missingName);
            out += "</div>";
        }
        // The name is already the picture's `alt` or the placeholder's label; hiding this copy
        // keeps screen readers from saying it twice.
        out += "<span aria-hidden=\"true\">";
        escapeInto(out, e.name);
        out += "</span>";
        // Reached by a video such as ".mkv", which has a target but is not among the formats
        // `mediaOf` accepts.
        if (!e.target.empty() && e.media == Media::None && isVideo(e.target))
            translated(out, "small", &player::Texts::pageFormatNote);
        out += "</a></li>\n";
    }
    out += "</ul>\n</main>\n<section id=\"stage\" hidden aria-modal=\"true\" role=\"dialog\"";
    labelled(out, &player::Texts::pagePlayback);
    out += ">\n<div id=\"frame\"></div>\n<p id=\"note\" role=\"status\"";
    // The script's messages in both languages; it says them in the browser's.
    for (const auto& [name, text] : {std::pair{"missing", &player::Texts::pageFileMissing},
                                     std::pair{"cannot", &player::Texts::pageCannotPlay},
                                     std::pair{"open", &player::Texts::pageOpenFile}}) {
        // Writes names like `data-de-missing`, which the script sees as `dataset.deMissing`. Its
        // `say('Missing')` joins the language code and the capitalised word, so a renamed message
        // has to change in both places.
        for (const auto& [language, code] : {std::pair{player::Language::German, "de"}, std::pair{player::Language::English, "en"}}) {
            out += std::string(" data-") + code + "-" + name + "=\"";
            escapeInto(out, player::textsOf(language).*text);
            out += '"';
        }
    }
    out += "></p>\n<button id=\"back\" type=\"button\"";
    out += " data-en=\"";
    escapeInto(out, player::textsOf(player::Language::English).pageBack);
    out += "\">";
    escapeInto(out, player::textsOf(player::Language::German).pageBack);
    out += "</button>\n<span id=\"text\" hidden></span>\n</section>\n<div hidden>\n";
    // Written after the loop over the entries, when the texts are complete. The block stays
    // hidden; the script copies a text from it into the stage.
    out += texts;
    out += "</div>\n<script>";
    // The script looks up its elements as soon as it runs, so it has to follow all of them.
    // Nothing may be added between the tags and the script: the policy's hash covers the element's
    // whole content, including the line break the script begins with.
    out += Script;
    out += "</script>\n</body>\n</html>\n";
    return out;
}

std::string_view pageScript() {
    return Script;
}

// The result is grouped by kind, first `href`, then `src`, then `url`, not in page order, and
// repeated links stay repeated. The links are still percent-encoded; `pathOfHref` makes paths of
// them. A name containing such an attribute is not mistaken for one, because `escapeInto` has
// replaced its quotes.
std::vector<std::string> linksOf(std::string_view html) {
    std::vector<std::string> links;
    for (std::string_view attribute : {std::string_view(" href=\""), std::string_view(" src=\""), std::string_view("url(\"")}) {
        for (std::size_t at = html.find(attribute); at != std::string_view::npos; at = html.find(attribute, at + 1)) {
            const std::size_t start = at + attribute.size();
            const std::size_t end = html.find('"', start);
            if (end == std::string_view::npos)
                break;
            links.emplace_back(html.substr(start, end - start));
        }
    }
    return links;
}

} // namespace core::web
