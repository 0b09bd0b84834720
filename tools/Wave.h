#pragma once
// A PCM WAV file of tones: the demo sound and the test audio.
#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace wave {

struct Tone {
    double hertz;     // 0 = silence
    double seconds;
};

// 16-bit mono PCM; each tone fades in and out over 10 ms so nothing clicks.
inline QByteArray make(const std::vector<Tone>& tones, int rate = 22050, double volume = 0.3) {
    QByteArray samples;
    for (const Tone& t : tones) {
        const int n = int(t.seconds * rate);
        const int fade = std::min(n / 2, rate / 100);
        for (int i = 0; i < n; ++i) {
            double v = t.hertz > 0 ? std::sin(2 * M_PI * t.hertz * i / rate) * volume : 0.0;
            if (i < fade)
                v *= double(i) / fade;
            else if (i >= n - fade)
                v *= double(n - 1 - i) / fade;
            const qint16 s = qToLittleEndian(qint16(std::lround(v * 32767)));
            samples.append(reinterpret_cast<const char*>(&s), 2);
        }
    }
    QByteArray out;
    const auto u32 = [&](quint32 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto u16 = [&](quint16 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 2);
    };
    out += "RIFF";
    u32(quint32(36 + samples.size()));
    out += "WAVEfmt ";
    u32(16);
    u16(1);   // PCM
    u16(1);   // mono
    u32(quint32(rate));
    u32(quint32(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(quint32(samples.size()));
    out += samples;
    return out;
}

} // namespace wave
