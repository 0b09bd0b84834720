/*
 * Finds optical drives and "stdio:" pseudo-drives through libburn, describes the medium in them,
 * and writes, simulates and verifies disc images. The public calls that touch a drive hold one
 * process-wide lock from start to end, because the library and its message queue are shared. They
 * take the target through a Grab, which gives the drive back when it goes, and turn it into a
 * Drive description. Burning refuses what that description rules out, blanks where needed, writes,
 * and takes the medium in afresh before comparing. The queue is drained between steps, so that a
 * message found later belongs to the step just done.
 */
#include "platform/Burn.h"
#include "platform/Translate.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <libburn/libburn.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::burn {

using namespace ::burn;   // libburn's header puts its C API there for C++

namespace {

// Bytes in one block: image sizes are rounded up to it, and libburn's sector numbers times this
// give bytes.
constexpr qint64 kBlock = 2048;

// Not recursive: scanDrives, inspectDrive and burnImage lock it themselves, so code running under
// it, progress callbacks included, must not call one of them on the same thread.
std::mutex& libraryLock() {
    static std::mutex m;
    return m;
}

// libburn once per process; its messages are queued for us and never printed.
bool library(QString* error) {
    // The static runs the start once and keeps its outcome: after a failure later calls report the
    // same error without another try.
    static const bool ok = [] {
        if (!burn_initialize())
            return false;
        // The first severity is the threshold for queuing, the second for printing. Lesser
        // messages such as warnings are not queued, which burnImage relies on when it takes a
        // queued message for a failure.
        burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"),
                                 const_cast<char*>("kavimaker: "));
        return true;
    }();
    if (!ok && error)
        *error = Kavimaker::tr("Die Brennbibliothek libburn ließ sich nicht starten.");
    return ok;
}

// What libburn said last at SORRY and above; the queue is empty afterwards.
QString lastMessage() {
    // Each message overwrites the one before, so of two queued only the second is returned, and an
    // empty string means there was none. Callers that ignore the result use the call just to empty
    // the queue.
    QString last;
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0, osError = 0;
    while (burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osError, severity) > 0)
        last = QString::fromLocal8Bit(text).trimmed();
    return last;
}

// The pause of the polling loops: it holds progress reports to about twenty a second and delays
// the notice of an idle drive by about as much.
void sleepBriefly() {
    QThread::msleep(50);
}

// What a pseudo-drive's file must be: a regular file, a block device (a stick), or a new file in a
// folder that exists. A pipe would wait for a reader for ever, a character device (/dev/null) cannot
// give back what was written.
QString pseudoDriveProblem(const QString& path) {
    struct stat st;
    const QByteArray bytes = path.toLocal8Bit();
    if (::stat(bytes.constData(), &st) != 0) {
        // For "/disc.iso" the last slash is at 0, and the lower bound of 1 keeps "/" as the
        // folder; "/home/ich/disc.iso" gives "/home/ich".
        const QByteArray folder = bytes.left(std::max<qsizetype>(1, bytes.lastIndexOf('/')));
        if (!bytes.startsWith('/'))
            return Kavimaker::tr("Nach \"stdio:\" braucht es einen vollständigen Pfad, etwa stdio:/home/ich/disc.iso.");
        if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Kavimaker::tr("Der Ordner \"%1\" für \"%2\" existiert nicht.").arg(QString::fromLocal8Bit(folder), path);
        return {};
    }
    if (S_ISDIR(st.st_mode))
        return Kavimaker::tr("\"%1\" ist ein Ordner. Nach \"stdio:\" eine Datei oder ein Gerät angeben, etwa "
                              "stdio:%1/disc.iso.").arg(path);
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        return Kavimaker::tr("\"%1\" ist eine Pipe oder ein Socket: dorthin lässt sich nicht brennen, und nichts ließe "
                              "sich zurücklesen.").arg(path);
    if (S_ISCHR(st.st_mode))
        return Kavimaker::tr("\"%1\" ist ein Zeichengerät: was dorthin geschrieben wird, lässt sich nicht zurücklesen "
                              "und prüfen.").arg(path);
    // What gets here exists and is none of the kinds above, such as a regular file or a block
    // device; the empty text means no objection.
    return {};
}

