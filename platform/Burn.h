#pragma once
#include <QList>
#include <QString>

#include <functional>

// Writing an image to a disc through libburn, and reading it back. A drive is named by its device
// ("/dev/sr0") or, as a pseudo-drive, by "stdio:" and a file, which behaves like a rewritable DVD.
namespace platform::burn {

enum class MediumState {
    None,        // no medium in the drive
    Blank,       // nothing written; for media written in place (DVD+RW, DVD-RAM, BD-RE, a file) see holdsData
    Appendable,  // written, not closed
    Closed,      // written and closed
    Unsuitable,  // a medium this drive cannot write
};

struct Drive {
    QString address;
    QString vendor, product;
    QString medium;        // "DVD+RW", "CD-R", "stdio file"; empty without a medium
    MediumState state = MediumState::None;
    bool erasable = false;   // blanking makes it writable again
    bool overwritable = false;  // written in place, without blanking
    bool holdsData = false;  // a write destroys what is on it
    bool canSimulate = false;
    qint64 freeBytes = 0;
    QList<int> writeSpeeds;  // kB/s, fastest first

    QString stateText() const;   // German, for the author
    QString describe() const;    // "Vendor Product: medium, state, free"
    QString dataWarning() const; // that what it holds is lost by writing
};

// The drives of this machine; takes a few seconds. Pseudo-drives are not found, only named.
QList<Drive> scanDrives(QString* error);
// One drive by its address, with the medium in it; false with `error` when it cannot be used.
bool inspectDrive(const QString& address, Drive* out, QString* error);

struct Request {
    QString address;
    QString image;           // the ISO image to write
    bool simulate = false;   // the drive goes through the motions and writes nothing
    bool erase = false;      // the author agreed to lose what the medium holds
    int speed = 0;           // kB/s, 0: the fastest
    bool verify = true;      // read it back and compare
    bool eject = true;
};

struct Progress {
    enum Phase { Blanking, Writing, Verifying, Imaging } phase = Writing;   // Imaging: before the drive, by the caller
    qint64 done = 0, total = 0;
    double bytesPerSecond = 0;
    int secondsLeft = -1;    // -1: not known yet
};

struct Result {
    enum Outcome {
        Written,        // and verified, where asked
        Simulated,
        Refused,        // nothing written: see `error`
        HoldsData,      // nothing written: the medium holds data and `erase` was not given
        Cancelled,
        Failed,         // the write failed: see `error`
        VerifyFailed,   // written, but it does not read back as the image: see `firstBadBlock`
    } outcome = Failed;
    QString error;           // German
    qint64 firstBadBlock = -1;  // 2048-byte blocks from the start
    QString checksum;        // SHA-256 of the image, hex, when verified
    QString text() const;    // the result in a sentence for the author
};

// Checks the medium against the image, then writes, verifies and ejects. `progress` is called from
// the calling thread a few times a second; returning false cancels where the drive allows it.
Result burnImage(const Request& request, const std::function<bool(const Progress&)>& progress);

} // namespace platform::burn
