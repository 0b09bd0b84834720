#pragma once
#include <QImage>
#include <QString>

namespace platform {

// A frame of a video to serve as its picture, through GStreamer: tried at the core's places in order,
// the first that is not flat, scaled to at most `maxWidth` pixels wide. `skip` passes over that many
// good frames (to take another one). Null when the video cannot be decoded, has no frame worth showing
// or no more; `decodable` tells the first apart. Every wait is bounded.
QImage grabGoodFrame(const QString& video, int maxWidth, int skip = 0, bool* decodable = nullptr);

} // namespace platform
