#pragma once
#include <QColor>

// Colours as the menu and style files store them: 0x00BBGGRR, negative values name system colours.
namespace platform {

constexpr int clBlack = 0;
constexpr int clWhite = 16777215;
constexpr int clSilver = 12632256;
constexpr int clGray = 8421504;
constexpr int clRed = 255;
constexpr int clBlue = 16711680;
constexpr int clYellow = 65535;
constexpr int clGreen = 32768;
constexpr int clWindow = -16777211;
constexpr int clWindowText = -16777208;
constexpr int clBtnFace = -16777201;

// System colours map to fixed values of a standard desktop, so every machine shows the same.
QColor toQColor(int color);
int fromQColor(const QColor& color);

} // namespace platform
