#include "platform/Fonts.h"

#include <QHash>

#include <cmath>

namespace platform {

QString substituteFamily(const QString& windowsName) {
    // Liberation Sans has the metrics of Arial; the old bitmap UI fonts are narrower, so they map to
    // the same family and the sizes below keep captions inside their controls.
    static const QHash<QString, QString> table = {
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms shell dlg"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms shell dlg 2"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("fixedsys"), QStringLiteral("DejaVu Sans Mono")},
    };
    return table.value(windowsName.trimmed().toLower(), windowsName);
}

QFont platformFont(const QString& windowsName, int pointSize, bool bold) {
    QFont f(substituteFamily(windowsName));
    f.setPixelSize(std::max(1, int(std::lround(std::abs(pointSize) * 96.0 / 72.0))));
    f.setBold(bold);
    return f;
}

} // namespace platform
