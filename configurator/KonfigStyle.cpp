// Style files and the last-style file: the appearance settings saved from and restored into the
// controls of the window.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/AppearanceKeys.h"
#include "configurator/KonfigUtils.h"

#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"

#include "platform/Colors.h"


#include <algorithm>

namespace kavimaker {

namespace {

const QString kLastStyleName = QStringLiteral("LastStyle.ini");
const QString kDefaultSkin = QString::fromLatin1(menu::Style::Default::SkinPath);
const QString kLastStyleCaption = QStringLiteral("KaviloKonfig (LastStyle)");

// A configurator installed into the system's folders never writes beside itself, not even as root:
// those files belong to the package manager.
bool folderWritable(const QString& folder) {
    return !folder.isEmpty() && !folder.startsWith(QLatin1String("/usr/")) && platform::fs::folderWritable(folder);
}

// Writes a text key; a text Windows-1252 cannot hold makes the file UTF-8.
auto textWriter(platform::IniFile& ini) {
    ini.allowUtf8();
    return [&ini](const QString& section, const QString& k, const QString& value) { ini.writeString(section, k, value); };
}

} // namespace

QString TMainForm::LastStyleFile() {
    const QString folder = ConfiguratorFolder();
    if (folderWritable(folder))
        return folder + kLastStyleName;
    // An installed configurator cannot write beside itself: the user's configuration folder.
    return platform::fs::userConfigFolder() + QStringLiteral("/Kavimaker/") + kLastStyleName;
}

QString TMainForm::StyleFolder() {
    return ConfiguratorFolder() + QStringLiteral("Style");
}

QString TMainForm::UserStyleFolder() {
    return platform::fs::userConfigFolder() + QStringLiteral("/Kavimaker/Style");
}

QString TMainForm::StyleSaveFolder() {
    // An installed configurator's Style folder is read-only: the user's own one then.
    if (folderWritable(StyleFolder()))
        return StyleFolder();
    platform::fs::makeFolders(UserStyleFolder());
    return UserStyleFolder();
}

QString TMainForm::StyleOpenFolder() {
    // The user's own styles once there are any; the sample styles otherwise.
    if (!folderWritable(StyleFolder()) && !platform::fs::list(UserStyleFolder(), QStringLiteral("*.style")).isEmpty())
        return UserStyleFolder();
    return StyleFolder();
}

QString TMainForm::StyleSkinPath() const {
    // A skin of the configurator's own Skin folder is stored relative to it, so the style finds it
    // wherever the configurator is copied or installed.
    QString skin = PanelSkinName->caption();
    const QString own = ConfiguratorFolder() + QStringLiteral("Skin/");
    if (skin.startsWith(own) && !skin.mid(own.size()).contains(QLatin1Char('/')))
        skin = QStringLiteral("Skin\\") + skin.mid(own.size());
    return skin;
}

void TMainForm::WriteStyleKeys(platform::IniFile& ini) const {
    appearance::write(*this, ini, appearance::File::Style, textWriter(ini));
}

void TMainForm::WriteLastStyleKeys(platform::IniFile& ini) const {
    appearance::write(*this, ini, appearance::File::LastStyle, textWriter(ini));
}

bool TMainForm::ButtonSaveStyleClick(QObject* sender) {
    QString target;
    const bool lastStyle = sender == this;
    if (lastStyle) {
        target = LastStyleFile();
        platform::fs::makeFolders(menu::folderPart(target));
    } else {
        platform::FileRequest request;
        request.title = Kavimaker::tr("Style speichern");
        request.filter = QStringLiteral("KaviloStyle (*.Style *.style)");
        request.folder = StyleSaveFolder();
        request.fileName = QStringLiteral("Kavilo");
        const QString chosen = services_.dialogs->saveFile(request);
        if (chosen.isEmpty())
            return false;
        target = menu::changeExtension(chosen, QStringLiteral(".style"));
    }
    try {
        platform::IniFile ini(target);
        if (lastStyle)
            WriteLastStyleKeys(ini);
        WriteStyleKeys(ini);
        ini.updateFile();
    } catch (const platform::Error& e) {
        services_.messages->error(e.message());
        return false;
    }
    return true;
}

void TMainForm::ButtonOpenStyleClick(QObject* sender) {
    if (sender != this && !ConfirmUnwrittenChanges())
        return;
    if (sender == ButtonDefault)
        platform::fs::removeFile(platform::fs::resolve(LastStyleFile()));
    setWindowTitle(kLastStyleCaption);
    QString source;
    if (sender == ButtonOpenStyle) {
        platform::FileRequest request;
        request.title = Kavimaker::tr("Style öffnen");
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
    appearance::readStyle(*this, ini, lastStyleKeys ? appearance::File::LastStyle : appearance::File::Style);
}

void TMainForm::ApplyStyleSkin(QString skin) {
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
    QStringList refused;
    const auto snapshot = [&] {
        platform::IniFile s = platform::IniFile::fromBytes({});
        WriteLastStyleKeys(s);
        WriteStyleKeys(s);
        return s;
    };
    const platform::IniFile before = snapshot();
    const QString caption = windowTitle();

    // A key an older build did not write keeps what the window shows.
    refused = appearance::readMenu(*this, disc);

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
    if (services_.messages->question(Kavimaker::tr("Das Menü in diesem Root-Verzeichnis hat ein anderes Aussehen als "
                                                    "der aktuelle Style.\rAussehen des Menüs übernehmen?\r\r"
                                                    "Ja: Farben, Schriften, Anzeige, Audio und Skin wie im Menü\r"
                                                    "Nein: der aktuelle Style bleibt"),
                                     false) == platform::Messages::Answer::Yes) {
        const QString skinName = skin.isEmpty() ? kDefaultSkin : menu::baseNamePart(skin);
        setWindowTitle(QStringLiteral("Kavilo Konfig (") + menu::MenuFileName + Kavimaker::tr(" im Root) (") +
                       skinName + QLatin1Char(')'));
        return refused;
    }
    ApplyStyle(before, true);
    setWindowTitle(caption);
    return refused;
}

} // namespace kavimaker
