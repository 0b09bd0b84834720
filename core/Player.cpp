/*
 * Makes the player's decisions and leaves drawing and launching to the caller: message texts,
 * settings, grid sizes, arrow and key handling, and the state behind the selected entry. Model
 * turns an entry index into a full path through the menu rules, keeps that path in currentFile and
 * answers with small result structs. Disc access goes through the functions in Disc, which are
 * tested before use because they may be unset. infoFile and launchFailed read the currentFile left
 * by select, browserSelect or play, so an entry has to be chosen first. infoShown ties info to
 * select: showing the info text sets it, and the next info or valid select clears it.
 */
#include "core/Player.h"

#include "core/DiscPath.h"
#include "core/IniFile.h"
#include "core/InfoText.h"
#include "core/MenuKeys.h"
#include "core/MenuRules.h"
#include "core/Text.h"
#include "core/Thumbnails.h"
#include "core/VideoTools.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace core::player {

// Does nothing unless KAVI_PLAYER_TRACE names a file. The file is opened, appended to and closed
// on each call, so no handle stays open between calls. Binary mode keeps the line end a single
// byte on Windows too.
void trace(std::string_view kind, std::string_view text) {
    const char* file = std::getenv("KAVI_PLAYER_TRACE");
    if (!file || !*file)
        return;
    if (std::FILE* f = std::fopen(file, "ab")) {
        std::string line(kind);
        line += '\t';
        line += text;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

// Both divisions cut off the remainder: 1,572,864 bytes read as 1 MB and anything under 1,048,576
// as 0 MB. The -1 that Model passes when it has no size function also comes out as 0 MB.
std::string fileSizeText(std::int64_t bytes) {
    return std::string("File Size ") + std::to_string(bytes / 1024 / 1024) + " MB";
}

std::string displayPath(std::string_view path, char separator) {
    std::string out(path);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '/' || c == '\\'; }, separator);
    return out;
}

namespace {

// The strings fill Texts by position, so a new text needs the same place in the struct and in both
// tables. A "{}" marks a hole that filled replaces.
constexpr Texts kGerman{
    "Datei Kavilo.ini fehlt\rDas Programm wird beendet.",
    "Keinen  Datei Eintrag in der Kavilo.ini gefunden.\rDas Program wird beendet.",
    "Kann Bild nicht laden",
    "Kein Bild verfügbar",
    "Konnte das Bild nicht laden",
    "Unerwarteter Fehler: ",
    "\rDas Programm wird beendet.",
    "Video Programm nicht gefunden.",
    "Konfig Modus:  Das Fenster auf gewünschte Größe ziehen. Zum speichern Kavilo beenden",
    "Programm auswählen  - -  oder System Standard ",
    "Suchen",
    "Keinen Eintrag in der Registry gefunden",
    "Programm suchen",
    "Datei {} nicht gefunden",
    "Datei {} ist eine {} Datei.\rEs muß eine Anwendung mit diesem Dateityp assoziiert sein,\r"
    "damit die Datei ausgeführt werden kann.",
    "Die Datei fehlt auf dem Datenträger.",
    "Der Browser spielt diese Datei nicht ab. ",
    "Datei öffnen",
    "Browser spielen dieses Format nicht ab: der Link lädt die Datei.",
    "Menü",
    "Wiedergabe",
    "Zurück (Esc)",
};

// Follows the German table entry by entry. The holes must also agree in number and order, because
// launchFailedText passes the same parts whichever language is set.
constexpr Texts kEnglish{
    "The file Kavilo.ini is missing.\rThe program ends.",
    "Kavilo.ini holds no file entry.\rThe program ends.",
    "Cannot load the picture",
    "No picture available",
    "Could not load the picture",
    "Unexpected error: ",
    "\rThe program ends.",
    "Video program not found.",
    "Configuration mode:  Drag the window to the size you want. Close Kavilo to save the size.",
    "Choose a program  - -  or System Standard ",
    "Search",
    "No entry found in the registry",
    "Find a program",
    "File {} not found",
    "File {} is a {} file.\rAn application must be associated with this file type\r"
    "for the file to open.",
    "The file is missing on the disc.",
    "The browser does not play this file. ",
    "Open the file",
    "Browsers do not play this format: the link downloads the file.",
    "Menu",
    "Playback",
    "Back (Esc)",
};

// Read afresh at every texts() call, so a change shows in later calls only; a reference taken
// earlier stays with its old table.
Language gLanguage = Language::German;

// `pattern` with each "{}" replaced by the next of `parts`.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string out;
    auto part = parts.begin();
    for (std::size_t at = 0;;) {
        const std::size_t hole = pattern.find("{}", at);
        // With the parts used up, further holes stay in the text as "{}"; with the holes used up,
        // further parts are dropped.
        if (hole == std::string_view::npos || part == parts.end()) {
            out += pattern.substr(at);
            return out;
        }
        out += pattern.substr(at, hole - at);
        out += *part++;
        // The search goes on behind the hole in the pattern, not in the output, so a file name
        // that itself contains "{}" is inserted unchanged.
        at = hole + 2;
    }
}

} // namespace

