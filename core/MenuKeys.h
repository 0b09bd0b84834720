#pragma once

// The files of the disc root, the sections and keys of the menu configuration file with the player's
// defaults, and the further keys of the configurator's style files: the one table of these names.
// Plain character arrays, so that the Qt programs take them as QString and the core as string_view.
namespace core::keys {


inline constexpr char MenuFileName[] = "Kavilo.INI";      // as the build writes it
inline constexpr char PlayerFileName[] = "Kavilo.EXE";
inline constexpr char IconFileName[] = "Kavilo.ico";
// The licences of the runtime inside Kavilo.EXE and Sonvek.dll, beside them.
inline constexpr char WindowsLicenceFileName[] = "Kavilo-Lizenzen.txt";
inline constexpr char AutorunFileName[] = "AUTORUN.INF";
inline constexpr char AudioLibraryFileName[] = "Sonvek.dll";
inline constexpr char GeneralInfoFileName[] = "Info.txt";
inline constexpr const char* SkinFileNames[] = {"aSkin.bmp", "aSkin.jpg", "aSkin.jpeg"};

namespace Videos {
inline constexpr char Section[] = "Videos";
}

namespace PictureOptions {
inline constexpr char Section[] = "PictureOptions";
inline constexpr char ExtraPath[] = "ExtraPath";
inline constexpr char OriginalSize[] = "OriginalSize";
inline constexpr char Width[] = "Width";
inline constexpr bool DefaultOriginalSize = false;
inline constexpr int DefaultWidth = 640;
} // namespace PictureOptions

namespace MainForm {
inline constexpr char Section[] = "MainForm";
inline constexpr char ShowText[] = "ShowText";
inline constexpr char ShowTextBackColor[] = "ShowTextBackColor";
inline constexpr char ShowTextFontColor[] = "ShowTextFontColor";
inline constexpr char ShowTextFontSize[] = "ShowTextFontSize";
inline constexpr char ShowTextFontName[] = "ShowTextFontName";
inline constexpr char ShowTextTransparent[] = "ShowTextTransparent";
inline constexpr char ShowTextPosX[] = "ShowTextPosX";
inline constexpr char ShowTextPosY[] = "ShowTextPosY";
inline constexpr bool DefaultShowText = false;
inline constexpr int DefaultShowTextBackColor = 0;          // clBlack
inline constexpr int DefaultShowTextFontColor = 12632256;   // clSilver
inline constexpr int DefaultShowTextFontSize = 12;
inline constexpr char DefaultShowTextFontName[] = "MS Sans Serif";
inline constexpr bool DefaultShowTextTransparent = false;
inline constexpr int DefaultShowTextPosX = 0;
inline constexpr int DefaultShowTextPosY = 0;
} // namespace MainForm

namespace FormControl {
inline constexpr char Section[] = "FormControl";
inline constexpr char UseSkin[] = "UseSkin";
inline constexpr char Color[] = "Color";
inline constexpr char ShapeForm[] = "ShapeForm";
inline constexpr char FontColor[] = "FontColor";
inline constexpr char ListBoxColor[] = "ListBoxColor";
inline constexpr char ListBoxFontColor[] = "ListBoxFontColor";
inline constexpr char ListBoxFontSize[] = "ListBoxFontSize";
inline constexpr char ListBoxFontBold[] = "ListBoxFontBold";
inline constexpr char ListBoxFontName[] = "ListBoxFontName";
inline constexpr char SelectCaption[] = "SelectCaption";
inline constexpr char ButtonPanelColor[] = "ButtonPanelColor";
inline constexpr char ButtonFontColor[] = "ButtonFontColor";
inline constexpr char MainPicture[] = "MainPicture";
inline constexpr char LoadExtraPicture[] = "LoadExtraPicture";
inline constexpr bool DefaultUseSkin = true;
inline constexpr int DefaultColor = -16777201;              // clBtnFace
inline constexpr bool DefaultShapeForm = true;
inline constexpr int DefaultFontColor = -16777208;          // clWindowText
inline constexpr int DefaultListBoxColor = -16777211;       // clWindow
inline constexpr int DefaultListBoxFontColor = -16777208;   // clWindowText
inline constexpr int DefaultListBoxFontSize = 8;
inline constexpr bool DefaultListBoxFontBold = false;
inline constexpr char DefaultListBoxFontName[] = "MS Sans Serif";
inline constexpr char DefaultSelectCaption[] = "Select Video";
inline constexpr int DefaultButtonPanelColor = 12632256;    // clSilver
inline constexpr int DefaultButtonFontColor = 8421504;      // clGray
inline constexpr bool DefaultMainPicture = false;
inline constexpr bool DefaultLoadExtraPicture = true;
} // namespace FormControl

namespace FormListView {
inline constexpr char Section[] = "FormListView";
inline constexpr char Color[] = "Color";
inline constexpr char FontColor[] = "FontColor";
inline constexpr char SelColor[] = "SelColor";
inline constexpr char ThumpAutoSize[] = "ThumpAutoSize";
inline constexpr char AutoWidth[] = "AutoWidth";
inline constexpr char Colums[] = "Colums";
inline constexpr char ThumpSize[] = "ThumpSize";
inline constexpr char SpacingW[] = "SpacingW";
inline constexpr char SpacingH[] = "SpacingH";
inline constexpr char Width[] = "Width";
inline constexpr char Height[] = "Height";
inline constexpr char AutoArrange[] = "AutoArrange";
inline constexpr int DefaultColor = 8421504;       // clGray
inline constexpr int DefaultFontColor = 16777215;  // clWhite
inline constexpr int DefaultSelColor = 16711680;   // clBlue
inline constexpr bool DefaultThumpAutoSize = true;
inline constexpr int DefaultAutoWidth = 5;
inline constexpr int DefaultColums = 4;
inline constexpr int DefaultThumpSize = 160;
inline constexpr int DefaultSpacingW = 10;
inline constexpr int DefaultSpacingH = 40;
// Width and Height default to values computed from the screen (thumbnail browser).
} // namespace FormListView

namespace Media {
inline constexpr char Section[] = "Media";
inline constexpr char AutoPlayFile[] = "AutoPlayFile";
inline constexpr char TimeOut[] = "TimeOut";
inline constexpr int DefaultTimeOut = 0;
} // namespace Media

// Keys of the configurator's style and last-style files beyond those of the menu file.
namespace Style {
namespace Kavimaker {
inline constexpr char Section[] = "Kavimaker.exe";
inline constexpr char VideoExt[] = "VideoExt";
} // namespace Kavimaker
namespace AutoPlay {
inline constexpr char Section[] = "AutoPlay";
inline constexpr char UseAudioPlay[] = "UseAudioPlay";
inline constexpr char AudioFile[] = "AudioFile";
} // namespace AutoPlay
inline constexpr char UseExtraPath[] = "UseExtraPath";   // in [PictureOptions]
namespace MainSkin {
inline constexpr char Section[] = "MainSkin";
inline constexpr char Path[] = "Path";
} // namespace MainSkin

// The built-in default style: what a style file or the last-style file gives for a key it lacks, and
// what "Standard" restores. Colours as the files hold them (0x00BBGGRR).
namespace Default {
inline constexpr int OriginalSize = 1;                 // the item "Benutzer definierte Breite >"
inline constexpr int Width = 704;
inline constexpr int ButtonPanelColor = 12632256;      // clSilver
inline constexpr int ButtonFontColor = 8421504;        // clGray
inline constexpr int FontColor = 0;                    // clBlack
inline constexpr int ListBoxColor = 7500402;           // grey 114
inline constexpr int ListBoxFontColor = 14869218;      // grey 226
inline constexpr int ListBoxFontSize = 8;
inline constexpr bool ListBoxFontBold = true;
inline constexpr char ListBoxFontName[] = "MS Sans Serif";
inline constexpr bool MainPicture = false;
inline constexpr int ListViewColor = 6573919;          // red 95, green 79, blue 100
inline constexpr int ListViewFontColor = 15987699;     // grey 243
inline constexpr bool ThumpAutoSize = true;
inline constexpr int Colums = 4;
inline constexpr int ThumpSize = 2;                    // the item "200"
inline constexpr int SpacingW = 10;
inline constexpr int SpacingH = 40;
inline constexpr bool AutoArrange = true;
inline constexpr char SkinPath[] = "Default Skin";
// Written as they are by every build and style; the players read them, the configurator does not.
inline constexpr bool UseSkin = true;
inline constexpr bool ShapeForm = true;
inline constexpr int AutoWidth = 5;
} // namespace Default
// The thumbnail widths a style names by their index.
inline constexpr const char* ThumbnailWidths[] = {"120", "160", "200", "240", "280", "320", "400", "480"};
} // namespace Style

} // namespace core::keys
