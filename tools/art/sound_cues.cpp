/*
 * Builds short sounds from sine waves and seeded noise and packs samples into WAVE bytes. A cue
 * starts as a silent buffer of fixed length, and strike, noiseBurst and sweep add their layers
 * into it. finish must come last: it scales the sum to a set peak and fades both ends, so the
 * layers' amplitudes matter only relative to each other. A layer that would outlast the buffer is
 * cut at its end, under that fade. soundCues pairs the results with file names, and wavFile turns
 * one cue's samples into a complete file.
 */
#include "tools/art/sound_cues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace vk::art {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = CueSampleRate;

using Buffer = std::vector<float>;

// The length is rounded to whole samples: 0.060 s gives 1323. It also fixes the length of the cue,
// since no later step grows the buffer.
Buffer silence(double seconds) {
    return Buffer(std::size_t(std::lround(seconds * Rate)), 0.0f);
}

// A fixed-seed generator: the same noise, and so the same file, every build.
class Noise {
public:
    // The seed must not be 0: shifts and exclusive-ors would keep the state at 0 for ever.
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The divisor is half of the largest 32-bit value, so the result spans -1 to 1.
        return m_state / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t m_state;
};

// Smooth 0..1 ramp over `length` seconds, so no cue starts or stops on a step.
double ramp(double t, double length) {
    // Tested first, so a length of 0 means no ramp at all and never reaches the division below.
    if (length <= 0 || t >= length)
        return 1.0;
    if (t <= 0)
        return 0.0;
    return 0.5 - 0.5 * std::cos(Pi * t / length);
}

struct Partial {
    double ratio;  // of the fundamental
    double amp;
    // Used by strike alone, where it is a divisor and must be above 0. sweep shapes its tone by
    // the envelope and ignores it, hence the zeros passed there.
    double decay;  // time constant, seconds
};

// A struck sound: partials that die away at their own rates.
void strike(Buffer& b, double start, double freq, double amp, std::initializer_list<Partial> partials,
            double attack = 0.002) {
    const std::size_t first = std::size_t(std::lround(start * Rate));
    for (std::size_t i = first; i < b.size(); ++i) {
        // Time counts from the strike's own start, so each sine begins at zero wherever the strike
        // lies in the buffer.
        const double t = (double(i) - double(first)) / Rate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.amp * std::exp(-t / p.decay) * std::sin(2 * Pi * freq * p.ratio * t);
        b[i] += float(amp * ramp(t, attack) * v);
    }
}

// Band-limited noise burst: a first difference removes the rumble, a one-pole
// low-pass the hiss.
void noiseBurst(Buffer& b, double start, double amp, double decay, double smoothing, std::uint32_t seed) {
    Noise noise(seed);
    const std::size_t first = std::size_t(std::lround(start * Rate));
    double previous = 0, low = 0;
    for (std::size_t i = first; i < b.size(); ++i) {
        const double t = (double(i) - double(first)) / Rate;
        const double x = noise.next();
        const double high = x - previous;
        previous = x;
        // smoothing runs from 0 to 1: at 1 the low-pass lets everything through, and smaller
        // values sound duller.
        low += (high - low) * smoothing;
        b[i] += float(amp * ramp(t, 0.001) * std::exp(-t / decay) * low);
    }
}

// A tone whose pitch follows `pitch(t)`, shaped by `envelope(t)`.
template <typename Pitch, typename Envelope>
void sweep(Buffer& b, double start, double amp, std::initializer_list<Partial> partials, Pitch pitch,
           Envelope envelope) {
    const std::size_t first = std::size_t(std::lround(start * Rate));
    double phase = 0;
    for (std::size_t i = first; i < b.size(); ++i) {
        const double t = (double(i) - double(first)) / Rate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.amp * std::sin(phase * p.ratio);
        b[i] += float(amp * envelope(t) * v);
        // The phase is summed sample by sample. Computing it as pitch(t) * t would apply each new
        // pitch to the time already passed and bend the glide.
        phase += 2 * Pi * pitch(t) / Rate;
    }
}