// Why a target cannot be grabbed, in the author's words, from what the name is on this machine.
QString whyNotADrive(const QString& address) {
    // Asked only after a grab has failed. The tests run from the definite to the vague: missing
    // name, wrong kind of target, no rights, and last the general answer that the drive is busy or
    // no burner.
    const bool pseudo = address.startsWith(QLatin1String("stdio:"));
    const QString path = pseudo ? address.mid(6) : address;
    struct stat st;
    if (::stat(path.toLocal8Bit().constData(), &st) != 0) {
        return pseudo ? Kavimaker::tr("Die Datei \"%1\" lässt sich nicht anlegen: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))
                      : Kavimaker::tr("Das Laufwerk \"%1\" gibt es nicht. Für eine Datei oder einen USB-Stick "
                                       "\"stdio:\" davor schreiben, etwa stdio:%1.").arg(path);
    }
    if (!pseudo && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode)))
        return Kavimaker::tr("\"%1\" ist kein CD-, DVD- oder BD-Brenner. Für eine Datei oder einen USB-Stick \"stdio:\" "
                              "davor schreiben, etwa stdio:%1.").arg(path);
    if (::access(path.toLocal8Bit().constData(), R_OK | W_OK) != 0)
        return Kavimaker::tr("Das Laufwerk \"%1\" lässt sich nicht öffnen: keine Rechte zum Lesen und Schreiben.").arg(path);
    return Kavimaker::tr("Das Laufwerk \"%1\" lässt sich nicht öffnen: es ist belegt oder kein Brenner.").arg(path);
}

