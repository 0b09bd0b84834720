/*
 * Ties the appearance keys of the menu and style files to the form's controls through one table,
 * from which all writing and reading is driven. A Key holds its section and name, its type in each
 * kind of file, a default and two functions that get the value from a form or set it there. write
 * and readStyle ask typeIn whether a key belongs to the file at hand; readMenu looks at the menu
 * type directly. The order of the table counts when reading, since a setter may depend on a
 * control that an earlier one has changed.
 */
#include "configurator/AppearanceKeys.h"

#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"

#include "common/DiscPath.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace kavimaker::appearance {

namespace {

namespace D = menu::Style::Default;
using Get = std::function<QVariant(const TMainForm&, File)>;
using Set = std::function<QString(TMainForm&, File, const QVariant&)>;

// A key held alike by every file that carries it.
Key same(const char* section, const char* name, Type type, bool inMenu, QVariant def, Get get, Set set) {
    // The fields are section, name, type in the menu, type in a style, start-up key or not, style
    // default, getter and setter. Type::None keeps a key out of that kind of file.
    return {section, name, inMenu ? type : Type::None, type, false, std::move(def), std::move(get), std::move(set)};
}

// One panel can carry two keys, its own colour and its font's; `font` chooses between them. The
// panel is given as a pointer to member because the table is built without a form and is applied
// to whichever form is passed later.
Key colour(const char* section, const char* name, int def, platform::BevelPanel* TMainForm::*panel, bool font) {
    return same(
        section, name, Type::Integer, true, def,
        [panel, font](const TMainForm& f, File) { return font ? (f.*panel)->fontColorValue() : (f.*panel)->colorValue(); },
        [panel, font](TMainForm& f, File, const QVariant& v) {
            if (font)
                (f.*panel)->setFontColorValue(v.toInt());
            else
                (f.*panel)->setColorValue(v.toInt());
            return QString();
        });
}

Key spin(const char* section, const char* name, int def, QSpinBox* TMainForm::*box) {
    return same(
        section, name, Type::Integer, true, def, [box](const TMainForm& f, File) { return (f.*box)->value(); },
        [box](TMainForm& f, File, const QVariant& v) {
            (f.*box)->setValue(v.toInt());
            return QString();
        });
}

Key check(const char* section, const char* name, bool def, QCheckBox* TMainForm::*box) {
    return same(
        section, name, Type::Boolean, true, def, [box](const TMainForm& f, File) { return (f.*box)->isChecked(); },
        [box](TMainForm& f, File, const QVariant& v) {
            (f.*box)->setChecked(v.toBool());
            return QString();
        });
}

// Written as it is by every build and style; read by the players only.
Key fixed(const char* section, const char* name, Type type, QVariant value, bool inStyle = true) {
    // The null setter makes readStyle and readMenu pass over the key, so a differing value in a
    // file has no effect on the form. That is also why no style default is needed.
    return {section, name, type, inStyle ? type : Type::None, false, QVariant(),
            [value](const TMainForm&, File) { return value; }, nullptr};
}

// A font field of the player's list, which the one font control holds.
Key listFont(const char* name, Type type, QVariant def, std::function<QVariant(const platform::FontSpec&)> get,
             std::function<void(platform::FontSpec&, const QVariant&)> put) {
    return same(
        menu::FormControl::Section, name, type, true, std::move(def),
        [get](const TMainForm& f, File) { return get(f.PanelVidListe->fontSpec()); },
        [put](TMainForm& f, File, const QVariant& v) {
            // The font is fetched, changed in one field and put back whole. Thus the keys for
            // colour, size and name can be applied one after another without undoing each other.
            platform::FontSpec font = f.PanelVidListe->fontSpec();
            put(font, v);
            f.PanelVidListe->setFontSpec(font);
            return QString();
        });
}

// Does nothing when the item is already chosen, so the click handler runs on a real change alone.
// It is called here explicitly after the index is set.
void setRadio(TMainForm& f, int item) {
    if (item == f.RadioGroup1->itemIndex())
        return;
    f.RadioGroup1->setItemIndex(item);
    f.RadioGroup1Click();
}

std::vector<Key> makeKeys() {
    using namespace menu;
    // Gives the bare `true` in the entries below a readable name.
    const bool startUp = true;
    std::vector<Key> k;
    // [Media]: the menu's audio, from the same controls as the last-style file's [AutoPlay].
    k.push_back({Media::Section, Media::AutoPlayFile, Type::Text, Type::None, false, QVariant(),
                 [](const TMainForm& f, File) {
                     // The menu gets the file name without its folder: "/disc/Lied.mp3" is written
                     // as "Lied.mp3". Without chosen audio the value is empty.
                     return f.audioChosen() ? menu::fileNamePart(f.Edit5->text()) : QString();
                 },
                 [](TMainForm& f, File, const QVariant& v) {
                     const QString file = v.toString();
                     // Checked before any control is touched: a refused value leaves the form as
                     // it was, and the returned text tells readMenu's caller which entry was
                     // refused.
                     if (PathLeavesRoot(f.RootFolder, file))
                         return QStringLiteral("AutoPlayFile=") + file;
                     // The menu has no key for the check box, so its state follows from the name.
                     // An empty name clears the box but leaves the text in Edit5.
                     f.chkAudioPlay->setChecked(!file.isEmpty());
                     if (!file.isEmpty())
                         f.Edit5->setText(platform::fs::resolve(audioFile(f.RootFolder, file)));
                     return QString();
                 }});
    // Must stay behind AutoPlayFile: the setter asks audioChosen, which should already see the
    // audio read from the same menu. A menu without chosen audio gets the time 0.
    k.push_back({Media::Section, Media::TimeOut, Type::Integer, Type::None, false, QVariant(),
                 [](const TMainForm& f, File) { return f.audioChosen() ? f.speAudioTime->value() : 0; },
                 [](TMainForm& f, File, const QVariant& v) {
                     // Only with an audio file of the menu's own.
                     if (f.audioChosen())
                         f.speAudioTime->setValue(v.toInt());
                     return QString();
                 }});
    // The start-up keys.
    k.push_back({Style::Kavimaker::Section, Style::Kavimaker::VideoExt, Type::None, Type::Text, startUp,
                 BuiltInVideoExtensions, [](const TMainForm& f, File) { return f.VideoExtensions; },
                 [](TMainForm& f, File, const QVariant& v) {
                     // Blanks around the list are dropped on reading; the getter writes the text
                     // as it then stands.
                     f.VideoExtensions = v.toString().trimmed();
                     return QString();
                 }});
    // As a start-up key it is carried by the last-style file alone. A style loaded by the user
    // neither holds nor changes it; the same goes for the other entries marked startUp.
    k.push_back({Style::AutoPlay::Section, Style::AutoPlay::UseAudioPlay, Type::None, Type::Boolean, startUp, false,
                 [](const TMainForm& f, File) { return f.chkAudioPlay->isChecked(); },
                 [](TMainForm& f, File, const QVariant& v) {
                     f.chkAudioPlay->setChecked(v.toBool());
                     return QString();
                 }});
    // Unlike the menu's AutoPlayFile, this keeps the whole text of Edit5 with its folder, and
    // keeps it even while the box is not checked.
    k.push_back({Style::AutoPlay::Section, Style::AutoPlay::AudioFile, Type::None, Type::Text, startUp, QString(),
                 [](const TMainForm& f, File) { return f.Edit5->text(); },
                 [](TMainForm& f, File, const QVariant& v) {
                     f.Edit5->setText(v.toString());
                     return QString();
                 }});
    k.push_back({PictureOptions::Section, Style::UseExtraPath, Type::None, Type::Boolean, startUp, false,
                 [](const TMainForm& f, File) { return f.chkExtraPath->isChecked(); },
                 [](TMainForm& f, File, const QVariant& v) {
                     f.chkExtraPath->setChecked(v.toBool());
                     return QString();
                 }});
    // In the menu only while the box is checked; the last-style file keeps the text either way.
    k.push_back({PictureOptions::Section, PictureOptions::ExtraPath, Type::Text, Type::Text, startUp, QString(),
                 [](const TMainForm& f, File file) {
                     // Both are needed: a checked box without a folder counts as no extra folder,
                     // and the menu gets an empty value.
                     const bool used = f.chkExtraPath->isChecked() && !f.Edit4->text().isEmpty();
                     return file != File::Menu || used ? f.Edit4->text() : QString();
                 },
                 [](TMainForm& f, File file, const QVariant& v) {
                     const QString extra = v.toString();
                     // The last-style file has UseExtraPath for the box, so here the text alone is
                     // restored, even an empty one.
                     if (file != File::Menu) {
                         f.Edit4->setText(extra);
                         return QString();
                     }
                     // A folder outside the root is refused before the box or the text changes.
                     if (PathLeavesRoot(f.RootFolder, extra))
                         return QStringLiteral("ExtraPath=") + extra;
                     // In the menu a folder that is not empty stands for the checked box. An empty
                     // value clears the box and leaves the text in Edit4, so the user can switch
                     // it on again.
                     f.chkExtraPath->setChecked(!extra.isEmpty());
                     if (!extra.isEmpty())
                         f.Edit4->setText(extra);
                     return QString();
                 }});
    // The style keys. The menu holds OriginalSize as "original size or not", a style the item's index.
    k.push_back({PictureOptions::Section, PictureOptions::OriginalSize, Type::Boolean, Type::Integer, false,
                 D::OriginalSize,
                 [](const TMainForm& f, File file) {
                     const int item = f.RadioGroup1->itemIndex();
                     return file == File::Menu ? QVariant(item == 0) : QVariant(item);
                 },
                 [](TMainForm& f, File file, const QVariant& v) {
                     // For the menu, true is item 0 and false item 1. A style's number is limited
                     // to -1 to 1, so 7 becomes 1 and -5 becomes -1, which stands for no item
                     // chosen. With no item the menu is written as false and reads back as item 1.
                     setRadio(f, file == File::Menu ? (v.toBool() ? 0 : 1) : std::clamp(v.toInt(), -1, 1));
                     return QString();
                 }});
    k.push_back(spin(PictureOptions::Section, PictureOptions::Width, D::Width, &TMainForm::SpinEdit1));
    k.push_back(fixed(FormControl::Section, FormControl::UseSkin, Type::Boolean, D::UseSkin));
    k.push_back(fixed(FormControl::Section, FormControl::ShapeForm, Type::Boolean, D::ShapeForm));
    k.push_back(colour(FormControl::Section, FormControl::ButtonPanelColor, D::ButtonPanelColor, &TMainForm::PanelVidTaste, false));
    k.push_back(colour(FormControl::Section, FormControl::ButtonFontColor, D::ButtonFontColor, &TMainForm::PanelVidTaste, true));
    // The last argument is false although the key is a font colour: it is kept as the background
    // of Panel4, not as that panel's font colour.
    k.push_back(colour(FormControl::Section, FormControl::FontColor, D::FontColor, &TMainForm::Panel4, false));
    k.push_back(colour(FormControl::Section, FormControl::ListBoxColor, D::ListBoxColor, &TMainForm::PanelVidListe, false));
    // This and the three font keys after it share the font of PanelVidListe, whose background is
    // ListBoxColor above.
    k.push_back(listFont(
        FormControl::ListBoxFontColor, Type::Integer, D::ListBoxFontColor, [](const platform::FontSpec& s) { return s.color; },
        [](platform::FontSpec& s, const QVariant& v) { s.color = v.toInt(); }));
    k.push_back(listFont(
        FormControl::ListBoxFontSize, Type::Integer, D::ListBoxFontSize, [](const platform::FontSpec& s) { return s.size; },
        [](platform::FontSpec& s, const QVariant& v) { s.size = v.toInt(); }));
    // Bold in a style only when it is bold alone, in the menu whenever it is bold; read back it is
    // bold alone or plain.
    k.push_back({FormControl::Section, FormControl::ListBoxFontBold, Type::Boolean, Type::Boolean, false,
                 D::ListBoxFontBold,
                 [](const TMainForm& f, File file) {
                     // With bold and italic set, a style gets false and the menu true; with bold
                     // alone both get true.
                     const platform::FontSpec s = f.PanelVidListe->fontSpec();
                     return s.bold && (file == File::Menu || (!s.italic && !s.underline && !s.strikeOut));
                 },
                 [](TMainForm& f, File, const QVariant& v) {
                     // readStyle calls this with the default even when the style lacks the key, so
                     // loading a style takes italic, underline and strike-out away in any case.
                     // readMenu does so only when the menu holds the key.
                     platform::FontSpec font = f.PanelVidListe->fontSpec();
                     font.bold = v.toBool();
                     font.italic = font.underline = font.strikeOut = false;
                     f.PanelVidListe->setFontSpec(font);
                     return QString();
                 }});
    k.push_back(listFont(
        FormControl::ListBoxFontName, Type::Text, QString::fromLatin1(D::ListBoxFontName),
        [](const platform::FontSpec& s) { return s.name; }, [](platform::FontSpec& s, const QVariant& v) { s.name = v.toString(); }));
    k.push_back(check(FormControl::Section, FormControl::MainPicture, D::MainPicture, &TMainForm::CheckBox1));
    // The final false keeps the caption out of the styles; it is written to the menu alone.
    k.push_back(fixed(FormControl::Section, FormControl::SelectCaption, Type::Text,
                      QString::fromLatin1(FormControl::DefaultSelectCaption), false));
    k.push_back(colour(FormListView::Section, FormListView::Color, D::ListViewColor, &TMainForm::PanelImgList, false));
    k.push_back(colour(FormListView::Section, FormListView::FontColor, D::ListViewFontColor, &TMainForm::PanelImgList, true));
    k.push_back(check(FormListView::Section, FormListView::ThumpAutoSize, D::ThumpAutoSize, &TMainForm::CheckBox2));
    k.push_back(spin(FormListView::Section, FormListView::Colums, D::Colums, &TMainForm::SpinEdit2));
    k.push_back(fixed(FormListView::Section, FormListView::AutoWidth, Type::Integer, D::AutoWidth));
    // The menu holds the width as text, a style the item's index.
    k.push_back({FormListView::Section, FormListView::ThumpSize, Type::Text, Type::Integer, false, D::ThumpSize,
                 [](const TMainForm& f, File file) {
                     // With the third item chosen the menu gets the width as text and a style gets
                     // 2. Changing the order of the items would therefore change what stored
                     // styles mean, but not stored menus.
                     return file == File::Menu ? QVariant(f.ThumbnailSizeText()) : QVariant(f.ComboBox1->currentIndex());
                 },
                 [](TMainForm& f, File file, const QVariant& v) {
                     if (file == File::Menu) {
                         // A width of the list selects its item, another is typed.
                         const int item = f.ComboBox1->findText(v.toString());
                         if (item >= 0)
                             f.ComboBox1->setCurrentIndex(item);
                         else
                             f.ComboBox1->setCurrentText(v.toString());
                     } else {
                         // Outside the items the default item stays, so the build always has one.
                         const int item = v.toInt();
                         f.ComboBox1->setCurrentIndex(item >= 0 && item < f.ComboBox1->count() ? item : D::ThumpSize);
                     }
                     return QString();
                 }});
    // "Abstand Vert." is SpacingW, "Abstand Horz." SpacingH, in every file.
    k.push_back(spin(FormListView::Section, FormListView::SpacingW, D::SpacingW, &TMainForm::SpinVert));
    k.push_back(spin(FormListView::Section, FormListView::SpacingH, D::SpacingH, &TMainForm::SpinHorz));
    k.push_back(check(FormListView::Section, FormListView::AutoArrange, D::AutoArrange, &TMainForm::CheckAutoArrange));
    // The menu's skin is the picture the build puts into the root, not a key.
    k.push_back({Style::MainSkin::Section, Style::MainSkin::Path, Type::None, Type::Text, false,
                 QString::fromLatin1(D::SkinPath), [](const TMainForm& f, File) { return f.StyleSkinPath(); },
                 [](TMainForm& f, File, const QVariant& v) {
                     // Also called with the default path when a style names no skin, so a skin
                     // from the style before does not stay by accident.
                     f.ApplyStyleSkin(v.toString());
                     return QString();
                 }});
    return k;
}

// Decides for write and readStyle whether a file carries a key and in which form. Start-up keys
// exist in the last-style file alone among the styles; None tells the caller to pass the key over.
Type typeIn(const Key& k, File file) {
    if (file == File::Menu)
        return k.menu;
    if (k.startUp && file != File::LastStyle)
        return Type::None;
    return k.style;
}

} // namespace

