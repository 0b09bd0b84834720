#pragma once
#include <QString>

// The files of the disc root and the sections and keys of the menu configuration file, with the
// player's defaults. Both programs use these names; the file itself is a platform::IniFile.
namespace menu {

inline const QString MenuFileName = QStringLiteral("Kavilo.INI");      // as the build writes it
inline const QString PlayerFileName = QStringLiteral("Kavilo.EXE");
inline const QString IconFileName = QStringLiteral("Kavilo.ico");
inline const QString AutorunFileName = QStringLiteral("AUTORUN.INF");
inline const QString AudioLibraryFileName = QStringLiteral("Sonvek.dll");
inline const QString GeneralInfoFileName = QStringLiteral("Info.txt");
inline const QString SkinFileNames[] = {QStringLiteral("aSkin.bmp"), QStringLiteral("aSkin.jpg"),
                                        QStringLiteral("aSkin.jpeg")};

namespace Videos {
inline const QString Section = QStringLiteral("Videos");
}

namespace PictureOptions {
inline const QString Section = QStringLiteral("PictureOptions");
inline const QString ExtraPath = QStringLiteral("ExtraPath");
inline const QString OriginalSize = QStringLiteral("OriginalSize");
inline const QString Width = QStringLiteral("Width");
constexpr bool DefaultOriginalSize = false;
constexpr int DefaultWidth = 640;
} // namespace PictureOptions

namespace MainForm {
inline const QString Section = QStringLiteral("MainForm");
inline const QString ShowText = QStringLiteral("ShowText");
inline const QString ShowTextBackColor = QStringLiteral("ShowTextBackColor");
inline const QString ShowTextFontColor = QStringLiteral("ShowTextFontColor");
inline const QString ShowTextFontSize = QStringLiteral("ShowTextFontSize");
inline const QString ShowTextFontName = QStringLiteral("ShowTextFontName");
inline const QString ShowTextTransparent = QStringLiteral("ShowTextTransparent");
inline const QString ShowTextPosX = QStringLiteral("ShowTextPosX");
inline const QString ShowTextPosY = QStringLiteral("ShowTextPosY");
constexpr bool DefaultShowText = false;
constexpr int DefaultShowTextBackColor = 0;          // clBlack
constexpr int DefaultShowTextFontColor = 12632256;   // clSilver
constexpr int DefaultShowTextFontSize = 12;
inline const QString DefaultShowTextFontName = QStringLiteral("MS Sans Serif");
constexpr bool DefaultShowTextTransparent = false;
constexpr int DefaultShowTextPosX = 0;
constexpr int DefaultShowTextPosY = 0;
} // namespace MainForm

namespace FormControl {
inline const QString Section = QStringLiteral("FormControl");
inline const QString UseSkin = QStringLiteral("UseSkin");
inline const QString Color = QStringLiteral("Color");
inline const QString ShapeForm = QStringLiteral("ShapeForm");
inline const QString FontColor = QStringLiteral("FontColor");
inline const QString ListBoxColor = QStringLiteral("ListBoxColor");
inline const QString ListBoxFontColor = QStringLiteral("ListBoxFontColor");
inline const QString ListBoxFontSize = QStringLiteral("ListBoxFontSize");
inline const QString ListBoxFontBold = QStringLiteral("ListBoxFontBold");
inline const QString ListBoxFontName = QStringLiteral("ListBoxFontName");
inline const QString SelectCaption = QStringLiteral("SelectCaption");
inline const QString ButtonPanelColor = QStringLiteral("ButtonPanelColor");
inline const QString ButtonFontColor = QStringLiteral("ButtonFontColor");
inline const QString MainPicture = QStringLiteral("MainPicture");
inline const QString LoadExtraPicture = QStringLiteral("LoadExtraPicture");
constexpr bool DefaultUseSkin = true;
constexpr int DefaultColor = -16777201;              // clBtnFace
constexpr bool DefaultShapeForm = true;
constexpr int DefaultFontColor = -16777208;          // clWindowText
constexpr int DefaultListBoxColor = -16777211;       // clWindow
constexpr int DefaultListBoxFontColor = -16777208;   // clWindowText
constexpr int DefaultListBoxFontSize = 8;
constexpr bool DefaultListBoxFontBold = false;
inline const QString DefaultListBoxFontName = QStringLiteral("MS Sans Serif");
inline const QString DefaultSelectCaption = QStringLiteral("Select Video");
constexpr int DefaultButtonPanelColor = 12632256;    // clSilver
constexpr int DefaultButtonFontColor = 8421504;      // clGray
constexpr bool DefaultMainPicture = false;
constexpr bool DefaultLoadExtraPicture = true;
} // namespace FormControl

namespace FormListView {
inline const QString Section = QStringLiteral("FormListView");
inline const QString Color = QStringLiteral("Color");
inline const QString FontColor = QStringLiteral("FontColor");
inline const QString SelColor = QStringLiteral("SelColor");
inline const QString ThumpAutoSize = QStringLiteral("ThumpAutoSize");
inline const QString AutoWidth = QStringLiteral("AutoWidth");
inline const QString Colums = QStringLiteral("Colums");
inline const QString ThumpSize = QStringLiteral("ThumpSize");
inline const QString SpacingW = QStringLiteral("SpacingW");
inline const QString SpacingH = QStringLiteral("SpacingH");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString AutoArrange = QStringLiteral("AutoArrange");
constexpr int DefaultColor = 8421504;       // clGray
constexpr int DefaultFontColor = 16777215;  // clWhite
constexpr int DefaultSelColor = 16711680;   // clBlue
constexpr bool DefaultThumpAutoSize = true;
constexpr int DefaultAutoWidth = 5;
constexpr int DefaultColums = 4;
constexpr int DefaultThumpSize = 160;
constexpr int DefaultSpacingW = 10;
constexpr int DefaultSpacingH = 40;
// Width and Height default to values computed from the screen (thumbnail browser).
} // namespace FormListView

namespace Media {
inline const QString Section = QStringLiteral("Media");
inline const QString AutoPlayFile = QStringLiteral("AutoPlayFile");
inline const QString TimeOut = QStringLiteral("TimeOut");
constexpr int DefaultTimeOut = 0;
} // namespace Media

} // namespace menu
