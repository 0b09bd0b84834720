#pragma once
#include <QImage>
#include <QString>

namespace platform {

// A frame of a video to serve as its picture, through GStreamer: tried at the core's places in order,
// the first that is not flat, scaled to at most `maxWidth` pixels wide; where every frame tried is flat
// (a dark video), the one with the most detail. `skip` passes over that many frames (to take another
// one): those worth showing in order, then the flat ones by detail. Null when the video cannot be
// decoded or refused as too large, or has no more frames; `decodable` tells the first apart. Every wait
// is bounded.
QImage grabGoodFrame(const QString& video, int maxWidth, int skip = 0, bool* decodable = nullptr);

} // namespace platform
