#pragma once
#include "core/MenuRules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class IniFile;
}

// What the player decides, for both of its faces: the texts it shows, the menu's appearance, the start,
// what a selection shows, what Play launches or says, Info, full size, the browser's grid and the keys.
// The faces draw what this says and turn their events into its commands.
namespace core::player {

// The viewer's language: the player's own messages come in German where the user interface is German,
// in English elsewhere. Captions of the panel and what the menu holds are the same in both.
enum class Language { German, English };
// Of a locale or language name: "de", "de_AT.UTF-8", "de-CH" are German; "C", "en_US", "ru" are not.
Language languageOfName(std::string_view name);
// As the C library decides a program's message language: the first of LC_ALL, LC_MESSAGES and LANG
// that is set names the locale; where that is not "C" or "POSIX", LANGUAGE's first entry counts before it.
Language languageOfEnvironment(const std::function<const char*(const char*)>& variable);

// The texts that differ by language.
struct Texts {
    const char* menuFileMissing;
    const char* noEntries;
    const char* cannotLoadPicture;
    const char* noPictureAvailable;
    const char* thumbnailUnreadable;
    // What ends the program when something unforeseen fails: the text names the failure.
    const char* unexpectedError;
    const char* programEnds;
    const char* videoToolMissing;
    const char* browserKonfig;
    const char* chooserPrompt;
    const char* chooserSearch;
    const char* chooserNothingFound;
    const char* chooserDialogTitle;
    // A launch that failed: "{}" stands for the file as shown, and for its type.
    const char* fileNotFound;
    const char* noAssociation;
    // The web page's own.
    const char* pageFileMissing;
    const char* pageCannotPlay;
    const char* pageOpenFile;
    const char* pageFormatNote;
    const char* pageMenu;
    const char* pagePlayback;
    const char* pageBack;
};
const Texts& textsOf(Language language);
// The texts of the language set for this run: German until one is set.
const Texts& texts();
void setLanguage(Language language);

// The texts both languages share.
namespace text {
inline constexpr char MainCaption[] = "Kavilo";
inline constexpr char PanelCaption[] = "Control";
inline constexpr char Play[] = "Play";
inline constexpr char List[] = "List";
inline constexpr char Info[] = "Info";
inline constexpr char Exit[] = "Exit";
inline constexpr char FullSize[] = "Full Size";
inline constexpr char FindTool[] = "Find Tool";
inline constexpr char Mute[] = "Mute";
inline constexpr char Minimize[] = "Minimize";
inline constexpr char Credit[] = "Kavilo by Hesk";
inline constexpr char ExecutePicture[] = "Execute Picture";
inline constexpr char ToFullSize[] = "Press Enter for Full Size";
inline constexpr char ToNormalSize[] = "Press Enter for Normal Size";
inline constexpr char SearchAndLoad[] = "Search and Load";
inline constexpr char BrowserRun[] = "Double click do run file :  ";
inline constexpr char ChooserCaption[] = "Found Video Tools";
inline constexpr char ChooserOk[] = "OK";
inline constexpr char ChooserStandard[] = "Standard";
// The font of the info text: a fixed pitch, so that texts laid out in columns stay so.
inline constexpr char InfoFontName[] = "Fixedsys";
inline constexpr int InfoFontPoints = 10;
} // namespace text

// When the environment's KAVI_PLAYER_TRACE names a file, what the player says and hands to the launcher
// is appended to it, a line each ("message", "launch", "open" and the text, tab-separated): the same
// disc can then be compared as each player meets it.
void trace(std::string_view kind, std::string_view text);

// "File Size N MB" of a size in bytes; -1 (missing, a folder) gives 0.
std::string fileSizeText(std::int64_t bytes);

// A path as the messages show it: every separator the one of the system, `separator`.
std::string displayPath(std::string_view path, char separator);

// The message of a launch through the association that Windows or the desktop refused.
std::string launchFailedText(std::string_view target, bool exists, char separator);

// Whether the command line asks for Konfig mode: its first argument after the program is "-k" in any case.
bool konfigModeOf(const std::vector<std::string>& arguments);

// The menu's appearance, read once with its defaults; both players draw from it.
struct Appearance {
    struct Overlay {   // [MainForm]: the entry-name overlay
        bool show;
        int backColor, fontColor, fontSize;
        std::string fontName;
        bool transparent;
        int x, y;
    } overlay;
    struct Panel {   // [FormControl]
        bool useSkin;
        int color;
        bool shapeForm;
        int fontColor, listBoxColor, listBoxFontColor, listBoxFontSize;
        bool listBoxFontBold;
        std::string listBoxFontName, selectCaption;
        int buttonPanelColor, buttonFontColor;
        bool mainPicture, loadExtraPicture;
    } panel;
    struct Browser {   // [FormListView]
        int color, fontColor, selColor;
        bool autoSize;
        int autoWidth, columns, thumbSize, spacingW, spacingH;
        std::optional<int> width, height;   // stored by Konfig mode; a text that is no number counts as missing
    } browser;
    struct Pictures {   // [PictureOptions]
        std::string extraPath;   // with "\" at its end, or empty
        bool originalSize;
        int width;
    } pictures;
    struct Media {
        std::string autoPlayFile;
        int timeOut;
    } media;
};
Appearance readAppearance(const IniFile& menu);

// The thumbnail browser's grid: automatic (columns across the screen) or fixed (a thumbnail size).
struct Grid {
    bool automatic = true;
    int columns = 0;   // automatic mode
    int thumbWidth = 0, thumbHeight = 0;
    int formWidth = 0, formHeight = 0;   // client size
};
Grid gridOf(const Appearance::Browser& look, int entries, int screenWidth, int workAreaHeight, int panelHeight);

// Automatic mode, once the thumbnails are made: the client height that shows every row, the last row
// (0-based) in the grid as the view lays it out, cut to the room above the panel.
int builtFormHeight(int lastRow, const Grid& grid, int spacingH, int workAreaHeight, int panelHeight);

// The arrow keys in the browser's grid of `columns` columns: the entry they select, or -1 for none.
enum class Arrow { Left, Right, Up, Down };
int arrowTarget(Arrow arrow, int selected, int count, int columns);

// What the main window shows.
enum class Face { Nothing, Picture, CannotLoad, NoPicture, Info };

// How the player reaches the disc. `resolve` finds a name as the disc holds it (case may differ on
// Linux); `sizeOf` is -1 for a missing path or a folder; `read` gives a file's bytes up to a bound.
struct Disc {
    std::function<std::string(const std::string&)> resolve;
    std::function<bool(const std::string&)> isFile;
    std::function<std::int64_t(const std::string&)> sizeOf;
    std::function<bool(const std::string&, std::string*)> read;
    char separator = '/';
};

// The entries: names and target texts, in the same order and number.
class EntryList {
public:
    virtual ~EntryList() = default;
    virtual std::size_t size() const = 0;
    virtual std::string_view name(std::size_t i) const = 0;
    virtual std::string_view path(std::size_t i) const = 0;
};

// Entries held as texts of their own.
class OwnEntries : public EntryList {
public:
    menu::Entries entries;
    std::size_t size() const override { return entries.paths.size(); }
    std::string_view name(std::size_t i) const override { return entries.names[i]; }
    std::string_view path(std::size_t i) const override { return entries.paths[i]; }
};

// The player's state and its decisions.
class Model {
public:
    Model(std::string root, std::string extra, const EntryList& entries, Disc disc);

