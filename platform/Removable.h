#pragma once
#include <QList>
#include <QString>

// Removable drives of the desktop (USB sticks, card readers) through UDisks2 on the system bus.
namespace platform::removable {

struct Volume {
    QString object;       // UDisks2's object of the file system
    QString device;       // "/dev/sdb1"
    QString label;        // the volume's name, may be empty
    QString drive;        // vendor and model of the stick
    QString mountPoint;   // empty while not mounted
    QString fileSystem;   // "vfat", "exfat", "ext4"; empty when not known
    qint64 size = 0;
    QString describe() const;   // "INTENSO (/dev/sdb1), 7,5 GB, Intenso Rainbow Line"
};

// The file systems on removable drives; empty with `error` set when UDisks2 cannot be asked.
QList<Volume> volumes(QString* error);
// Mounts the volume as the desktop does (for the user, under /media); its mount point, or empty with `error`.
QString mount(const Volume& volume, QString* error);
// Unmounts it and powers the stick off, so it can be pulled; false with `error` when it is still in use.
bool eject(const Volume& volume, QString* error);

} // namespace platform::removable