// German needs "de" in either case, followed by the end or a separator: "de", "DE-at" and
// "de_DE.UTF-8" qualify, while "den" and an empty name give English. The size tests come first
// because they guard the indexing.
Language languageOfName(std::string_view name) {
    return name.size() >= 2 && (name[0] == 'd' || name[0] == 'D') && (name[1] == 'e' || name[1] == 'E') &&
                   (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' || name[2] == '@')
               ? Language::German
               : Language::English;
}

Language languageOfEnvironment(const std::function<const char*(const char*)>& variable) {
    // A view into the text that `variable` returned, so that text must stay valid while LANGUAGE
    // is asked for below.
    std::string_view locale;
    // The first variable that is set and not empty decides; one set to an empty string counts as
    // unset and the next is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = variable(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    // This comes before LANGUAGE is looked at, so LANG=C with LANGUAGE=de still gives English.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return Language::English;
    // Only the first item of the colon-separated list counts: "fr:de" gives English. When that
    // item is empty, as in ":de", the locale decides instead.
    if (const char* list = variable("LANGUAGE"); list && *list) {
        const std::string_view first(list, std::strcspn(list, ":"));
        if (!first.empty())
            return languageOfName(first);
    }
    return languageOfName(locale);
}

const Texts& textsOf(Language language) {
    return language == Language::German ? kGerman : kEnglish;
}

const Texts& texts() {
    return textsOf(gLanguage);
}

void setLanguage(Language language) {
    gLanguage = language;
}

// The path is converted and shortened for display, but the extension is taken from the target as
// passed in. A missing file needs one part, a missing association two: the path and the extension
// in capitals.
std::string launchFailedText(std::string_view target, bool exists, char separator) {
    const std::string shown = menu::shortPath(displayPath(target, separator));
    if (!exists)
        return filled(texts().fileNotFound, {shown});
    return filled(texts().noAssociation, {shown, core::text::upperAscii(menu::extensionPart(target))});
}

// Looks at index 1 alone: the switch has no effect in a later position, and a list with fewer than
// two elements gives false.
bool konfigModeOf(const std::vector<std::string>& arguments) {
    return arguments.size() > 1 && core::text::equalAscii(arguments[1], "-k");
}

// Each block binds K to the key names of one section, so K::Color or K::Width means a different
// key and default from block to block. Keep a new read inside the block of its section.
Appearance readAppearance(const IniFile& ini) {
    Appearance a;
    {
        namespace K = keys::MainForm;
        // The braces fill the fields by position, so these reads must stay in the order in which
        // the struct declares them.
        a.overlay = {ini.readBool(K::Section, K::ShowText, K::DefaultShowText),
                     ini.readInteger(K::Section, K::ShowTextBackColor, K::DefaultShowTextBackColor),
                     ini.readInteger(K::Section, K::ShowTextFontColor, K::DefaultShowTextFontColor),
                     ini.readInteger(K::Section, K::ShowTextFontSize, K::DefaultShowTextFontSize),
                     ini.readString(K::Section, K::ShowTextFontName, K::DefaultShowTextFontName),
                     ini.readBool(K::Section, K::ShowTextTransparent, K::DefaultShowTextTransparent),
                     ini.readInteger(K::Section, K::ShowTextPosX, K::DefaultShowTextPosX),
                     ini.readInteger(K::Section, K::ShowTextPosY, K::DefaultShowTextPosY)};
    }
    {
        namespace K = keys::FormControl;
        auto& p = a.panel;
        p.useSkin = ini.readBool(K::Section, K::UseSkin, K::DefaultUseSkin);
        p.color = ini.readInteger(K::Section, K::Color, K::DefaultColor);
        p.shapeForm = ini.readBool(K::Section, K::ShapeForm, K::DefaultShapeForm);
        p.fontColor = ini.readInteger(K::Section, K::FontColor, K::DefaultFontColor);
        p.listBoxColor = ini.readInteger(K::Section, K::ListBoxColor, K::DefaultListBoxColor);
        p.listBoxFontColor = ini.readInteger(K::Section, K::ListBoxFontColor, K::DefaultListBoxFontColor);
        p.listBoxFontSize = ini.readInteger(K::Section, K::ListBoxFontSize, K::DefaultListBoxFontSize);
        p.listBoxFontBold = ini.readBool(K::Section, K::ListBoxFontBold, K::DefaultListBoxFontBold);
        p.listBoxFontName = ini.readString(K::Section, K::ListBoxFontName, K::DefaultListBoxFontName);
        p.selectCaption = ini.readString(K::Section, K::SelectCaption, K::DefaultSelectCaption);
        p.buttonPanelColor = ini.readInteger(K::Section, K::ButtonPanelColor, K::DefaultButtonPanelColor);
        p.buttonFontColor = ini.readInteger(K::Section, K::ButtonFontColor, K::DefaultButtonFontColor);
        p.mainPicture = ini.readBool(K::Section, K::MainPicture, K::DefaultMainPicture);
        p.loadExtraPicture = ini.readBool(K::Section, K::LoadExtraPicture, K::DefaultLoadExtraPicture);
    }
    {
        namespace K = keys::FormListView;
        auto& b = a.browser;
        // Width and height have no default: a missing key, or a value parseInteger rejects, leaves
        // them empty. gridOf passes that emptiness on to the size rules instead of a made-up
        // number.
        const auto stored = [&](std::string_view key) -> std::optional<int> {
            const std::optional<std::string> v = ini.read(K::Section, key);
            return v ? IniFile::parseInteger(*v) : std::nullopt;
        };
        b.color = ini.readInteger(K::Section, K::Color, K::DefaultColor);
        b.fontColor = ini.readInteger(K::Section, K::FontColor, K::DefaultFontColor);
        b.selColor = ini.readInteger(K::Section, K::SelColor, K::DefaultSelColor);
        b.autoSize = ini.readBool(K::Section, K::ThumpAutoSize, K::DefaultThumpAutoSize);
        b.autoWidth = ini.readInteger(K::Section, K::AutoWidth, K::DefaultAutoWidth);
        b.columns = ini.readInteger(K::Section, K::Colums, K::DefaultColums);
        b.thumbSize = ini.readInteger(K::Section, K::ThumpSize, K::DefaultThumpSize);
        b.spacingW = ini.readInteger(K::Section, K::SpacingW, K::DefaultSpacingW);
        b.spacingH = ini.readInteger(K::Section, K::SpacingH, K::DefaultSpacingH);
        b.width = stored(K::Width);
        b.height = stored(K::Height);
    }
    {
        namespace K = keys::PictureOptions;
        // Passing the value through extraPicturePath turns "Bilder" into "Bilder\" and leaves an
        // empty value empty. The menu rules append file names directly to this text, so the ending
        // is needed.
        a.pictures = {menu::extraPicturePath(ini.readString(K::Section, K::ExtraPath, "")),
                      ini.readBool(K::Section, K::OriginalSize, K::DefaultOriginalSize),
                      ini.readInteger(K::Section, K::Width, K::DefaultWidth)};
    }
    {
        namespace K = keys::Media;
        a.media = {ini.readString(K::Section, K::AutoPlayFile, ""),
                   ini.readInteger(K::Section, K::TimeOut, K::DefaultTimeOut)};
    }
    return a;
}

// The two modes work in opposite directions. Automatic sizing fixes the form width first and
// derives columns and thumbnail width from it; fixed sizing starts from the thumbnail width and
// derives the form, leaving columns at the value Grid starts with. Heights come last because the
// thumbnail height follows from its width.
Grid gridOf(const Appearance::Browser& look, int entries, int screenWidth, int workAreaHeight, int panelHeight) {
    Grid g;
    g.automatic = look.autoSize;
    if (g.automatic) {
        // Values the build never writes (0 or below) fall back to the defaults instead of dividing by zero.
        const int autoWidth = look.autoWidth > 0 ? look.autoWidth : keys::FormListView::DefaultAutoWidth;
        // One part in autoWidth of the screen stays free: 1920 with a value of 10 gives 1920 - 192
        // = 1728.
        g.formWidth = screenWidth - screenWidth / autoWidth;
        g.columns = thumbs::autoColumns(std::max(1, look.columns), entries);
        g.thumbWidth = thumbs::autoThumbWidth(g.formWidth, g.columns, look.spacingW, entries);
    } else {
        g.thumbWidth = thumbs::fixedThumbWidth(look.thumbSize, entries);
        g.formWidth = thumbs::fixedFormWidth(screenWidth, look.width, g.thumbWidth);
    }
    g.thumbHeight = thumbs::heightOf(g.thumbWidth);
    g.formHeight = thumbs::formHeight(look.height, workAreaHeight, panelHeight);
    return g;
}

// lastRow counts from 0, and a negative one is taken as 0, which leaves room for one row. With
// thumbnails 150 high, a spacing of 20 and lastRow 2, the last row starts at 340 and the form
// wants 340 + 70 + 150 = 560, unless the room above the panel is smaller.
int builtFormHeight(int lastRow, const Grid& grid, int spacingH, int workAreaHeight, int panelHeight) {
    const int lastTop = std::max(0, lastRow) * (grid.thumbHeight + spacingH);
    return std::min(lastTop + 70 + grid.thumbHeight, workAreaHeight - panelHeight - 15);
}

// Returns the index to select, or -1 when there is nowhere to go. Left and Right stop at the ends
// of the list and need a selection, while Up and Down treat a missing selection as the first item.
int arrowTarget(Arrow arrow, int selected, int count, int columns) {
    if (count <= 0)
        return -1;
    columns = std::max(1, columns);
    if (arrow == Arrow::Left || arrow == Arrow::Right) {
        if (selected < 0)
            return -1;
        return arrow == Arrow::Right ? std::min(selected + 1, count - 1) : std::max(selected - 1, 0);
    }
    const int start = std::max(selected, 0);
    // From an item right of the first column one further: the behaviour the menus were made with.
    const int offset = start % columns > 0 ? 1 : 0;
    int neighbour;
    // Down is possible only if the next row has a first item. With 10 items in 3 columns, item 6
    // leads to 9, while from 9 the next row would start at 12, so the result is -1.
    if (arrow == Arrow::Down)
        neighbour = (start / columns + 1) * columns > count - 1 ? -1 : std::min(start + columns, count - 1);
    else
        neighbour = start - columns >= 0 ? start - columns : -1;
    if (neighbour < 0)
        return -1;
    // With 10 items in 3 columns, Up from 4 finds 1 and lands on 2. Down from 7 finds 9, and the
    // added 1 would give 10, so the next test sets it back to 9.
    int target = offset + neighbour;
    if (arrow == Arrow::Down && (target >= count - 1 || target == start))
        target = count - 1;
    return std::clamp(target, 0, count - 1);
}

// Both texts go into the menu rules as they are and get joined with names directly, so root must
// already end with "/" and a non-empty extra with "\".
Model::Model(std::string root, std::string extra, const EntryList& entries, Disc disc)
    : root_(std::move(root)), extra_(std::move(extra)), entries_(entries), disc_(std::move(disc)) {}

// Besides returning the path, this makes it the current file. Code that needs a path without that
// effect calls menu::resolveEntryPath, as select does for the main picture.
std::string Model::resolveEntryPath(std::string_view targetText) {
    currentFile = menu::resolveEntryPath(root_, targetText);
    return currentFile;
}

// Returns the target of the entry that a bracketed path links to and makes it the current file. An
// empty result means no link was found, and currentFile is then unchanged.
std::string Model::resolveLinkedEntry(std::string_view fullPath) {
    // Most entries link to none: the entries are not looked at for them.
    if (!menu::hasLinkBrackets(fullPath))
        return {};
    // The paths are handed over one at a time through a function, so the search needs no list of
    // its own. It stops at the first match.
    const std::size_t i = menu::linkedEntryIndex(root_, extra_, entries_.size(),
                                                 [this](std::size_t k) { return entries_.path(k); }, fullPath);
    if (i == menu::npos)
        return {};
    return resolveEntryPath(entries_.path(i));
}

// Without a resolve function the path is returned as built, with no check that the picture exists.
std::string Model::pictureOf(std::string_view fullTarget) const {
    const std::string p = menu::entryPicture(root_, extra_, fullTarget);
    return disc_.resolve ? disc_.resolve(p) : p;
}

Model::Selection Model::select(int index, bool hasPicture) {
    Selection s;
    // An index out of range returns before any member is touched, so the earlier selection stays
    // in force.
    if (index < 0 || std::size_t(index) >= entries_.size())
        return s;
    s.valid = true;
    selected = index;
    const std::string target = resolveEntryPath(entries_.path(std::size_t(index)));
    // With a picture per entry, every selection loads one. In main picture mode a load is asked
    // for only when no picture is there or the info text was showing, so infoShown has to be read
    // here before it is cleared below.
    if (!mainPictureMode) {
        s.loadPicture = true;
        s.picture = pictureOf(target);
        s.whenMissing = Face::CannotLoad;
    } else if (!hasPicture || infoShown) {
        // One picture, the first entry's, for every entry; the current file stays the selected one's.
        s.loadPicture = true;
        s.picture = pictureOf(menu::resolveEntryPath(root_, entries_.path(0)));
        s.whenMissing = Face::NoPicture;
    }
    // Taken before the link is followed: the name to show for a missing picture is that of the
    // selected entry, not of the file it links to.
    s.missingName = std::string(menu::fileNamePart(currentFile));
    infoShown = false;
    s.caption = std::string(entries_.name(std::size_t(index)));
    // Called for its effect on currentFile. For a link entry the size below, and a later infoFile,
    // then refer to the linked file.
    resolveLinkedEntry(currentFile);
    s.fileSize = fileSizeText(disc_.sizeOf ? disc_.sizeOf(currentFile) : -1);
    return s;
}

// Selects as select does, following a link to the real file, but asks for no picture and leaves
// infoShown alone. In configuration mode the title stays empty.
Model::BrowserSelection Model::browserSelect(int index) {
    BrowserSelection b;
    if (index < 0 || std::size_t(index) >= entries_.size())
        return b;
    selected = index;
    const std::string target = resolveEntryPath(entries_.path(std::size_t(index)));
    const std::string linked = resolveLinkedEntry(target);
    currentFile = linked.empty() ? target : linked;
    if (!konfigMode)
        b.title = std::string(text::BrowserRun) + std::string(menu::fileNamePart(currentFile));
    b.fileSize = fileSizeText(disc_.sizeOf ? disc_.sizeOf(currentFile) : -1);
    return b;
}

Model::Launch Model::play(int index, const std::function<bool(const std::string&)>& isProgram) {
    // Cleared before the index is checked, so even a call with an invalid index resets it.
    audioLoaded = false;
    Launch l;
    if (index < 0 || std::size_t(index) >= entries_.size())
        return l;
    // For a link entry the path of the linked entry replaces its own, since its own target is a
    // picture. currentFile ends up as the file to be played, which launchFailed later reports on.
    std::string target = resolveEntryPath(entries_.path(std::size_t(index)));
    const std::string linked = resolveLinkedEntry(target);
    if (!linked.empty())
        target = linked;
    currentFile = target;
    const std::string native = displayPath(target, disc_.separator);
    if (videoTool.empty()) {
        l.kind = Launch::Association;
        l.file = native;
        trace("launch", l.file);
        return l;
    }
    // The chosen tool gets every target, as one argument whatever quotes it holds. A tool that is no
    // program would otherwise be opened as a document.
    const std::string tool = displayPath(videoTool, disc_.separator);
    // Without an isProgram function no tool is accepted, and the result is ToolMissing.
    if (!isProgram || !isProgram(disc_.resolve ? disc_.resolve(tool) : tool)) {
        l.kind = Launch::ToolMissing;
        return l;
    }
    l.kind = Launch::Tool;
    // The tool path is quoted here so that blanks do not split it; the target is quoted by its own
    // rule because it becomes an argument.
    l.file = '"' + tool + '"';
    l.parameters = videotools::quoteArgument(native);
    l.folder = std::string(menu::folderPart(tool));
    trace("launch", l.file + ' ' + l.parameters);
    return l;
}

// Only the kind is taken from the launch; the path comes from currentFile, so call this before
// another entry is chosen. Without an isFile function the file is reported as not found.
std::string Model::launchFailed(const Launch& launch) const {
    const std::string message =
        launch.kind != Launch::Association
            ? std::string(core::player::texts().videoToolMissing)
            : launchFailedText(currentFile, disc_.isFile && disc_.isFile(currentFile), disc_.separator);
    trace("message", message);
    return message;
}

// The entry's own text comes before the general one: for "Videos/a.mp4" without an extra folder,
// "Videos/a.txt" is tried first, then the general file in the root. Without an isFile function
// neither is found and the result is empty.
std::string Model::infoFile() const {
    const auto found = [&](const std::string& path) -> std::string {
        const std::string p = disc_.resolve ? disc_.resolve(path) : path;
        return disc_.isFile && disc_.isFile(p) ? p : std::string();
    };
    std::string file = found(menu::entryInfoFile(root_, extra_, currentFile));
    return file.empty() ? found(menu::generalInfoFile(root_, extra_)) : file;
}

// Works as a switch: a call while the text is showing only goes back. Otherwise it looks for a
// file, and finding none returns an action whose kind was never set.
Model::InfoAction Model::info() {
    InfoAction a;
    if (infoShown) {
        a.kind = InfoAction::Back;
        a.clearPicture = mainPictureMode;
        infoShown = false;
        return a;
    }
    a.file = infoFile();
    if (a.file.empty())
        return a;
    std::string bytes;
    // A file that cannot be read here is left to the caller to open. infoShown stays false, so the
    // next call tries again instead of going back.
    if (!disc_.read || !disc_.read(a.file, &bytes)) {
        a.kind = InfoAction::Open;
        trace("open", displayPath(a.file, disc_.separator));
        return a;
    }
    a.kind = InfoAction::Show;
    const std::string decoded = menu::decodeInfoText(bytes);
    // Empty lines inside the text are kept, but a final line end adds none: "a\n\nb\n" gives "a",
    // "" and "b". Without a further line end, the minimum turns the failed search into the end of
    // the text.
    for (std::size_t start = 0; start < decoded.size();) {
        const std::size_t end = std::min(decoded.find('\n', start), decoded.size());
        a.lines.push_back(decoded.substr(start, end - start));
        start = end + 1;
    }
    a.closeBrowser = browserVisible;
    infoShown = true;
    face = Face::Info;
    return a;
}

// Uses the entry's own target without following a link, and currentFile moves to that target as
// well.
std::string Model::executePicture() {
    if (selected < 0 || std::size_t(selected) >= entries_.size())
        return {};
    const std::string picture = pictureOf(resolveEntryPath(entries_.path(std::size_t(selected))));
    trace("open", displayPath(picture, disc_.separator));
    return picture;
}

// Enter and Escape act on release, the arrows on press, so one keystroke never gives two commands.
Command commandFor(const KeyEvent& e, bool fullSize, bool buildingThumbnails) {
    const bool enterOrEscape = e.key == Key::Enter || e.key == Key::Escape;
    if (e.release) {
        // A held key toggles once, at its release.
        if (e.autoRepeat || !enterOrEscape)
            return Command::None;
        switch (e.window) {
        case Window::Main:
            return Command::ToggleFullSize;
        case Window::Panel:
            // In the panel Escape only leaves full size and does nothing otherwise, while Enter
            // switches both ways.
            return e.key == Key::Enter || fullSize ? Command::ToggleFullSize : Command::None;
        case Window::Browser:
            // Tested first, so while thumbnails are being built Escape stops that and leaves the
            // browser open; a second Escape, once building has ended, can close it.
            if (e.key == Key::Escape && buildingThumbnails)
                return Command::StopBuilding;
            return e.key == Key::Enter || fullSize ? Command::ToggleFullSize : Command::CloseBrowser;
        }
        return Command::None;
    }
    // Pressed: in full size the arrows step through the entries, also when the panel shown over the
    // picture has the keys; elsewhere the lists move themselves.
    if (e.window == Window::Browser || !fullSize)
        return Command::None;
    // autoRepeat is not tested for presses, so holding an arrow keeps stepping through the
    // entries.
    if (e.key == Key::Left || e.key == Key::Up)
        return Command::Previous;
    if (e.key == Key::Right || e.key == Key::Down)
        return Command::Next;
    return Command::None;
}

} // namespace core::player
