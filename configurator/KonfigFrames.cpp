// Pictures for the videos that lack one, from a frame of the video worth showing.
#include "configurator/KonfigMain.h"

#include "platform/FileSystem.h"
#include "platform/Picture.h"
#include "platform/VideoFrames.h"

#include "core/Frames.h"

#include <QProgressDialog>

namespace kavimaker {

QStringList TMainForm::VideosWithoutPicture() const {
    QStringList videos;
    for (int i = 0; i < ListBox2->count(); ++i)
        if (ListBox2->item(i)->text() != AllPicturesLine)
            videos.append(ListBox2->item(i)->text());
    return videos;
}

QStringList TMainForm::MakeMissingPictures(const std::function<bool(int done, int total)>& progress) {
    const QStringList videos = VideosWithoutPicture();
    QStringList failed;
    for (int i = 0; i < videos.size(); ++i) {
        if (progress && !progress(i, int(videos.size())))
            break;
        const QString picture = VideoPicturePath(videos[i]);
        // Never over a file, whatever made it meanwhile.
        if (platform::fs::exists(picture))
            continue;
        const QImage frame = platform::grabGoodFrame(videos[i], core::frames::MaxPictureWidth);
        QString error;
        if (frame.isNull() ||
            !platform::fs::writeFileAtomically(picture, platform::encodeJpeg(frame, 90), &error))
            failed.append(videos[i]);
        platform::fs::clearCache();
    }
    if (progress)
        progress(int(videos.size()), int(videos.size()));
    CheckPicture();
    return failed;
}

void TMainForm::ButtonFramesClick() {
    const QStringList videos = VideosWithoutPicture();
    if (videos.isEmpty())
        return;
    QProgressDialog dialog(QStringLiteral("Bilder werden aus den Videos erzeugt..."), QStringLiteral("Abbrechen"), 0,
                           int(videos.size()), this);
    dialog.setWindowTitle(QStringLiteral("Bilder erzeugen"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    const QStringList failed = MakeMissingPictures([&](int done, int total) {
        dialog.setMaximum(total);
        dialog.setValue(done);
        return !dialog.wasCanceled();
    });
    if (!failed.isEmpty())
        services_.messages->information(
            QStringLiteral("Aus diesen Videos konnte kein Bild gewonnen werden; sie behalten den Platzhalter:\r") +
            failed.join(QLatin1Char('\r')));
}

} // namespace kavimaker
