#pragma once
// The author's words. The source holds them in German, the configurator's translation gives them in
// English where the desktop is not German; lupdate finds every Kavimaker::tr and QT_TRANSLATE_NOOP.
#include <QCoreApplication>
#include <QString>

namespace platform {

struct Kavimaker {
    Q_DECLARE_TR_FUNCTIONS(Kavimaker)
};

} // namespace platform
