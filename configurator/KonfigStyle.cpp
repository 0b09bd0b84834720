// Style files and the last-style file: the appearance settings saved from and restored into the
// controls of the window.
#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"

#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include "platform/Colors.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace kavimaker {

namespace {

const QString kLastStyleName = QStringLiteral("LastStyle.ini");
const QString kDefaultSkin = QStringLiteral("Default Skin");
const QString kLastStyleCaption = QStringLiteral("KaviloKonfig (LastStyle)");

// Sections and keys of the style files.


// A configurator installed into the system's folders never writes beside itself, not even as root:
// those files belong to the package manager.
bool folderWritable(const QString& folder) {
    return !folder.isEmpty() && !folder.startsWith(QLatin1String("/usr/")) && platform::fs::folderWritable(folder);
}

// Writes a text key. A text Windows-1252 cannot hold loses its own key only and is noted in
// `unwritable` for the caller to name; without that list the error goes on.
auto textWriter(platform::IniFile& ini, QStringList* unwritable) {
    return [&ini, unwritable](const QString& section, const QString& k, const QString& value) {
        try {
            ini.writeString(section, k, value);
        } catch (const platform::EncodingError&) {
            if (!unwritable)
                throw;
            unwritable->append(QStringLiteral("%1 (%2)").arg(k, value));
        }
    };
}

} // namespace

QString TMainForm::LastStyleFile() {
    const QString folder = ConfiguratorFolder();
    if (folderWritable(folder))
        return folder + kLastStyleName;
    // An installed configurator cannot write beside itself: the user's configuration folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kavimaker/") +
           kLastStyleName;
}

QString TMainForm::StyleFolder() {
    return ConfiguratorFolder() + QStringLiteral("Style");
}

QString TMainForm::UserStyleFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kavimaker/Style");
}

QString TMainForm::StyleSaveFolder() {
    // An installed configurator's Style folder is read-only: the user's own one then.
    if (folderWritable(StyleFolder()))
        return StyleFolder();
    QDir().mkpath(UserStyleFolder());
    return UserStyleFolder();
}

QString TMainForm::StyleOpenFolder() {
    // The user's own styles once there are any; the sample styles otherwise.
    if (!folderWritable(StyleFolder()) && !platform::fs::list(UserStyleFolder(), QStringLiteral("*.style")).isEmpty())
        return UserStyleFolder();
    return StyleFolder();
}

void TMainForm::WriteStyleKeys(platform::IniFile& ini, QStringList* unwritable) const {
    const auto writeText = textWriter(ini, unwritable);
    ini.writeInteger(menu::PictureOptions::Section, menu::PictureOptions::OriginalSize, RadioGroup1->itemIndex());
    ini.writeInteger(menu::PictureOptions::Section, menu::PictureOptions::Width, SpinEdit1->value());
    ini.writeBool(menu::FormControl::Section, menu::FormControl::UseSkin, true);
    ini.writeBool(menu::FormControl::Section, menu::FormControl::ShapeForm, true);
    ini.writeInteger(menu::FormControl::Section, menu::FormControl::ButtonPanelColor, PanelVidTaste->colorValue());
    ini.writeInteger(menu::FormControl::Section, menu::FormControl::ButtonFontColor, PanelVidTaste->fontColorValue());
    ini.writeInteger(menu::FormControl::Section, menu::FormControl::FontColor, Panel4->colorValue());
    ini.writeInteger(menu::FormControl::Section, menu::FormControl::ListBoxColor, PanelVidListe->colorValue());
    ini.writeInteger(menu::FormControl::Section, menu::FormControl::ListBoxFontColor, PanelVidListe->fontColorValue());
    const platform::FontSpec font = PanelVidListe->fontSpec();
    ini.writeInteger(menu::FormControl::Section, menu::FormControl::ListBoxFontSize, font.size);
    // Bold alone counts; bold with any other style is saved as plain.
    ini.writeBool(menu::FormControl::Section, menu::FormControl::ListBoxFontBold, font.bold && !font.italic && !font.underline && !font.strikeOut);
    writeText(menu::FormControl::Section, menu::FormControl::ListBoxFontName, font.name);
    ini.writeBool(menu::FormControl::Section, menu::FormControl::MainPicture, CheckBox1->isChecked());
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::Color, PanelImgList->colorValue());
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::FontColor, PanelImgList->fontColorValue());
    ini.writeBool(menu::FormListView::Section, menu::FormListView::ThumpAutoSize, CheckBox2->isChecked());
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::Colums, SpinEdit2->value());
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::AutoWidth, 5);
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::ThumpSize, ComboBox1->currentIndex());
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::SpacingW, SpinVert->value());
    ini.writeInteger(menu::FormListView::Section, menu::FormListView::SpacingH, SpinHorz->value());
    ini.writeBool(menu::FormListView::Section, menu::FormListView::AutoArrange, CheckAutoArrange->isChecked());
    // A skin of the configurator's own Skin folder is stored relative to it, so the style finds it
    // wherever the configurator is copied or installed.
    QString skin = PanelSkinName->caption();
    const QString own = ConfiguratorFolder() + QStringLiteral("Skin/");
    if (skin.startsWith(own) && !skin.mid(own.size()).contains(QLatin1Char('/')))
        skin = QStringLiteral("Skin\\") + skin.mid(own.size());
    writeText(menu::Style::MainSkin::Section, menu::Style::MainSkin::Path, skin);
}

