#pragma once
#include <QFont>
#include <QString>

namespace platform {

// The installed family that stands in for a Windows font name ("MS Sans Serif", "Microsoft Sans Serif",
// "Arial", "Fixedsys", ...); other names are returned as they are.
QString substituteFamily(const QString& windowsName);

// A font of a Windows point size. Windows lays out forms at 96 dots per inch, so the size is set in
// pixels (points × 96 / 72, rounded): controls placed at fixed pixel positions then hold their texts
// whatever the X server's resolution.
QFont platformFont(const QString& windowsName, int pointSize, bool bold = false);

} // namespace platform