// Scales to the wanted peak and fades both ends to silence.
Buffer finish(Buffer b, double peak, double fadeIn, double fadeOut) {
    float largest = 0;
    for (float v : b)
        largest = std::max(largest, std::abs(v));
    // An all-silent buffer gets gain 0 instead of a division by zero. The gain is set before the
    // fades, so the final peak can be lower than asked but not higher.
    const double gain = largest > 0 ? peak / largest : 0;
    const double length = double(b.size()) / Rate;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / Rate;
        // Taking one sample off the remaining time makes the fade reach zero on the last sample
        // itself.
        b[i] = float(b[i] * gain * ramp(t, fadeIn) * ramp(length - t - 1.0 / Rate, fadeOut));
    }
    return b;
}

// A 170 Hz thud with a knock at 170 * 2.7 = 459 Hz that dies twice as fast, and a click of noise
// on top.
Buffer stepCue() {
    Buffer b = silence(0.060);
    strike(b, 0, 170, 1.0, {{1, 1.0, 0.014}, {2.7, 0.45, 0.007}}, 0.0015);
    noiseBurst(b, 0, 0.35, 0.003, 0.3, 11);
    return finish(b, 0.45, 0.0015, 0.015);
}

Buffer diceCue() {
    Buffer b = silence(0.040);
    noiseBurst(b, 0, 0.6, 0.004, 0.6, 23);
    strike(b, 0, 2300, 0.5, {{1, 1.0, 0.006}, {1.587, 0.6, 0.004}, {2.217, 0.3, 0.003}}, 0.001);
    return finish(b, 0.35, 0.001, 0.010);
}

Buffer luckCue() {
    Buffer b = silence(0.400);
    // C, E, G and the C above, 70 ms apart and ringing into each other. The last gets a longer
    // decay, as nothing follows it.
    const double notes[] = {1046.50, 1318.51, 1567.98, 2093.00};
    for (int i = 0; i < 4; ++i) {
        const double decay = i == 3 ? 0.16 : 0.11;
        strike(b, 0.07 * i, notes[i], 1.0, {{1, 1.0, decay}, {2, 0.25, decay * 0.6}, {3, 0.08, decay * 0.4}}, 0.004);
    }
    return finish(b, 0.6, 0.002, 0.040);
}

Buffer trainCue() {
    Buffer b = silence(0.700);
    // A short toot and a long one, a soft major chord that rises into pitch.
    struct Toot {
        double start, length;
    };
    // The first toot ends at 0.17 s, and after a gap of 60 ms the second runs to 0.70 s, the end
    // of the buffer.
    for (Toot toot : {Toot{0.0, 0.17}, Toot{0.23, 0.47}}) {
        auto envelope = [toot](double t) {
            if (t >= toot.length)
                return 0.0;
            return ramp(t, 0.035) * ramp(toot.length - t, toot.length > 0.3 ? 0.16 : 0.05);
        };
        for (double freq : {587.33, 739.99, 880.0}) {
            auto pitch = [freq](double t) {
                // Starts five percent flat and is in tune after 70 ms: 880 Hz begins at 836. The
                // vibrato then moves it by 0.4 percent, 5.5 times a second.
                const double glide = 0.95 + 0.05 * std::min(1.0, t / 0.07);
                return freq * glide * (1 + 0.004 * std::sin(2 * Pi * 5.5 * t));
            };
            sweep(b, toot.start, 0.33, {{1, 1.0, 0}, {2, 0.28, 0}, {3, 0.1, 0}}, pitch, envelope);
        }
        // Breath of the whistle.
        Noise noise(toot.start > 0 ? 37 : 31);
        const std::size_t first = std::size_t(std::lround(toot.start * Rate));
        double low = 0;
        for (std::size_t i = first; i < b.size(); ++i) {
            low += (noise.next() - low) * 0.25;
            // Sharing the toot's envelope makes the breath stop with it.
            b[i] += float(0.10 * envelope((double(i) - double(first)) / Rate) * low);
        }
    }
    return finish(b, 0.6, 0.003, 0.030);
}