void TMainForm::WriteLastStyleKeys(platform::IniFile& ini, QStringList* unwritable) const {
    const auto writeText = textWriter(ini, unwritable);
    writeText(menu::Style::Kavimaker::Section, menu::Style::Kavimaker::VideoExt, VideoExtensions);
    ini.writeBool(menu::Style::AutoPlay::Section, menu::Style::AutoPlay::UseAudioPlay, chkAudioPlay->isChecked());
    writeText(menu::Style::AutoPlay::Section, menu::Style::AutoPlay::AudioFile, Edit5->text());
    ini.writeBool(menu::PictureOptions::Section, menu::Style::UseExtraPath, chkExtraPath->isChecked());
    writeText(menu::PictureOptions::Section, menu::PictureOptions::ExtraPath, Edit4->text());
}

bool TMainForm::ButtonSaveStyleClick(QObject* sender) {
    QString target;
    const bool lastStyle = sender == this;
    if (lastStyle) {
        target = LastStyleFile();
        QDir().mkpath(QFileInfo(target).absolutePath());
    } else {
        platform::FileRequest request;
        request.title = QStringLiteral("Style speichern");
        request.filter = QStringLiteral("KaviloStyle (*.Style *.style)");
        request.folder = StyleSaveFolder();
        request.fileName = QStringLiteral("Kavilo");
        const QString chosen = services_.dialogs->saveFile(request);
        if (chosen.isEmpty())
            return false;
        target = menu::changeExtension(chosen, QStringLiteral(".style"));
    }
    QStringList unwritable;
    try {
        platform::IniFile ini(target);
        if (lastStyle)
            WriteLastStyleKeys(ini, &unwritable);
        WriteStyleKeys(ini, &unwritable);
        ini.updateFile();
    } catch (const platform::Error& e) {
        services_.messages->error(e.message());
        return false;
    }
    if (!unwritable.isEmpty())
        services_.messages->warning(QStringLiteral("Diese Einstellungen wurden nicht in \"%1\" gespeichert, weil ihr Text "
                                                   "Zeichen enthält, die der Zeichensatz Windows-1252 nicht kennt:\r")
                                        .arg(target) +
                                    unwritable.join(QLatin1Char('\r')));
    return true;
}

void TMainForm::ButtonOpenStyleClick(QObject* sender) {
    if (sender == ButtonDefault)
        QFile::remove(platform::fs::resolve(LastStyleFile()));
    setWindowTitle(kLastStyleCaption);
    QString source;
    if (sender == ButtonOpenStyle) {
        platform::FileRequest request;
        request.title = QStringLiteral("Style öffnen");
        request.filter = QStringLiteral("KaviloStyle (*.style)");
        request.folder = StyleOpenFolder();
        request.mustExist = false;
        const QStringList chosen = services_.dialogs->openFiles(request);
        if (chosen.isEmpty())
            return;
        source = chosen.first();
        setWindowTitle(QStringLiteral("Kavilo Konfig (") + menu::fileNamePart(source) + QLatin1Char(')'));
    } else {
        source = LastStyleFile();
    }
    // A file that cannot be read gives the defaults, as a missing one does.
    platform::IniFile ini = platform::IniFile::fromBytes({});
    try {
        ini = platform::IniFile(source);
    } catch (const platform::Error&) {
    }
    ApplyStyle(ini, sender == this);
}

