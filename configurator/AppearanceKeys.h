#pragma once
// The keys the configurator writes from its window's controls and reads back into them, in one table:
// each with its control, its default and where it stands in the menu file, a style file and the
// last-style file. The writers and readers of the three files walk this table.
#include "platform/IniFile.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace kavimaker {

class TMainForm;

namespace appearance {

// The menu file is the player's; a style file carries the style keys; the last-style file those and
// the start-up keys, which only a start reads.
enum class File { Menu, Style, LastStyle };

enum class Type { None, Integer, Boolean, Text };

struct Key {
    const char* section;
    const char* name;
    // How each file holds the value; None where the file does not carry the key.
    Type menu;
    Type style;
    bool startUp;   // carried by the last-style file only
    // The default of the built-in style; invalid where a style never gives the key.
    QVariant styleDefault;
    // The control's value as `file` holds it.
    std::function<QVariant(const TMainForm& form, File file)> get;
    // Puts a value of `file` into the controls; gives the text of a refused value, or nothing. Null where
    // the key is written only.
    std::function<QString(TMainForm& form, File file, const QVariant& value)> set;
};

// The whole table, in the order the keys are written.
const std::vector<Key>& keys();

// Writes the keys `file` carries that `which` takes, in the table's order. Texts go through `writeText`,
// which decides what a text Windows-1252 cannot hold does.
void write(const TMainForm& form, platform::IniFile& ini, File file,
           const std::function<void(const QString& section, const QString& key, const QString& value)>& writeText,
           const std::function<bool(const Key&)>& which = {});

// Style files and the last-style file: every key `file` carries goes into the controls, a missing one
// as the built-in style has it.
void readStyle(TMainForm& form, const platform::IniFile& ini, File file);

// The menu file: the keys it holds go into the controls; a key an older build did not write leaves its
// control as it is. Gives the values refused (paths that lead out of the root).
QStringList readMenu(TMainForm& form, const platform::IniFile& ini);

} // namespace appearance
} // namespace kavimaker