// A grabbed drive, released (and ejected where asked) when it goes.
class Grab {
public:
    // On success the drive is held and idle; on failure nothing is held and the error says why.
    // The error pointer is written without a null test, so the caller must supply one.
    bool open(const QString& address, QString* error) {
        // Empties the queue of what earlier work left there.
        lastMessage();
        QByteArray adr = address.toLocal8Bit();
        // libburn makes a missing file of a pseudo-drive when it grabs it: one that only a look or a
        // simulation made goes again.
        if (address.startsWith(QLatin1String("stdio:"))) {
            const QString problem = pseudoDriveProblem(address.mid(6));
            if (!problem.isEmpty()) {
                *error = problem;
                return false;
            }
            struct stat st;
            // This must be looked up before the grab, which may create the file: afterwards a new
            // file could not be told from an old empty one. The 6 is the length of "stdio:".
            created_ = ::stat(adr.constData() + 6, &st) != 0 ? adr.mid(6) : QByteArray();
        }
        if (!address.startsWith(QLatin1String("stdio:"))) {
            char converted[BURN_DRIVE_ADR_LEN];
            // A real drive may be named by another path than the one libburn uses; where the
            // conversion fails, the name is tried as given.
            if (burn_drive_convert_fs_adr(adr.data(), converted) > 0)
                adr = converted;
        }
        // The limit counts the closing zero byte, so a name of exactly that length is already too
        // long.
        if (adr.size() >= BURN_DRIVE_ADR_LEN) {
            *error = Kavimaker::tr("Der Name des Laufwerks \"%1\" ist zu lang.").arg(address);
            return false;
        }
        if (burn_drive_scan_and_grab(&infos_, adr.data(), 1) <= 0) {
            // A null here is what tells release() that no drive is held.
            infos_ = nullptr;
            lastMessage();   // libburn's English is no help to the author; the target itself tells
            *error = whyNotADrive(address);
            forgetCreated();
            return false;
        }
        drive_ = infos_[0].drive;
        // Questions about the medium have to wait until the drive has finished taking it in.
        while (burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE)
            sleepBriefly();
        return true;
    }
    // May be called at any time and more than once: after the first call infos_ is null and the
    // rest is skipped, so the destructor does nothing after an explicit release.
    void release(bool eject) {
        if (!infos_)
            return;
        // The drive goes first because its handle came out of the info array freed next; the
        // leftover file is looked at last, when the drive no longer uses it.
        burn_drive_release(drive_, eject ? 1 : 0);
        burn_drive_info_free(infos_);
        infos_ = nullptr;
        drive_ = nullptr;
        forgetCreated();
    }
    ~Grab() { release(false); }
    // The file is written now: it stays, whatever comes.
    void keep() { created_.clear(); }
    burn_drive* drive() const { return drive_; }
    const burn_drive_info& info() const { return infos_[0]; }

private:
    // Removes the file only if it is still a regular file of 0 bytes. The lstat keeps a symbolic
    // link put in its place from being followed, and a file with even one byte stays.
    void forgetCreated() {
        struct stat st;
        if (!created_.isEmpty() && ::lstat(created_.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
            ::unlink(created_.constData());
        created_.clear();
    }
    // Owned here, and non-null exactly while a drive is held; drive_ points to the drive it lists.
    burn_drive_info* infos_ = nullptr;
    burn_drive* drive_ = nullptr;
    // Path without "stdio:" of a file that was missing before the grab; empty for a real drive,
    // for a file that was there, and after keep().
    QByteArray created_;
};

bool overwritableProfile(int profile) {
    // DVD-RAM, DVD-RW restricted overwrite, DVD+RW, BD-RE, a file
    return profile == 0x12 || profile == 0x13 || profile == 0x1a || profile == 0x43 || profile == 0xffff;
}

// A medium written in place looks blank to the drive whatever it holds: its first blocks tell.
bool startHoldsData(burn_drive* d) {
    // Looks at 32 blocks, 65536 bytes, from the start of the medium.
    std::vector<char> buffer(32 * kBlock);
    off_t count = 0;
    burn_read_data(d, 0, buffer.data(), off_t(buffer.size()), &count, 2 | 4);
    lastMessage();
    // Only bytes actually delivered are looked at. A read that brings none leaves an empty range
    // and the answer false.
    return std::any_of(buffer.begin(), buffer.begin() + std::max<off_t>(0, count), [](char c) { return c != 0; });
}

// A pseudo-drive holds data when its file has any bytes or is a device: a stick's data may begin
// anywhere, and reading all of it to find out would take as long as writing it.
bool pseudoDriveHoldsData(const QString& address) {
    // This runs after the grab, which may just have made the file; a size of 0 therefore does not
    // count as data.
    struct stat st;
    return address.startsWith(QLatin1String("stdio:")) && ::stat(address.mid(6).toLocal8Bit().constData(), &st) == 0 &&
           (S_ISBLK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_size > 0));
}

// Needs a drive that Grab has opened, since it asks the medium directly and may read from it. The
// result is a snapshot and holds no handle to the drive.
Drive describeGrabbed(const QString& address, const Grab& g) {
    burn_drive* d = g.drive();
    Drive out;
    out.address = address;
    out.vendor = QString::fromLatin1(g.info().vendor).trimmed();
    out.product = QString::fromLatin1(g.info().product).trimmed();
    // Stays 0 if the drive names no profile, and 0 is not among the overwritable ones.
    int profile = 0;
    char name[80] = {};
    if (burn_disc_get_profile(d, &profile, name) > 0)
        out.medium = QString::fromLatin1(name).trimmed();
    switch (burn_disc_get_status(d)) {
    case BURN_DISC_BLANK: out.state = MediumState::Blank; break;
    case BURN_DISC_APPENDABLE: out.state = MediumState::Appendable; break;
    case BURN_DISC_FULL: out.state = MediumState::Closed; break;
    case BURN_DISC_UNSUITABLE: out.state = MediumState::Unsuitable; break;
    default: out.state = MediumState::None; break;
    }
    out.overwritable = overwritableProfile(profile);
    out.erasable = burn_disc_erasable(d) != 0;
    // The tests go from cheap to costly: the medium is read only if it claims to be blank, can be
    // written in place and is not already known to hold data.
    out.holdsData = out.state == MediumState::Appendable || out.state == MediumState::Closed ||
                    pseudoDriveHoldsData(address) ||
                    (out.state == MediumState::Blank && out.overwritable && startHoldsData(d));
    // Zero for any state but blank, so burnImage has to ask for the room of a rewritable medium
    // again once it is blanked.
    out.freeBytes = out.state == MediumState::Blank ? qint64(burn_disc_available_space(d, nullptr)) : 0;
    burn_multi_caps* caps = nullptr;
    if (burn_disc_get_multi_caps(d, BURN_WRITE_NONE, &caps, 0) > 0 && caps)
        out.canSimulate = caps->might_simulate != 0;
    burn_disc_free_multi_caps(&caps);
    burn_speed_descriptor* speeds = nullptr;
    if (burn_drive_get_speedlist(d, &speeds) > 0) {
        // A drive can list the same write speed in several descriptors; each is taken once, and
        // the sort below puts the fastest first.
        for (burn_speed_descriptor* s = speeds; s; s = s->next)
            if (s->write_speed > 0 && !out.writeSpeeds.contains(s->write_speed))
                out.writeSpeeds.append(s->write_speed);
        burn_drive_free_speedlist(&speeds);
    }
    std::sort(out.writeSpeeds.begin(), out.writeSpeeds.end(), std::greater<int>());
    // Probing may leave complaints in the queue that would otherwise be taken for those of a later
    // write.
    lastMessage();
    return out;
}

// One decimal with a German comma: 734003200 bytes become "700,0".
QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Waits for the drive to go idle, reporting what it does; false when the author cancelled.
bool follow(burn_drive* d, Progress::Phase phase, qint64 total,
            const std::function<bool(const Progress&)>& progress) {
    // Call it right after starting a blanking or a write. It returns once the drive is idle, also
    // after a cancel, so the caller may use the drive again for its next question. True says only
    // that nobody cancelled, not that the job succeeded.
    QElapsedTimer clock;
    clock.start();
    burn_progress p{};
    while (burn_drive_get_status(d, &p) == BURN_DRIVE_SPAWNING)
        sleepBriefly();
    bool cancelled = false;
    Progress now;
    now.phase = phase;
    // Blanking has no byte count: its position runs up to 0x10000 for the whole, so 0x8000 is half
    // and the total passed in is not used.
    now.total = phase == Progress::Blanking ? 0x10000 : total;
    while (burn_drive_get_status(d, &p) != BURN_DRIVE_IDLE) {
        if (phase == Progress::Blanking)
            now.done = std::clamp<qint64>(p.sector, 0, 0x10000);
        else
            now.done = std::clamp<qint64>(qint64(p.sector) * kBlock, 0, total);
        const double seconds = double(clock.elapsed()) / 1000.0;
        // The first half second is too short for a useful rate. Later the time left is scaled from
        // the average so far: 100 MB of 400 done in 20 seconds leaves 300 * 20 / 100 = 60 seconds.
        if (seconds > 0.5 && now.done > 0) {
            now.bytesPerSecond = phase == Progress::Writing ? double(now.done) / seconds : 0;
            now.secondsLeft = int(double(now.total - now.done) * seconds / double(now.done));
        }
        // After a refusal the callback is not asked again, but the loop goes on until the drive
        // has really stopped.
        if (!cancelled && progress && !progress(now)) {
            burn_drive_cancel(d);
            cancelled = true;
        }
        sleepBriefly();
    }
    // The phase's last word, also where it ended before it was first looked at (a small image on a
    // fast drive): done, or as far as it came.
    if (!cancelled && progress) {
        if (burn_drive_wrote_well(d))
            now.done = now.total;
        // The last report has no time left to give, and its answer is ignored because there is
        // nothing left to cancel.
        now.secondsLeft = -1;
        progress(now);
    }
    return !cancelled;
}

// Reads the image back from the drive and compares it block by block.
Result verify(burn_drive* d, const QString& image, qint64 size,
              const std::function<bool(const Progress&)>& progress) {
    // The drive must have been grabbed anew after the write. The image is read again from disk, so
    // it must not change in the meantime.
    Result r;
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly)) {
        r.outcome = Result::Failed;
        r.error = Kavimaker::tr("Das Abbild \"%1\" lässt sich zum Vergleich nicht lesen: %2").arg(image, file.errorString());
        return r;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QCryptographicHash read(QCryptographicHash::Sha256);
    constexpr qint64 chunk = 32 * kBlock;
    std::vector<char> disc(chunk);
    QElapsedTimer clock;
    clock.start();
    for (qint64 at = 0; at < size; at += chunk) {
        // The last piece may be shorter: 150000 bytes are compared as 65536, 65536 and 18928. What
        // the medium holds beyond the image size is not looked at.
        const qint64 want = std::min(chunk, size - at);
        const QByteArray expected = file.read(want);
        if (expected.size() != want) {
            r.outcome = Result::Failed;
            r.error = Kavimaker::tr("Das Abbild \"%1\" ist beim Vergleich kürzer geworden.").arg(image);
            return r;
        }
        hash.addData(expected);
        off_t count = 0;
        const bool ok = burn_read_data(d, at, disc.data(), want, &count, 2) > 0;
        lastMessage();
        // After a failed read only the bytes reported as delivered count, and the first one past
        // them is taken as bad.
        const qint64 good = ok ? want : std::clamp<qint64>(count, 0, want);
        for (qint64 i = 0; i < want; ++i) {
            // The range test comes first: beyond good the buffer may still hold bytes of the piece
            // before, which must not pass as a match.
            if (i >= good || disc[size_t(i)] != expected[i]) {
                r.outcome = Result::VerifyFailed;
                // A difference at byte 5000 of the piece starting at 65536 is byte 70536, which
                // lies in block 34.
                r.firstBadBlock = (at + i) / kBlock;
                return r;
            }
        }
        read.addData(QByteArrayView(disc.data(), want));
        if (progress) {
            Progress now;
            now.phase = Progress::Verifying;
            now.done = at + want;
            now.total = size;
            const double seconds = double(clock.elapsed()) / 1000.0;
            if (seconds > 0.5) {
                now.bytesPerSecond = double(now.done) / seconds;
                now.secondsLeft = int(double(size - now.done) / now.bytesPerSecond);
            }
            if (!progress(now)) {
                r.outcome = Result::Cancelled;
                return r;
            }
        }
    }
    // A second check over the whole, after each byte has been compared. It has no position to
    // offer, so block 0 is given.
    if (hash.result() != read.result()) {
        r.outcome = Result::VerifyFailed;
        r.firstBadBlock = 0;
        return r;
    }
    r.outcome = Result::Written;
    // The SHA-256 of the image as hex digits, set only when all of it matched.
    r.checksum = QString::fromLatin1(hash.result().toHex());
    return r;
}