// Built on the first call and shared from then on. It holds no form, so one table serves every
// form passed in.
const std::vector<Key>& keys() {
    static const std::vector<Key> table = makeKeys();
    return table;
}

// Text goes through writeText, so the caller decides how it reaches the file, while numbers and
// booleans go straight to the ini. An empty `which` lets all keys through; otherwise it picks
// those to write. A key left out is not touched, so an old value in the ini stays.
void write(const TMainForm& form, platform::IniFile& ini, File file,
           const std::function<void(const QString&, const QString&, const QString&)>& writeText,
           const std::function<bool(const Key&)>& which) {
    for (const Key& k : keys()) {
        const Type type = typeIn(k, file);
        if (type == Type::None || (which && !which(k)))
            continue;
        const QString section = QString::fromLatin1(k.section), name = QString::fromLatin1(k.name);
        const QVariant value = k.get(form, file);
        switch (type) {
        case Type::Integer:
            ini.writeInteger(section, name, value.toInt());
            break;
        case Type::Boolean:
            ini.writeBool(section, name, value.toBool());
            break;
        case Type::Text:
            writeText(section, name, value.toString());
            break;
        // Passed over above already; the case keeps the switch complete.
        case Type::None:
            break;
        }
    }
}

namespace {

// The default is turned into the key's type before it is handed to the ini as the fallback. For
// Type::None it comes back unread.
QVariant readValue(const platform::IniFile& ini, const Key& k, Type type, const QVariant& def) {
    const QString section = QString::fromLatin1(k.section), name = QString::fromLatin1(k.name);
    switch (type) {
    case Type::Integer:
        return ini.readInteger(section, name, def.toInt());
    case Type::Boolean:
        return ini.readBool(section, name, def.toBool());
    case Type::Text:
        return ini.readString(section, name, def.toString());
    case Type::None:
        break;
    }
    return def;
}

} // namespace

