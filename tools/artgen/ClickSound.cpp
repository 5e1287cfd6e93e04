#include "tools/artgen/ClickSound.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

void Put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void Put32(QByteArray& b, uint32_t v) {
    Put16(b, uint16_t(v & 0xFFFF));
    Put16(b, uint16_t(v >> 16));
}

} // namespace

QByteArray RenderClickWave() {
    // A knock is a burst of noise that excites a few damped resonances of the wood; the
    // higher ones die out first. A fixed seed keeps the file the same from run to run.
    const int frames = Rate * 90 / 1000;
    struct TMode {
        double Frequency;
        double Amplitude;
        double Decay; // per second
    };
    const TMode modes[] = {{620, 0.55, 55}, {1180, 0.40, 80}, {2150, 0.30, 120}, {3400, 0.18, 170}};
    uint32_t seed = 0x1251u;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(int32_t(seed)) / 2147483648.0;
    };
    std::vector<double> samples(size_t(frames), 0.0);
    double lowPass = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / Rate;
        double v = 0;
        for (const TMode& m : modes) {
            v += m.Amplitude * std::exp(-m.Decay * t) * std::sin(2 * Pi * m.Frequency * t);
        }
        // The strike itself: two milliseconds of softened noise.
        lowPass += 0.35 * (noise() - lowPass);
        v += 0.9 * lowPass * std::exp(-t / 0.002);
        // A fast attack keeps the start from clicking electrically.
        v *= std::min(1.0, t / 0.0006);
        samples[size_t(i)] = v;
    }
    double peak = 0;
    for (double v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    const double gain = peak > 0 ? 0.7 / peak : 0;

    QByteArray data;
    for (double v : samples) {
        Put16(data, uint16_t(int16_t(std::lround(v * gain * 32767))));
    }
    QByteArray wave("RIFF");
    Put32(wave, uint32_t(36 + data.size()));
    wave += "WAVEfmt ";
    Put32(wave, 16);
    Put16(wave, 1); // integer samples
    Put16(wave, 1); // mono
    Put32(wave, Rate);
    Put32(wave, Rate * 2); // bytes per second
    Put16(wave, 2);        // bytes per frame
    Put16(wave, 16);       // bits per sample
    wave += "data";
    Put32(wave, uint32_t(data.size()));
    return wave + data;
}