// Builds every early end of a burn, not just refusals: cancelled and failed runs come through here
// with their own outcome.
Result refused(Result::Outcome outcome, const QString& why) {
    Result r;
    r.outcome = outcome;
    r.error = why;
    return r;
}

} // namespace

QString Drive::stateText() const {
    switch (state) {
    case MediumState::None: return Kavimaker::tr("kein Datenträger");
    // A medium written in place is reported blank even when full, so holdsData decides which text
    // is right.
    case MediumState::Blank: return holdsData ? Kavimaker::tr("beschrieben (wird überschrieben)") : Kavimaker::tr("leer");
    case MediumState::Appendable: return Kavimaker::tr("beschrieben, nicht abgeschlossen");
    case MediumState::Closed: return Kavimaker::tr("beschrieben und abgeschlossen");
    case MediumState::Unsuitable: return Kavimaker::tr("nicht beschreibbar");
    }
    return {};
}

QString Drive::describe() const {
    // With vendor and product both empty the trim leaves nothing, and the address stands in as the
    // name.
    QString name = (vendor + QLatin1Char(' ') + product).trimmed();
    QString line = (name.isEmpty() ? address : name) + QStringLiteral(": ");
    if (!medium.isEmpty())
        line += medium + QStringLiteral(", ");
    line += stateText();
    if (erasable || overwritable)
        line += Kavimaker::tr(", wiederbeschreibbar");
    // Free space is left out when 0, which is also the value for every medium that is not blank.
    if (freeBytes > 0)
        line += Kavimaker::tr(", frei ") + megabytes(freeBytes) + QStringLiteral(" MB");
    return line;
}