// Sets each key the file can carry, a missing one to its style default, so that nothing of the
// earlier look remains in those controls. Keys the file cannot carry, such as the start-up keys in
// an ordinary style, keep their state. The setters' answers are not used, as refusals concern the
// menu alone.
void readStyle(TMainForm& form, const platform::IniFile& ini, File file) {
    for (const Key& k : keys()) {
        const Type type = typeIn(k, file);
        if (type != Type::None && k.set)
            k.set(form, file, readValue(ini, k, type, k.styleDefault));
    }
}

// Unlike readStyle it leaves the control of a missing key as it is. A refused value does not end
// the reading: the remaining keys are still applied, and the refused ones come back as
// "Name=value" in table order.
QStringList readMenu(TMainForm& form, const platform::IniFile& ini) {
    QStringList refused;
    for (const Key& k : keys()) {
        if (k.menu == Type::None || !k.set ||
            !ini.valueExists(QString::fromLatin1(k.section), QString::fromLatin1(k.name)))
            continue;
        // The fallback is what the control would write now, in the menu's own form, and not the
        // style default.
        const QString no = k.set(form, File::Menu, readValue(ini, k, k.menu, k.get(form, File::Menu)));
        if (!no.isEmpty())
            refused.append(no);
    }
    return refused;
}

} // namespace kavimaker::appearance