void TMainForm::ApplyStyle(const platform::IniFile& ini, bool lastStyleKeys) {
    if (lastStyleKeys) {
        VideoExtensions = ini.readString(menu::Style::Kavimaker::Section, menu::Style::Kavimaker::VideoExt, BuiltInVideoExtensions).trimmed();
        chkAudioPlay->setChecked(ini.readBool(menu::Style::AutoPlay::Section, menu::Style::AutoPlay::UseAudioPlay, false));
        Edit5->setText(ini.readString(menu::Style::AutoPlay::Section, menu::Style::AutoPlay::AudioFile, QString()));
        chkExtraPath->setChecked(ini.readBool(menu::PictureOptions::Section, menu::Style::UseExtraPath, false));
        Edit4->setText(ini.readString(menu::PictureOptions::Section, menu::PictureOptions::ExtraPath, QString()));
    }

    const int radio = std::clamp(ini.readInteger(menu::PictureOptions::Section, menu::PictureOptions::OriginalSize, 1), -1, 1);
    if (radio != RadioGroup1->itemIndex()) {
        RadioGroup1->setItemIndex(radio);
        RadioGroup1Click();
    }
    SpinEdit1->setValue(ini.readInteger(menu::PictureOptions::Section, menu::PictureOptions::Width, 704));
    PanelVidTaste->setColorValue(ini.readInteger(menu::FormControl::Section, menu::FormControl::ButtonPanelColor, platform::clSilver));
    PanelVidTaste->setFontColorValue(ini.readInteger(menu::FormControl::Section, menu::FormControl::ButtonFontColor, platform::clGray));
    Panel4->setColorValue(ini.readInteger(menu::FormControl::Section, menu::FormControl::FontColor, platform::clBlack));
    PanelVidListe->setColorValue(ini.readInteger(menu::FormControl::Section, menu::FormControl::ListBoxColor, 7500402));
    platform::FontSpec font = PanelVidListe->fontSpec();
    font.color = ini.readInteger(menu::FormControl::Section, menu::FormControl::ListBoxFontColor, 14869218);
    font.size = ini.readInteger(menu::FormControl::Section, menu::FormControl::ListBoxFontSize, 8);
    font.bold = ini.readBool(menu::FormControl::Section, menu::FormControl::ListBoxFontBold, true);
    font.italic = font.underline = font.strikeOut = false;
    font.name = ini.readString(menu::FormControl::Section, menu::FormControl::ListBoxFontName, QStringLiteral("MS Sans Serif"));
    PanelVidListe->setFontSpec(font);
    CheckBox1->setChecked(ini.readBool(menu::FormControl::Section, menu::FormControl::MainPicture, false));
    PanelImgList->setColorValue(ini.readInteger(menu::FormListView::Section, menu::FormListView::Color, 6573919));
    PanelImgList->setFontColorValue(ini.readInteger(menu::FormListView::Section, menu::FormListView::FontColor, 15987699));
    CheckBox2->setChecked(ini.readBool(menu::FormListView::Section, menu::FormListView::ThumpAutoSize, true));
    SpinEdit2->setValue(ini.readInteger(menu::FormListView::Section, menu::FormListView::Colums, 4));
    const int thumb = ini.readInteger(menu::FormListView::Section, menu::FormListView::ThumpSize, 2);
    // Outside the items the default item stays, so the build always has one.
    ComboBox1->setCurrentIndex(thumb >= 0 && thumb < ComboBox1->count() ? thumb : 2);
    SpinVert->setValue(ini.readInteger(menu::FormListView::Section, menu::FormListView::SpacingW, 10));
    SpinHorz->setValue(ini.readInteger(menu::FormListView::Section, menu::FormListView::SpacingH, 40));
    CheckAutoArrange->setChecked(ini.readBool(menu::FormListView::Section, menu::FormListView::AutoArrange, true));
    QString skin = ini.readString(menu::Style::MainSkin::Section, menu::Style::MainSkin::Path, kDefaultSkin);
    // Relative to the configurator's folder, or a skin of the Skin folder whose old place is gone.
    if (skin != kDefaultSkin && !skin.startsWith(QLatin1Char('/')))
        skin = ConfiguratorFolder() + menu::toNative(skin);
    else if (skin != kDefaultSkin && !platform::fs::fileExists(skin) &&
             platform::fs::fileExists(ConfiguratorFolder() + QStringLiteral("Skin/") + menu::fileNamePart(skin)))
        skin = ConfiguratorFolder() + QStringLiteral("Skin/") + menu::fileNamePart(skin);

    const QString caption = windowTitle();
    const QString skinName = skin == kDefaultSkin ? kDefaultSkin : menu::baseNamePart(skin);
    setWindowTitle(caption.left(caption.lastIndexOf(QLatin1Char(')')) + 1) + QStringLiteral(" (") + skinName +
                   QLatin1Char(')'));
    for (int i = 0; i < ListBoxSkin->count(); ++i) {
        if (ListBoxSkin->text(i).compare(skin, Qt::CaseInsensitive) == 0) {
            ListBoxSkin->setItemIndex(i);
            break;
        }
    }
    ListBoxSkinClick();
}