    const std::string& root() const { return root_; }
    const std::string& extra() const { return extra_; }
    const EntryList& entries() const { return entries_; }
    const Disc& disc() const { return disc_; }

    // ---- state
    bool konfigMode = false;
    bool mainPictureMode = false;
    int selected = -1;
    bool fullSize = false;
    bool infoShown = false;
    Face face = Face::Nothing;
    bool browserCreated = false, browserVisible = false;
    bool audioLoaded = false;
    std::string currentFile;   // the target last resolved: the selected entry's, or the one it links to
    std::string videoTool;     // the chosen tool, or empty for the association

    // The full target of an entry's text (after its first "=", when it holds one); kept as currentFile.
    std::string resolveEntryPath(std::string_view targetText);
    // The target of the entry a path with "(" and ")" links to, kept as currentFile; empty without one.
    std::string resolveLinkedEntry(std::string_view fullPath);
    // The picture of a full target, as the disc holds it.
    std::string pictureOf(std::string_view fullTarget) const;

    // ---- a selection
    struct Selection {
        bool valid = false;
        bool loadPicture = false;         // false: the picture stays as it is
        std::string picture;              // to load when it exists
        Face whenMissing = Face::CannotLoad;
        std::string missingName;          // the yellow placeholder's file name: the selected entry's own
        std::string caption;              // the overlay's text
        std::string fileSize;             // the panel's size text
    };
    Selection select(int index, bool hasPicture);
    // The browser's selection: its title (empty in Konfig mode) and the size text, for the entry selected.
    struct BrowserSelection {
        std::string title, fileSize;
    };
    BrowserSelection browserSelect(int index);

    // ---- Play
    struct Launch {
        enum Kind { Nothing, Association, Tool, ToolMissing } kind = Nothing;
        std::string file, parameters, folder;   // folder: the tool's, for its working folder
    };
    // The audio stops whatever follows (audioLoaded goes false); `isProgram` tells a startable tool.
    Launch play(int index, const std::function<bool(const std::string&)>& isProgram);
    // The message of a launch that failed.
    std::string launchFailed(const Launch& launch) const;
    // Whether the launcher's answer is a start: above 32, as the shell's are; 32 itself is a library
    // that was not found.
    static bool launched(std::uintptr_t answer) { return answer > 32; }

    // ---- Info
    struct InfoAction {
        enum Kind { Nothing, Back, Show, Open } kind = Nothing;
        std::string file;                  // Show: the text's file; Open: the file to open instead
        std::vector<std::string> lines;    // Show
        bool closeBrowser = false;         // Show: the browser gives way to the text
        bool clearPicture = false;         // Back: in main-picture mode the picture is loaded again
    };
    InfoAction info();
    // The info file of the current entry, or the general one: the one Info shows; empty without.
    std::string infoFile() const;

    // ---- full size and the list button
    // Full size is refused only while the window shows nothing at all; a placeholder goes full size too.
    bool canEnterFullSize() const { return face != Face::Nothing; }
    bool listEnabled() const { return !mainPictureMode && !fullSize; }

    // "Execute Picture": the selected entry's picture.
    std::string executePicture();

private:
    std::string root_, extra_;
    const EntryList& entries_;
    Disc disc_;
};

// The keyboard: which command a key gives in which window.
enum class Window { Main, Panel, Browser };
enum class Key { Enter, Escape, Left, Up, Right, Down, Other };
enum class Command { None, ToggleFullSize, Previous, Next, CloseBrowser, StopBuilding };
struct KeyEvent {
    Window window;
    Key key;
    bool release;      // false: pressed
    bool autoRepeat;   // a held key's repetition
};
Command commandFor(const KeyEvent& event, bool fullSize, bool buildingThumbnails);

} // namespace core::player
