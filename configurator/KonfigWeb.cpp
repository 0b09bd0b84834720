#include "configurator/KonfigUtils.h"
#include "platform/Translate.h"

#include "common/DiscPath.h"
#include "common/MenuFile.h"
#include "common/MenuRules.h"
#include "core/InfoText.h"
#include "core/Player.h"
#include "core/WebPage.h"
#include "platform/Colors.h"
#include "platform/CoreText.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/RootDir.h"

#include <QDir>
#include <QUrl>

namespace kavimaker {

namespace {

// A file of the root as the page links it: its path below the root in the case on disk; empty for
// one that is missing or lies outside, also through a link.
QString pageRelative(const platform::RootDir& root, const QString& path) {
    if (path.isEmpty())
        return {};
    const QString real = platform::fs::resolve(path);
    // The cached listing answers most: only a file that is there is opened beneath the root.
    if (!platform::fs::fileExists(real))
        return {};
    const QString relative = root.relativeOf(real);
    if (relative.isEmpty() || root.kindFollowed(relative) != platform::RootDir::Kind::File)
        return {};
    return relative;
}

// The text the page shows inline. One that a link brings from outside the root never goes onto the
// page: that stops the page with the link's name.
std::string infoTextOf(const platform::RootDir& root, const QString& path) {
    const QString real = platform::fs::resolve(path);
    if (!platform::fs::fileExists(real))
        return {};
    const QString relative = root.relativeOf(real);
    if (relative.isEmpty())
        return {};
    if (root.leadsOut(relative))
        throw platform::FileError(
            Kavimaker::tr("Die Webseite nimmt den Text \"%1\" nicht auf: er ist ein Verweis, der aus dem "
                           "Root-Verzeichnis hinausführt. Die Datei selbst hineinlegen oder den Verweis entfernen.")
                .arg(root.path() + relative));
    QByteArray bytes;
    if (!root.readFile(relative, platform::fs::kTextFileLimit, &bytes, nullptr))
        return {};
    return core::menu::decodeInfoText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

bool pageIsOurs(const QString& path, QByteArray* bytes) {
    return !platform::fs::isSymbolicLink(path) && platform::fs::fileExists(path) &&
           platform::fs::readFile(path, 256 << 20, bytes) && bytes->left(512).contains(core::web::Generator);
}

} // namespace

std::string WebPageOf(const QString& root) {
    QByteArray menuBytes;
    const platform::RootDir rootDir(root);
    const QString menuPath = root + DeliveredName(rootDir, menu::MenuFileName);
    QString why;
    if (!ReadMenuFile(rootDir, &menuBytes, &why))
        throw platform::FileError(Kavimaker::tr("Das Menü kann nicht gelesen werden: %1").arg(why));
    const platform::IniFile ini = platform::IniFile::fromBytes(menuBytes, menuPath);
    core::web::Page page;
    page.look = core::player::readAppearance(ini.rules());
    page.title = platform::u8(QDir(root).dirName());
    const QString extra = platform::qs(page.look.pictures.extraPath);
    const menu::Entries videos = menu::readVideos(ini);
    menu::Entries all = videos;
    // The link entries the players add, after the menu's own.
    if (!page.look.panel.mainPicture && page.look.panel.loadExtraPicture && !PathLeavesRoot(root, extra)) {
        const menu::Entries links = menu::linkEntries(root, extra, videos, menu::listJpgFiles);
        all.names += links.names;
        all.paths += links.paths;
    }
    page.info = infoTextOf(rootDir, menu::generalInfoFile(root, extra));
    page.skin = platform::u8(pageRelative(rootDir, menu::skinPicture(root)));
    QString firstPicture;
    for (qsizetype i = 0; i < all.paths.size(); ++i) {
        core::web::Entry e;
        e.name = platform::u8(all.names[i]);
        const QString target = menu::resolveEntryPath(root, all.paths[i]);
        // What Play opens: a picture with brackets in its name opens the entry it belongs to.
        QString opens = target;
        const qsizetype linked = menu::linkedEntryIndex(root, extra, all.paths, target);
        if (linked >= 0)
            opens = menu::resolveEntryPath(root, all.paths[linked]);
        e.target = platform::u8(pageRelative(rootDir, opens));
        e.missingName = platform::u8(menu::fileNamePart(target));
        e.media = core::web::mediaOf(e.target);
        QString picture = pageRelative(rootDir, menu::entryPicture(root, extra, target));
        if (i == 0)
            firstPicture = picture;
        if (page.look.panel.mainPicture)
            picture = firstPicture;
        e.picture = platform::u8(picture);
        const QString info = menu::entryInfoFile(root, extra, target);
        e.info = infoTextOf(rootDir, info);
        page.entries.push_back(std::move(e));
    }
    return core::web::render(page, [](int color) { return platform::u8(platform::toQColor(color).name()); });
}

bool WriteWebPage(const QString& root) {
    const platform::RootDir rootDir(root);
    const QString name = QLatin1String(core::web::PageFileName);
    QByteArray old;
    if (rootDir.kindOf(name) != platform::RootDir::Kind::Missing && !pageIsOurs(root + name, &old))
        return false;
    const std::string html = WebPageOf(root);
    const QByteArray bytes(html.data(), qsizetype(html.size()));
    if (bytes == old)
        return true;
    QString why;
    if (!rootDir.writeFile(name, bytes, &why))
        throw platform::FileError(Kavimaker::tr("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(root + name, why));
    return true;
}

void RemoveWebPage(const QString& root) {
    const platform::RootDir rootDir(root);
    const QString name = QLatin1String(core::web::PageFileName);
    QByteArray old;
    if (pageIsOurs(root + name, &old))
        rootDir.remove(name);
}

QStringList DeadWebLinks(const QString& root) {
    QByteArray html;
    if (!pageIsOurs(root + QLatin1String(core::web::PageFileName), &html))
        return {};
    QStringList dead;
    for (const std::string& link : core::web::linksOf(std::string_view(html.constData(), size_t(html.size())))) {
        const std::string relative = core::web::pathOfHref(link);
        // Exactly as named: a browser on a disc whose names keep their case finds nothing else.
        const QString path = root + platform::qs(relative);
        if (relative.empty() || !platform::fs::fileExists(path) || platform::fs::resolve(path) != path)
            dead.append(QUrl::fromPercentEncoding(QByteArray::fromStdString(link)));
    }
    dead.removeDuplicates();
    return dead;
}

} // namespace kavimaker
