/*
 * Lists file systems on removable drives, mounts them and ejects them by calling UDisks2 over the
 * system bus. volumes() fetches the objects in one call and joins a block device's properties with
 * those of the drive it names; the resulting Volume is a snapshot whose object path mount() and
 * eject() use as the target of their calls. Neither of them updates the Volume, so its mount point
 * stays as it was when listed. The bus calls block the calling thread. On failure the reason is
 * written straight through `error`, which must not be null.
 */
#include "platform/Removable.h"
#include "platform/Translate.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform::removable {

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
// The interface names serve twice: as keys in an object's interface map and as the interface named
// in calls.
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");

// A byte string with its closing NUL, as UDisks2 gives paths.
QString bytesText(const QVariant& value) {
    QByteArray bytes = value.toByteArray();
    // A value still in its marshalled form has to be read through QDBusArgument; the result
    // replaces whatever toByteArray() gave.
    if (value.canConvert<QDBusArgument>())
        qdbus_cast<QByteArray>(value.value<QDBusArgument>()).swap(bytes);
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QString::fromLocal8Bit(bytes);
}

// UDisks2 gives a list of NUL-terminated byte strings. A missing property is no QDBusArgument and
// yields an empty list, the same as a file system that is not mounted.
QStringList mountPoints(const QVariant& value) {
    QStringList out;
    QList<QByteArray> points;
    if (value.canConvert<QDBusArgument>())
        points = qdbus_cast<QList<QByteArray>>(value.value<QDBusArgument>());
    for (QByteArray p : points) {
        while (p.endsWith('\0'))
            p.chop(1);
        out.append(QString::fromLocal8Bit(p));
    }
    return out;
}

// Counts in units of 1024³ bytes with one decimal: 8053063680 / 1073741824 = 7.5, shown as "7,5".
// QString::number writes a point in any locale, hence the replacement.
QString sizeText(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0 * 1024.0), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Falls back to the D-Bus error name where the reply carries no message text.
QString replyError(const QDBusMessage& reply) {
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

} // namespace

QString Volume::describe() const {
    // Without a label the device stands alone, so an unnamed volume with no drive text reads
    // "/dev/sdb1, 7,5 GB".
    QString line = label.isEmpty() ? device : label + QStringLiteral(" (") + device + QLatin1Char(')');
    line += QStringLiteral(", ") + sizeText(size) + QStringLiteral(" GB");
    if (!drive.isEmpty())
        line += QStringLiteral(", ") + drive;
    return line;
}

QList<Volume> volumes(QString* error) {
    // QtDBus can only demarshal the nested maps of the reply once both types are registered, so
    // this has to precede the call.
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    QList<Volume> out;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        *error = Kavimaker::tr("Der Systembus ist nicht erreichbar, die Liste der USB-Sticks fehlt.");
        return out;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/UDisks2"),
                                                       QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                       QStringLiteral("GetManagedObjects"));
    const QDBusReply<Objects> reply = bus.call(call, QDBus::Block, 5000);
    if (!reply.isValid()) {
        *error = Kavimaker::tr("UDisks2 antwortet nicht (%1), die Liste der USB-Sticks fehlt.").arg(reply.error().message());
        return out;
    }
    const Objects objects = reply.value();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const Interfaces& interfaces = it.value();
        // Both are needed: Block holds the device and size, Filesystem the mount points and the
        // Mount and Unmount methods. A disk that only carries a partition table drops out here.
        if (!interfaces.contains(kFilesystem) || !interfaces.contains(kBlock))
            continue;
        const QVariantMap block = interfaces.value(kBlock);
        if (block.value(QStringLiteral("HintSystem")).toBool() || block.value(QStringLiteral("HintIgnore")).toBool())
            continue;
        // The block's Drive property is the path of another object in the same reply, so no second
        // call is needed. If that object is absent, value() gives an empty map, the three tests
        // below are false and the volume is skipped.
        const QString drivePath = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
        const QVariantMap drive = objects.value(QDBusObjectPath(drivePath)).value(kDrive);
        // A USB hard disk may report neither flag as true; the connection bus still lets it in.
        const bool removable = drive.value(QStringLiteral("Removable")).toBool() ||
                               drive.value(QStringLiteral("MediaRemovable")).toBool() ||
                               drive.value(QStringLiteral("ConnectionBus")).toString() == QLatin1String("usb");
        if (!removable)
            continue;
        Volume v;
        v.object = it.key().path();
        v.device = bytesText(block.value(QStringLiteral("PreferredDevice")));
        if (v.device.isEmpty())
            v.device = bytesText(block.value(QStringLiteral("Device")));
        v.label = block.value(QStringLiteral("IdLabel")).toString();
        v.fileSystem = block.value(QStringLiteral("IdType")).toString();
        v.size = block.value(QStringLiteral("Size")).toLongLong();
        // trimmed() removes the joining blank when vendor or model is missing; with both missing
        // the text is empty, which describe() tests for.
        v.drive = (drive.value(QStringLiteral("Vendor")).toString() + QLatin1Char(' ') +
                   drive.value(QStringLiteral("Model")).toString()).trimmed();
        // Only the first mount point is kept; value(0) gives an empty string when there is none,
        // and mount() takes that as not mounted.
        v.mountPoint = mountPoints(interfaces.value(kFilesystem).value(QStringLiteral("MountPoints"))).value(0);
        out.append(v);
    }
    return out;
}

QString mount(const Volume& volume, QString* error) {
    // Decided from the snapshot, without asking UDisks2 again.
    if (!volume.mountPoint.isEmpty())
        return volume.mountPoint;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, volume.object, kFilesystem, QStringLiteral("Mount"));
    call << QVariantMap();
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 30000);
    // The mount path is the reply's first argument, so a reply without arguments counts as a
    // failure too.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        *error = Kavimaker::tr("Der USB-Stick %1 lässt sich nicht einbinden: %2").arg(volume.device, replyError(reply));
        return {};
    }
    return reply.arguments().first().toString();
}

bool eject(const Volume& volume, QString* error) {
    QDBusMessage unmount = QDBusMessage::createMethodCall(kService, volume.object, kFilesystem, QStringLiteral("Unmount"));
    unmount << QVariantMap();
    // Unmounting writes cached data to the stick, which can take long on a slow one, hence a
    // longer timeout than for mounting.
    QDBusMessage reply = QDBusConnection::systemBus().call(unmount, QDBus::Block, 60000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        *error = Kavimaker::tr("Der USB-Stick %1 lässt sich nicht aushängen: %2").arg(volume.device, replyError(reply));
        return false;
    }
    // Powering off is a courtesy: a stick that is unmounted may be pulled anyway.
    QDBusInterface block(kService, volume.object, QStringLiteral("org.freedesktop.DBus.Properties"),
                         QDBusConnection::systemBus());
    // Volume keeps the drive's name but not its object path, so the path is asked for here. If
    // that fails, powering off is skipped and the result is still true.
    const QDBusReply<QDBusVariant> drive = block.call(QStringLiteral("Get"), kBlock, QStringLiteral("Drive"));
    if (drive.isValid()) {
        const QString path = drive.value().variant().value<QDBusObjectPath>().path();
        QDBusMessage off = QDBusMessage::createMethodCall(kService, path, kDrive, QStringLiteral("PowerOff"));
        off << QVariantMap();
        // The reply is dropped: the unmount above has already decided the result.
        QDBusConnection::systemBus().call(off, QDBus::Block, 30000);
    }
    return true;
}

} // namespace platform::removable
