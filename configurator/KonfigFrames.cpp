// Pictures for the videos that lack one, from a frame of the video worth showing.
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"

#include "common/DiscPath.h"

#include "platform/FileSystem.h"
#include "platform/RootDir.h"
#include "platform/Picture.h"
#include "platform/VideoFrames.h"

#include "core/Frames.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressDialog>
#include <QVBoxLayout>

#include <future>

#include <unistd.h>

namespace kavimaker {

namespace {

// A frame of a video of the root, read from the file opened beneath the root's handle: a video that
// is a link out of the root (or a pipe) gives no frame, so nothing from outside becomes a picture on
// the disc. The decoder opens the descriptor's own file again through /proc.
QImage frameInRoot(const QString& root, const QString& video, int skip) {
    // An empty relative path is never opened; it becomes -1 and leaves by the same exit as a file
    // that cannot be opened.
    const platform::RootDir dir(root);
    const QString relative = dir.relativeOf(video);
    const int fd = relative.isEmpty() ? -1 : dir.openForReading(relative, nullptr);
    if (fd < 0)
        return {};
    // The path names the open descriptor, "/proc/self/fd/7" for 7, so the descriptor must stay
    // open until the frame has been taken.
    const QImage frame =
        platform::grabGoodFrame(QStringLiteral("/proc/self/fd/%1").arg(fd), core::frames::MaxPictureWidth, skip);
    ::close(fd);
    return frame;
}

} // namespace

// ListBox2 is the source of the work list. AllPicturesLine is a message shown in that list and not
// a path, so it is left out.
QStringList TMainForm::VideosWithoutPicture() const {
    QStringList videos;
    for (int i = 0; i < ListBox2->count(); ++i)
        if (ListBox2->text(i) != AllPicturesLine)
            videos.append(ListBox2->text(i));
    return videos;
}

// Gives one choice per video tried, in the order of the list, also for a video without a usable
// frame. Nothing is written here; WriteFrames() does that once the author has decided.
QList<TMainForm::FrameChoice> TMainForm::FindFrames(const std::function<bool(int done, int total)>& progress) const {
    const QStringList videos = VideosWithoutPicture();
    QList<FrameChoice> choices;
    for (int i = 0; i < videos.size(); ++i) {
        // Progress is told before each video how many are done: three videos give 0, 1, 2 and then
        // 3 after the loop. A false answer ends the search and keeps the choices found so far.
        if (progress && !progress(i, int(videos.size())))
            break;
        FrameChoice c;
        c.video = videos[i];
        c.frame = frameInRoot(RootFolder, videos[i], 0);
        // A null frame starts as not used, and the dialog's handlers refuse to change that.
        c.use = !c.frame.isNull();
        choices.append(c);
    }
    // Comes after a cancelled search as well, so a display always reaches its end; the answer is
    // ignored.
    if (progress)
        progress(int(videos.size()), int(videos.size()));
    return choices;
}

// The search begins anew in the file with one more frame to skip, so skip goes 0, 1, 2 with each
// success. When no further frame is found the choice keeps its frame and its count.
bool TMainForm::AnotherFrame(FrameChoice& choice) const {
    const QImage next = frameInRoot(RootFolder, choice.video, choice.skip + 1);
    if (next.isNull())
        return false;
    choice.frame = next;
    ++choice.skip;
    return true;
}

namespace {

// The frame as a video's picture, written beneath the root, never through a link: the bytes written, or -1.
qsizetype writePicture(const QImage& frame, const QString& root, const QString& picture) {
    // A null frame leaves the bytes empty, which the return below turns into -1 without touching
    // the disc.
    const QByteArray jpeg = frame.isNull() ? QByteArray() : platform::encodeJpeg(frame, 90);
    const platform::RootDir dir(root);
    const QString relative = dir.relativeOf(picture);
    // The conditions are tried from left to right, so the file is written only when there are
    // bytes and a path relative to the root. The size is returned only if that write succeeded.
    return !jpeg.isEmpty() && !relative.isEmpty() && dir.writeFile(relative, jpeg, nullptr) ? jpeg.size() : -1;
}

} // namespace

// Both writers call this last, when TotalBytes already holds the new pictures; called earlier, the
// label would show the old size.
void TMainForm::FramesWritten() {
    // The root has grown by the pictures.
    setLabel(Label5, QStringLiteral("Size: ") + FormatMegabytes(double(TotalBytes)) + QStringLiteral(" MB"));
    CheckPicture();
}

// Returns the videos whose picture could not be written. A choice that is not used, or whose
// picture already exists, is passed over and does not count as failed.
QStringList TMainForm::WriteFrames(const QList<FrameChoice>& choices) {
    QStringList failed;
    for (const FrameChoice& c : choices) {
        if (!c.use)
            continue;
        const QString picture = VideoPicturePath(c.video);
        // Never over a file, whatever made it meanwhile.
        if (platform::fs::exists(picture))
            continue;
        const qsizetype bytes = writePicture(c.frame, RootFolder, picture);
        if (bytes < 0)
            failed.append(c.video);
        else
            TotalBytes += bytes;
        // Lets the exists() test of the next choice see the file just written.
        platform::fs::clearCache();
    }
    FramesWritten();
    return failed;
}

// The way without a dialog: the first frame found for a video is taken. The result names first the
// videos without a frame, then those whose picture could not be written; it is also empty when
// ExtraPathRefused() stops the work.
QStringList TMainForm::MakeMissingPictures(const std::function<bool(int done, int total)>& progress) {
    if (ExtraPathRefused())
        return {};
    // A picture is encoded and written, up to its fsync, while the next video's frame is taken, and
    // is on the disc before the one after is begun: memory holds two frames, not all of them.
    const QStringList videos = VideosWithoutPicture();
    QStringList noFrame, failed;
    std::future<qsizetype> writing;   // the bytes written, or -1
    QString writingVideo;
    // Waits for the picture under way and books its result. get() leaves the future invalid, so a
    // second call does nothing and no picture is counted twice. TotalBytes and the failed list are
    // changed here on the calling thread, so they need no lock.
    const auto finishWriting = [&] {
        if (!writing.valid())
            return;
        const qsizetype bytes = writing.get();
        if (bytes < 0)
            failed.append(writingVideo);
        else
            TotalBytes += bytes;
        platform::fs::clearCache();
    };
    for (int i = 0; i < videos.size(); ++i) {
        if (progress && !progress(i, int(videos.size())))
            break;
        // The frame is taken before waiting, so the decoder works on the second video while the
        // first picture is still being written.
        const QImage frame = frameInRoot(RootFolder, videos[i], 0);
        // Must come before the null test, the exists() test and the new writingVideo: otherwise a
        // failure would be booked to the wrong video, or the picture just written might be missed.
        finishWriting();
        if (frame.isNull()) {
            noFrame.append(videos[i]);
            continue;
        }
        const QString picture = VideoPicturePath(videos[i]);
        // Never over a file, whatever made it meanwhile.
        if (platform::fs::exists(picture))
            continue;
        writingVideo = videos[i];
        // The task gets copies of the frame and both paths, so it does not touch the form.
        // std::launch::async starts it at once; a deferred task would only run inside get().
        writing = std::async(std::launch::async,
                             [frame, root = RootFolder, picture] { return writePicture(frame, root, picture); });
    }
    // The last picture is still under way here, also when the loop was cancelled.
    finishWriting();
    if (progress)
        progress(int(videos.size()), int(videos.size()));
    FramesWritten();
    return noFrame + failed;
}

void TMainForm::ButtonFramesClick() {
    if (ExtraPathRefused())
        return;
    const QStringList videos = VideosWithoutPicture();
    if (videos.isEmpty())
        return;
    QProgressDialog progress(Kavimaker::tr("Bilder werden in den Videos gesucht..."), Kavimaker::tr("Abbrechen"), 0,
                             int(videos.size()), this);
    progress.setWindowTitle(Kavimaker::tr("Bilder erzeugen"));
    progress.setWindowModality(Qt::WindowModal);
    // A search that takes less than half a second shows no progress window.
    progress.setMinimumDuration(500);
    // In a modal progress dialog setValue() also handles waiting events; that is how a click on
    // "Abbrechen" gets noticed between two videos.
    FramesFound = FindFrames([&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    progress.close();
    // Only empty if the search was cancelled before its first video, as there was at least one to
    // try.
    if (FramesFound.isEmpty())
        return;
    if (!FormFrames) {
        FormFrames = new QDialog(this);
        FormFrames->setWindowTitle(Kavimaker::tr("Bilder erzeugen"));
        ListFrames = new QListWidget(FormFrames);
        ListFrames->setViewMode(QListView::IconMode);
        ListFrames->setIconSize(QSize(176, 132));
        ListFrames->setGridSize(QSize(196, 170));
        ListFrames->setResizeMode(QListView::Adjust);
        ListFrames->setMovement(QListView::Static);
        ListFrames->setMinimumSize(640, 380);
        ButtonFrameAnother = new QPushButton(Kavimaker::tr("Anderes Bild"), FormFrames);
        ButtonFrameTake = new QPushButton(Kavimaker::tr("Dieses Bild nehmen"), FormFrames);
        ButtonFrameSkip = new QPushButton(Kavimaker::tr("Überspringen"), FormFrames);
        ButtonFramesSave = new QPushButton(Kavimaker::tr("Bilder speichern"), FormFrames);
        ButtonFramesSave->setDefault(true);
        auto* cancel = new QPushButton(Kavimaker::tr("Abbrechen"), FormFrames);
        auto* row = new QHBoxLayout;
        row->addWidget(ButtonFrameAnother);
        row->addWidget(ButtonFrameTake);
        row->addWidget(ButtonFrameSkip);
        row->addStretch();
        row->addWidget(ButtonFramesSave);
        row->addWidget(cancel);
        auto* layout = new QVBoxLayout(FormFrames);
        layout->addWidget(ListFrames);
        layout->addLayout(row);
        // Saving only accepts the dialog; the writing is done by the handler of accepted() below.
        connect(ButtonFramesSave, &QPushButton::clicked, FormFrames, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, FormFrames, &QDialog::reject);
        connect(ButtonFrameAnother, &QPushButton::clicked, this, [this] {
            const int i = ListFrames->currentRow();
            // The row in the list is the index in FramesFound, so both must keep the same order
            // and length. A video without a frame has nothing to exchange or take.
            if (i < 0 || i >= FramesFound.size() || FramesFound[i].frame.isNull())
                return;
            if (!AnotherFrame(FramesFound[i]))
                services_.messages->information(Kavimaker::tr("Das Video hat kein weiteres Bild, das sich zeigen lässt."));
            // Asking for another frame also takes a video that was skipped before. This holds too
            // when no further frame is found and the old one stays.
            FramesFound[i].use = true;
            showFrame(i);
        });
        // Whatever frame the author sees can be taken, however dark; "Überspringen" writes none.
        for (QPushButton* button : {ButtonFrameTake, ButtonFrameSkip})
            connect(button, &QPushButton::clicked, this, [this, take = button == ButtonFrameTake] {
                const int i = ListFrames->currentRow();
                if (i < 0 || i >= FramesFound.size() || FramesFound[i].frame.isNull())
                    return;
                // take was fixed for each button when it was connected: true for "Dieses Bild
                // nehmen", false for "Überspringen".
                FramesFound[i].use = take;
                showFrame(i);
            });
        // Videos without a frame are gathered first and the failed writes added. No video is named
        // twice, as a null frame is never marked for use and WriteFrames() passes over it.
        connect(FormFrames, &QDialog::accepted, this, [this] {
            QStringList failed;
            for (const FrameChoice& c : FramesFound)
                if (c.frame.isNull())
                    failed.append(c.video);
            failed += WriteFrames(FramesFound);
            if (!failed.isEmpty())
                services_.messages->information(
                    Kavimaker::tr("Aus diesen Videos konnte kein Bild gewonnen werden; sie behalten den Platzhalter:\r") +
                    failed.join(QLatin1Char('\r')));
        });
    }
    // The dialog is kept between searches, so its list is filled anew from FramesFound.
    // showFrame() needs its item to exist, hence the empty item before it.
    ListFrames->clear();
    for (int i = 0; i < FramesFound.size(); ++i) {
        ListFrames->addItem(QString());
        showFrame(i);
    }
    ListFrames->setCurrentRow(0);
    // open() returns at once; what the author decides arrives through accepted().
    FormFrames->open();
}

// Draws item i anew from FramesFound[i]: the file name, a remark if there is one, and the small
// picture. Call it after every change to a choice, or the list shows the old state.
void TMainForm::showFrame(int i) {
    const FrameChoice& c = FramesFound[i];
    QListWidgetItem* item = ListFrames->item(i);
    QString text = menu::fileNamePart(c.video);
    // worthShowing() reads raw bytes, three per pixel in this format. The line length is passed
    // along because QImage pads its lines to four bytes: 101 pixels are 303 bytes of colour in a
    // line of 304.
    const QImage rgb = c.frame.isNull() ? QImage() : c.frame.convertToFormat(QImage::Format_RGB888);
    if (c.frame.isNull())
        text += Kavimaker::tr("\n(kein Bild gefunden)");
    else if (!core::frames::worthShowing(rgb.constBits(), rgb.width(), rgb.height(), std::size_t(rgb.bytesPerLine())))
        text += c.use ? Kavimaker::tr("\n(dunkel oder einfarbig)") : Kavimaker::tr("\n(dunkel, wird übersprungen)");
    else if (!c.use)
        text += Kavimaker::tr("\n(wird übersprungen)");
    item->setText(text);
    // Fitted into the icon size with its proportions kept: 1920 by 1080 becomes 176 by 99.
    item->setIcon(c.frame.isNull()
                      ? QIcon()
                      : QIcon(QPixmap::fromImage(c.frame.scaled(176, 132, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

} // namespace kavimaker