QString Drive::dataWarning() const {
    return Kavimaker::tr("Der Datenträger im Laufwerk %1 (%2) enthält Daten. Sie gehen beim Brennen verloren.")
        .arg(address, medium);
}

// Only the last three outcomes use the error text. A difference found by the comparison is told
// from firstBadBlock instead.
QString Result::text() const {
    switch (outcome) {
    case Written: return Kavimaker::tr("Der Datenträger ist fehlerfrei geschrieben.");
    case Simulated: return Kavimaker::tr("Die Simulation ist ohne Fehler durchgelaufen; geschrieben wurde nichts.");
    case Cancelled: return Kavimaker::tr("Das Brennen wurde abgebrochen.");
    case VerifyFailed:
        return Kavimaker::tr("Der Datenträger weicht vom Abbild ab: der erste fehlerhafte Block ist Block %1.")
            .arg(firstBadBlock);
    case Refused:
    case HoldsData:
    case Failed: return error;
    }
    return error;
}

QList<Drive> scanDrives(QString* error) {
    std::lock_guard lock(libraryLock());
    QList<Drive> out;
    if (!library(error))
        return out;
    lastMessage();
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    // Zero means the scan is still running, so it is asked again until it has finished.
    while (burn_drive_scan(&infos, &count) == 0)
        sleepBriefly();
    // The addresses are copied out because the scan's list is given up below; each drive is then
    // grabbed again by its address.
    QStringList addresses;
    for (unsigned int i = 0; i < count; ++i) {
        char adr[BURN_DRIVE_ADR_LEN] = {};
        if (burn_drive_get_adr(&infos[i], adr) > 0)
            addresses.append(QString::fromLocal8Bit(adr));
    }
    if (infos) {
        for (unsigned int i = 0; i < count; ++i)
            burn_drive_info_forget(&infos[i], 0);
        burn_drive_info_free(infos);
    }
    lastMessage();
    for (const QString& a : addresses) {
        // Lives for one turn of the loop, so a drive is released before the next is taken. One
        // that cannot be opened is left out of the list without an error.
        Grab g;
        QString ignored;
        if (g.open(a, &ignored))
            out.append(describeGrabbed(a, g));
    }
    return out;
}

