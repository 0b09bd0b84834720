#pragma once
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

// An ISO 9660 image of a folder, as a disc burner takes it: level 3 (files of any size), Joliet names
// for Windows (UTF-16, umlauts kept) and Rock Ridge for Linux (names as they are, modes). Every file
// is read-only (0444) and every folder 0555, except the programs named in `programs` (paths relative
// to the folder, "/" between parts), which keep an exec bit (0555).
struct IsoRequest {
    QString folder;         // absolute
    QString volumeId;       // the disc's name; cut to what the file systems take
    QStringList programs;
    // Folders ("Linux/") whose files only Linux reads: stored zisofs-compressed where that saves blocks,
    // which Linux's ISO 9660 driver expands as it reads, and left out of the Joliet tree, so Windows and
    // a copy made there never meet the compressed bytes.
    QStringList linuxOnly;
};

// What an image of a folder holds under which name, read back from the image's own directory records
// (made without file data). Paths are relative to the folder with "/" between parts.
struct IsoNames {
    struct Item {
        QString path;
        QString reason;   // German, for the author
    };
    // Never in an image: links out of the folder, links to folders, dangling links, special files, files
    // this process cannot read. An image of a folder that holds one is refused. Temporaries of ours
    // (".kavi-save-*", ".kavi-copy-*") are left out without a word.
    QList<Item> refused;
    // Names that the Joliet tree (Windows, case ignored) or the Rock Ridge tree (Linux) do not hold as
    // they are: renamed, cut or missing there; and a Linux-only folder that Joliet holds after all.
    QList<Item> changed;
};
bool isoNames(const IsoRequest& request, IsoNames* out, QString* error);

// The exact size in bytes of the image, before any of it is written; -1 with `error` set on failure.
qint64 isoImageSize(const IsoRequest& request, QString* error);

// Writes the image to `target` through a temporary file beside it, renamed only when complete. `progress`
// gets the bytes written and the total; returning false cancels, which leaves nothing behind. A file
// that cannot be read whole, or that changed since the tree was taken, stops the image with its name.
// False with `error` set when the image was not written (cancelled: `error` empty). `warnings` gets
// what the image library had to say at warning level and above.
bool writeIsoImage(const IsoRequest& request, const QString& target,
                   const std::function<bool(qint64 done, qint64 total)>& progress, QString* error,
                   QStringList* warnings = nullptr);

// The volume id of a folder name: ISO 9660's d-characters (A-Z, 0-9, _), at most 32.
QString isoVolumeId(const QString& folderName);

} // namespace platform