QStringList TMainForm::ApplyMenuAppearance(const platform::IniFile& disc) {
    using namespace menu;
    QStringList ignored, refused;
    const auto snapshot = [&] {
        platform::IniFile s = platform::IniFile::fromBytes({});
        WriteLastStyleKeys(s, &ignored);
        WriteStyleKeys(s, &ignored);
        return s;
    };
    const platform::IniFile before = snapshot();
    const QString caption = windowTitle();

    // A key an older build did not write keeps what the window shows.
    const auto has = [&](const QString& section, const QString& k) { return disc.valueExists(section, k); };
    const auto integer = [&](const QString& section, const QString& k, QSpinBox* box) {
        if (has(section, k))
            box->setValue(disc.readInteger(section, k, box->value()));
    };
    const auto flag = [&](const QString& section, const QString& k, QCheckBox* box) {
        if (has(section, k))
            box->setChecked(disc.readBool(section, k, box->isChecked()));
    };
    if (has(Media::Section, Media::AutoPlayFile)) {
        const QString file = disc.readString(Media::Section, Media::AutoPlayFile, QString());
        if (PathLeavesRoot(RootFolder, file)) {
            refused.append(QStringLiteral("AutoPlayFile=") + file);
        } else {
            chkAudioPlay->setChecked(!file.isEmpty());
            if (!file.isEmpty()) {
                Edit5->setText(platform::fs::resolve(audioFile(RootFolder, file)));
                integer(Media::Section, Media::TimeOut, speAudioTime);
            }
        }
    }
    if (has(PictureOptions::Section, PictureOptions::ExtraPath)) {
        const QString extra = disc.readString(PictureOptions::Section, PictureOptions::ExtraPath, QString());
        if (PathLeavesRoot(RootFolder, extra)) {
            refused.append(QStringLiteral("ExtraPath=") + extra);
        } else {
            chkExtraPath->setChecked(!extra.isEmpty());
            if (!extra.isEmpty())
                Edit4->setText(extra);
        }
    }
    if (has(PictureOptions::Section, PictureOptions::OriginalSize)) {
        const int radio = disc.readBool(PictureOptions::Section, PictureOptions::OriginalSize, false) ? 0 : 1;
        if (radio != RadioGroup1->itemIndex()) {
            RadioGroup1->setItemIndex(radio);
            RadioGroup1Click();
        }
    }
    integer(PictureOptions::Section, PictureOptions::Width, SpinEdit1);
    const auto color = [&](const QString& section, const QString& k, platform::BevelPanel* panel, bool font) {
        if (!has(section, k))
            return;
        if (font)
            panel->setFontColorValue(disc.readInteger(section, k, panel->fontColorValue()));
        else
            panel->setColorValue(disc.readInteger(section, k, panel->colorValue()));
    };
    color(FormControl::Section, FormControl::ButtonPanelColor, PanelVidTaste, false);
    color(FormControl::Section, FormControl::ButtonFontColor, PanelVidTaste, true);
    color(FormControl::Section, FormControl::FontColor, Panel4, false);
    color(FormControl::Section, FormControl::ListBoxColor, PanelVidListe, false);
    platform::FontSpec font = PanelVidListe->fontSpec();
    font.color = disc.readInteger(FormControl::Section, FormControl::ListBoxFontColor, font.color);
    font.size = disc.readInteger(FormControl::Section, FormControl::ListBoxFontSize, font.size);
    if (has(FormControl::Section, FormControl::ListBoxFontBold)) {
        font.bold = disc.readBool(FormControl::Section, FormControl::ListBoxFontBold, font.bold);
        font.italic = font.underline = font.strikeOut = false;
    }
    font.name = disc.readString(FormControl::Section, FormControl::ListBoxFontName, font.name);
    PanelVidListe->setFontSpec(font);
    flag(FormControl::Section, FormControl::MainPicture, CheckBox1);
    color(FormListView::Section, FormListView::Color, PanelImgList, false);
    color(FormListView::Section, FormListView::FontColor, PanelImgList, true);
    flag(FormListView::Section, FormListView::ThumpAutoSize, CheckBox2);
    integer(FormListView::Section, FormListView::Colums, SpinEdit2);
    if (has(FormListView::Section, FormListView::ThumpSize)) {
        // The menu holds the width as text; a width of the list selects its item, another is typed.
        const QString size = disc.readString(FormListView::Section, FormListView::ThumpSize, QString());
        const int item = ComboBox1->findText(size);
        if (item >= 0)
            ComboBox1->setCurrentIndex(item);
        else
            ComboBox1->setCurrentText(size);
    }
    integer(FormListView::Section, FormListView::SpacingW, SpinVert);
    integer(FormListView::Section, FormListView::SpacingH, SpinHorz);
    flag(FormListView::Section, FormListView::AutoArrange, CheckAutoArrange);

    // The skin is the picture the build put into the root, or the default without one.
    QString skin;
    for (const platform::fs::Entry& e : platform::fs::list(RootFolder, QStringLiteral("aSkin.*"))) {
        if (!e.isFolder && IsSkinPictureName(e.name)) {
            skin = RootFolder + e.name;
            break;
        }
    }
    int skinItem = 0;
    if (!skin.isEmpty()) {
        skinItem = -1;
        for (int i = 1; i < ListBoxSkin->count() && skinItem < 0; ++i) {
            if (ListBoxSkin->text(i) == skin)
                skinItem = i;
        }
        if (skinItem < 0) {
            ListBoxSkin->addItem(skin);
            skinItem = ListBoxSkin->count() - 1;
        }
    }
    ListBoxSkin->setItemIndex(skinItem);
    ListBoxSkinClick();

    if (snapshot().toBytes() == before.toBytes())
        return refused;
    if (services_.messages->question(QStringLiteral("Das Menü in diesem Root-Verzeichnis hat ein anderes Aussehen als "
                                                    "der aktuelle Style.\rAussehen des Menüs übernehmen?\r\r"
                                                    "Ja: Farben, Schriften, Anzeige, Audio und Skin wie im Menü\r"
                                                    "Nein: der aktuelle Style bleibt"),
                                     false) == platform::Messages::Answer::Yes) {
        const QString skinName = skin.isEmpty() ? kDefaultSkin : menu::baseNamePart(skin);
        setWindowTitle(QStringLiteral("Kavilo Konfig (") + menu::MenuFileName + QStringLiteral(" im Root) (") +
                       skinName + QLatin1Char(')'));
        return refused;
    }
    ApplyStyle(before, true);
    setWindowTitle(caption);
    return refused;
}

} // namespace kavimaker
