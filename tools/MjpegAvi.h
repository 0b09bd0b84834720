/*
 * Builds a complete AVI file in memory as nested RIFF chunks, with all numbers little-endian. A
 * chunk's size stands before its data, so makeAvi finishes the innermost parts first and wraps
 * them outwards through putChunk and list. The frames go in as they come, as finished JPEG data;
 * they are neither decoded nor checked against the given width and height.
 */
#pragma once
// Motion-JPEG AVI files written by hand: the demo content and the tests' clips, without an encoder.
#include <QByteArray>

#include <algorithm>
#include <vector>

namespace mjpeg {

inline void put32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
inline void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
// The id must supply four bytes. The size field leaves out the pad byte that keeps the next chunk
// on an even offset: 5 bytes of data store size 5 but take up 4 + 4 + 5 + 1 = 14 bytes.
inline void putChunk(QByteArray& b, const char* id, const QByteArray& data) {
    b.append(id, 4);
    put32(b, quint32(data.size()));
    b.append(data);
    if (data.size() % 2)
        b.append('\0');
}
// The type belongs to the list's content, so the size that putChunk writes for the LIST includes
// these four bytes.
inline QByteArray list(const char* type, const QByteArray& content) {
    QByteArray b(type, 4);
    b.append(content);
    return b;
}

// A Motion-JPEG AVI: one video stream, every frame a key frame, with an index.
inline QByteArray makeAvi(const std::vector<QByteArray>& frames, int width, int height, int fps) {
    quint32 maxFrame = 0;
    for (const auto& f : frames)
        maxFrame = std::max<quint32>(maxFrame, quint32(f.size()));
    const quint32 n = quint32(frames.size());

    QByteArray avih;
    // Microseconds per frame, in whole numbers: 12 fps gives 83333. fps must not be 0.
    put32(avih, 1000000 / fps);
    put32(avih, maxFrame * fps);
    put32(avih, 0);
    put32(avih, 0x10);   // has index
    put32(avih, n);
    put32(avih, 0);
    put32(avih, 1);
    put32(avih, maxFrame);
    put32(avih, width);
    put32(avih, height);
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    // Scale 1 and rate fps together give the exact frame rate, without the rounding of the
    // microsecond value in avih.
    put32(strh, 1);
    put32(strh, fps);
    put32(strh, 0);
    put32(strh, n);
    put32(strh, maxFrame);
    put32(strh, 0xFFFFFFFF);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, quint16(width));
    put16(strh, quint16(height));

    QByteArray strf;
    put32(strf, 40);
    put32(strf, width);
    put32(strf, height);
    put16(strf, 1);
    put16(strf, 24);
    strf.append("MJPG", 4);
    put32(strf, width * height * 3);
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    QByteArray strl;
    putChunk(strl, "strh", strh);
    putChunk(strl, "strf", strf);
    QByteArray hdrl;
    putChunk(hdrl, "avih", avih);
    putChunk(hdrl, "LIST", list("strl", strl));

    QByteArray movi("movi", 4);
    QByteArray idx1;
    for (const auto& f : frames) {
        idx1.append("00dc", 4);
        put32(idx1, 0x10);
        // The offset counts from the "movi" type, so the first frame is at 4. It has to be taken
        // before putChunk makes movi grow.
        put32(idx1, quint32(movi.size()));
        put32(idx1, quint32(f.size()));
        putChunk(movi, "00dc", f);
    }

    QByteArray body("AVI ", 4);
    putChunk(body, "LIST", list("hdrl", hdrl));
    putChunk(body, "LIST", movi);
    putChunk(body, "idx1", idx1);
    QByteArray file;
    putChunk(file, "RIFF", body);
    return file;
}

} // namespace mjpeg