// The description is filled in only on success, and the drive is released again on return, so the
// medium may have changed by the time of a burn; burnImage therefore looks for itself.
bool inspectDrive(const QString& address, Drive* out, QString* error) {
    std::lock_guard lock(libraryLock());
    if (!library(error))
        return false;
    Grab g;
    if (!g.open(address, error))
        return false;
    *out = describeGrabbed(address, g);
    return true;
}

Result burnImage(const Request& request, const std::function<bool(const Progress&)>& progress) {
    std::lock_guard lock(libraryLock());
    QString why;
    if (!library(&why))
        return refused(Result::Refused, why);
    // A missing file also has size 0, so one test covers both cases.
    const qint64 size = QFile(request.image).size();
    if (size <= 0)
        return refused(Result::Refused, Kavimaker::tr("Das Abbild \"%1\" fehlt oder ist leer.").arg(request.image));
    // Every return from here on lets the drive go through the destructor, without ejecting.
    Grab g;
    if (!g.open(request.address, &why))
        return refused(Result::Refused, why);
    const Drive drive = describeGrabbed(request.address, g);
    burn_drive* d = g.drive();
    switch (drive.state) {
    case MediumState::None:
        return refused(Result::Refused, Kavimaker::tr("Im Laufwerk %1 liegt kein Datenträger.").arg(request.address));
    case MediumState::Unsuitable:
        return refused(Result::Refused, Kavimaker::tr("Der Datenträger im Laufwerk %1 (%2) lässt sich nicht beschreiben.")
                                            .arg(request.address, drive.medium));
    case MediumState::Appendable:
    case MediumState::Closed:
        // A medium that cannot be erased is refused even if it is still open for more: this code
        // adds no session to an existing one.
        if (!drive.erasable)
            return refused(Result::Refused,
                           Kavimaker::tr("Der Datenträger im Laufwerk %1 (%2) ist %3 und lässt sich nicht löschen. "
                                          "Einen leeren Datenträger einlegen.")
                               .arg(request.address, drive.medium, drive.stateText()));
        break;
    case MediumState::Blank: break;
    }
    // An outcome of its own, so that the caller can tell it from a plain refusal and start again
    // with erase set. It is checked before anything touches the medium.
    if (drive.holdsData && !request.erase)
        return refused(Result::HoldsData, drive.dataWarning());
    if (request.simulate && !drive.canSimulate)
        return refused(Result::Refused, Kavimaker::tr("Das Laufwerk %1 kann das Schreiben nicht simulieren.").arg(request.address));

    // A medium that must be blanked shows its room only afterwards; its capacity bounds the image.
    const qint64 blocks = (size + kBlock - 1) / kBlock;
    // Room is needed for whole blocks: an image of 5000 bytes takes 3 blocks, 6144 bytes.
    if (drive.state == MediumState::Blank && blocks * kBlock > drive.freeBytes)
        return refused(Result::Refused,
                       Kavimaker::tr("Das Abbild ist %1 MB groß, auf dem Datenträger im Laufwerk %2 sind nur %3 MB frei.")
                           .arg(megabytes(size), request.address, megabytes(drive.freeBytes)));
    // A simulation skips the blanking, which would destroy the data on the medium.
    if (drive.state != MediumState::Blank && !request.simulate) {
        // The 1 asks for fast blanking, which does not wipe the whole medium. The call only starts
        // the job; follow() waits for its end.
        burn_disc_erase(d, 1);
        if (!follow(d, Progress::Blanking, 0, progress))
            return refused(Result::Cancelled, {});
        // Success is judged by what the drive now says of the medium.
        if (burn_disc_get_status(d) != BURN_DISC_BLANK) {
            const QString said = lastMessage();
            return refused(Result::Failed, Kavimaker::tr("Der Datenträger ließ sich nicht löschen%1")
                                               .arg(said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said));
        }
        const qint64 room = burn_disc_available_space(d, nullptr);
        if (blocks * kBlock > room)
            return refused(Result::Refused, Kavimaker::tr("Das Abbild ist %1 MB groß, auf den Datenträger passen nur %2 MB.")
                                                .arg(megabytes(size), megabytes(room)));
    }

    // The guards drop this function's own references on every return; adding a session or track to
    // its parent gives the parent a reference too.
    const std::unique_ptr<burn_disc, decltype(&burn_disc_free)> disc(burn_disc_create(), burn_disc_free);
    const std::unique_ptr<burn_session, decltype(&burn_session_free)> session(burn_session_create(), burn_session_free);
    const std::unique_ptr<burn_track, decltype(&burn_track_free)> track(burn_track_create(), burn_track_free);
    burn_disc_add_session(disc.get(), session.get(), BURN_POS_END);
    burn_track_define_data(track.get(), 0, 0, 0, BURN_MODE1);
    const QByteArray imagePath = request.image.toLocal8Bit();
    burn_source* source = burn_file_source_new(imagePath.constData(), nullptr);
    if (!source)
        return refused(Result::Refused, Kavimaker::tr("Das Abbild \"%1\" lässt sich nicht lesen.").arg(request.image));
    const bool sourceSet = burn_track_set_source(track.get(), source) == BURN_SOURCE_OK;
    // The track keeps its own reference to the source, so ours is dropped at once, whether or not
    // it was accepted.
    burn_source_free(source);
    if (!sourceSet)
        return refused(Result::Refused, Kavimaker::tr("Das Abbild \"%1\" lässt sich nicht lesen.").arg(request.image));
    burn_session_add_track(session.get(), track.get(), BURN_POS_END);

    const std::unique_ptr<burn_write_opts, decltype(&burn_write_opts_free)> options(burn_write_opts_new(d),
                                                                                    burn_write_opts_free);
    burn_write_opts_set_simulate(options.get(), request.simulate ? 1 : 0);
    // Lets the drive bridge a pause in the data flow instead of spoiling the disc.
    burn_write_opts_set_underrun_proof(options.get(), 1);
    // No later session is to follow, so the disc is closed after the write.
    burn_write_opts_set_multi(options.get(), 0);
    burn_drive_set_speed(d, 0, request.speed);
    char reasons[BURN_REASONS_LEN] = {};
    // The choice of write type depends on the tracks and on the options set so far, so both have
    // to be complete before this call.
    if (burn_write_opts_auto_write_type(options.get(), disc.get(), reasons, 0) == BURN_WRITE_NONE)
        return refused(Result::Refused, Kavimaker::tr("Das Laufwerk kann diesen Datenträger so nicht beschreiben: %1")
                                            .arg(QString::fromLatin1(reasons)));
    if (burn_precheck_write(options.get(), disc.get(), reasons, 0) <= 0)
        return refused(Result::Refused, Kavimaker::tr("Das Laufwerk kann diesen Datenträger so nicht beschreiben: %1")
                                            .arg(QString::fromLatin1(reasons)));
    lastMessage();
    // A write cancelled a moment ago keeps the drive for up to a second after it went idle, and a write
    // started then does nothing (though the drive calls it well written): that is tried again.
    QString said;
    // This has to come before the write starts: from then on a file made by the grab stays even if
    // the write is cancelled with nothing in it.
    if (!request.simulate)
        g.keep();
    for (int attempt = 0;; ++attempt) {
        burn_disc_write(options.get(), disc.get());
        // A busy drive means the write has begun. Otherwise it is tried up to 21 times with 20
        // pauses of 250 ms, about five seconds in all, and then left to the check below.
        if (burn_drive_get_status(d, nullptr) != BURN_DRIVE_IDLE || attempt == 20)
            break;
        // Emptying the queue here keeps a complaint about an attempt that did not start from
        // failing a later one that did.
        said = lastMessage();
        QThread::msleep(250);
    }
    const bool completed = follow(d, Progress::Writing, size, progress);
    const bool well = burn_drive_wrote_well(d) != 0;
    said = lastMessage();
    if (!completed) {
        // Waits out the second in which the drive is still held after a cancel, so that a burn
        // started next finds it free.
        QThread::msleep(1000);
        return refused(Result::Cancelled, {});
    }
    // Both signs must be good: the drive's own verdict alone is not enough, as a queued message of
    // SORRY or worse also counts as a failure.
    if (!well || !said.isEmpty())
        return refused(Result::Failed, Kavimaker::tr("Das Schreiben ist fehlgeschlagen%1")
                                           .arg(said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said));
    if (request.simulate) {
        // As keep() was not called, this also removes a file that the grab made, provided it is
        // still empty.
        g.release(false);
        Result r;
        r.outcome = Result::Simulated;
        return r;
    }
    Result r;
    r.outcome = Result::Written;
    if (request.verify) {
        // A drive shows what was written only after it took the medium in again.
        g.release(false);
        if (!g.open(request.address, &why))
            return refused(Result::Failed, why);
        r = verify(g.drive(), request.image, size, progress);
    }
    // Ejects only after success; after a failed or cancelled comparison the medium stays in the
    // drive.
    g.release(request.eject && r.outcome == Result::Written);
    return r;
}

} // namespace platform::burn