// Two clanks, the second lower and weaker, over a tone that falls by an octave, from 196 to 98 Hz,
// in the cue's 0.6 s. The partials in iron are not whole multiples, which gives the metallic ring.
Buffer jailCue() {
    Buffer b = silence(0.600);
    const std::initializer_list<Partial> iron = {
        {1, 1.0, 0.25}, {2.23, 0.7, 0.15}, {3.68, 0.5, 0.09}, {6.06, 0.35, 0.06}, {8.78, 0.25, 0.04}};
    strike(b, 0.0, 142, 1.0, iron, 0.002);
    noiseBurst(b, 0.0, 0.5, 0.010, 0.35, 41);
    strike(b, 0.26, 119, 0.7, iron, 0.002);
    noiseBurst(b, 0.26, 0.35, 0.010, 0.35, 43);
    // The low fall under the clank.
    sweep(b, 0.0, 0.45, {{1, 1.0, 0}, {2, 0.2, 0}},
          [](double t) { return 196.0 * std::pow(0.5, t / 0.6); },
          [](double t) { return ramp(t, 0.02) * std::exp(-t / 0.3); });
    return finish(b, 0.65, 0.002, 0.060);
}

Buffer waterCue() {
    Buffer b = silence(0.300);
    // A drop's "bloop" is a pure tone sliding quickly upwards as it fades.
    auto drop = [&b](double start, double from, double amp) {
        // From 350 Hz the pitch meets the 2200 Hz cap after about 74 ms, when the envelope is down
        // to some 7 percent.
        sweep(b, start, amp, {{1, 1.0, 0}},
              [from](double t) { return std::min(2200.0, from * std::exp(t / 0.04)); },
              [](double t) { return ramp(t, 0.003) * std::exp(-t / 0.028); });
    };
    drop(0.0, 350, 1.0);
    drop(0.12, 480, 0.55);
    drop(0.21, 420, 0.3);
    return finish(b, 0.6, 0.002, 0.030);
}

Buffer taxCue() {
    Buffer b = silence(0.350);
    const std::initializer_list<Partial> coin = {{1, 1.0, 0.02}, {1.5, 0.6, 0.015}, {2.0, 0.4, 0.01}};
    strike(b, 0.000, 3150, 0.5, coin, 0.001);
    strike(b, 0.045, 3420, 0.45, coin, 0.001);
    strike(b, 0.085, 2980, 0.4, coin, 0.001);
    noiseBurst(b, 0.0, 0.15, 0.006, 0.7, 53);
    // The partial at twice the frequency is the strongest, so the bell is heard near 2637 Hz with
    // a faint octave below.
    strike(b, 0.11, 1318.51, 1.0, {{2, 1.0, 0.14}, {3, 0.5, 0.10}, {4, 0.3, 0.07}, {1, 0.3, 0.20}}, 0.002);
    return finish(b, 0.55, 0.001, 0.040);
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t((v >> shift) & 0xFF));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

} // namespace

// Every call synthesises all the cues again.
std::vector<SoundCue> soundCues() {
    return {
        {"Step.wav", stepCue()},   {"Kocka.wav", diceCue()}, {"Lucky.wav", luckCue()}, {"Vonat.wav", trainCue()},
        {"borton.wav", jailCue()}, {"Viz.wav", waterCue()},  {"Ado.wav", taxCue()},
    };
}

std::vector<std::uint8_t> wavFile(const std::vector<float>& samples, int sampleRate) {
    // Two bytes per sample: the 1323 samples of stepCue give 2646 bytes of data and a file of
    // 2690.
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);                          // size of the format chunk
    put16(out, 1);                           // PCM
    put16(out, 1);                           // mono
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate) * 2); // bytes per second
    put16(out, 2);                           // bytes per frame
    put16(out, 16);                          // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (float v : samples) {
        // Clamping comes first, since a sample beyond 1 would not fit in 16 bits; 0.45 becomes
        // 14745.
        const long s = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
        put16(out, std::uint16_t(std::int16_t(s)));
    }
    return out;
}

} // namespace vk::art
