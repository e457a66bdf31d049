// The sound effects and music, made from simple waves and envelopes and written as WAV.

#include "sound.hpp"

#include <algorithm>
#include <cmath>

#include "colour.hpp"

namespace assetgen {

namespace {

// Turns a manifest entry into samples and samples into the bytes of a WAV file. synthesise() makes
// a silent Clip of the entry's length, seeded from its name, and hands it to the generator for its
// style, which mixes its waves and noise in through Clip::add(). The result is then scaled to a
// common peak, so the gains inside a generator set only the balance between its parts. wavBytes()
// is a separate step that packs such samples behind a header. Phases are counted in cycles, not
// radians, throughout the oscillators.
constexpr double kTau = 6.283185307179586;

// Expects a phase of zero or more, since fmod keeps the sign of a negative one and the wave would
// no longer alternate.
double square(double phase) {
    return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0;
}
double saw(double phase) {
    return 2.0 * std::fmod(phase, 1.0) - 1.0;
}
double sine(double phase) {
    return std::sin(kTau * phase);
}
// Equal temperament: 12 semitones double the frequency, so 3 gives about 523 Hz and -12 gives 220
// Hz.
double noteHz(double semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// The buffer a generator fills, with the random source and pitch factor that make two names of the
// same style sound different. The generator draws from rng in sequence, so adding or moving a draw
// changes everything that follows it in the clip.
struct Clip {
    std::vector<float> s;
    Rng rng;
    double pitch;  // 0.8 .. 1.25, from the name
    // The last three decimal digits of the seed choose the pitch: 500 gives 0.8 + 0.225 = 1.025.
    Clip(std::size_t n, std::uint32_t seed) : s(n, 0.0f), rng(seed), pitch(0.8 + (seed % 1000) / 2222.0) {}
    std::size_t size() const { return s.size(); }
    double t(std::size_t i) const { return double(i) / kSampleRate; }
    double progress(std::size_t i) const { return double(i) / s.size(); }
    // Samples past the end are dropped, so a note or tick may overrun the clip without a check by
    // its caller.
    void add(std::size_t i, double v) {
        if (i < s.size()) s[i] += static_cast<float>(v);
    }
};

// Attack then exponential fall, zero at the end so the clip never clicks.
double envelope(double p, double attack, double decay) {
    const double rise = attack > 0 ? std::min(1.0, p / attack) : 1.0;
    // The exponential alone never reaches zero: with decay 4 it still stands at 1.8% when the clip
    // ends. The last factor fades the final 2% of the clip to remove that step.
    return rise * std::exp(-p * decay) * std::min(1.0, (1.0 - p) * 50.0);
}

void blip(Clip& c) {
    double phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i), f = 880 * c.pitch * (p < 0.4 ? 1.0 : 1.5);
        // Adding up the phase keeps the wave continuous when the frequency jumps by a fifth at 40%
        // of the clip. Multiplying time by the new frequency would make it click.
        phase += f / kSampleRate;
        c.add(i, 0.35 * square(phase) * envelope(p, 0.02, 4));
    }
}

void chime(Clip& c) {
    const double base = noteHz(3 + c.rng.below(5)) * c.pitch;
    const double steps[] = {1.0, 1.25, 1.5, 2.0};
    for (int n = 0; n < 4; ++n) {
        // The four notes of a major chord enter at 0, 1/6, 1/3 and 1/2 of the clip and all ring on
        // to its end. Their decay runs in seconds, not progress: each halves in about 0.1 s
        // however long the clip is.
        const std::size_t start = c.size() * n / 6;
        for (std::size_t i = start; i < c.size(); ++i) {
            const double tt = c.t(i - start), p = c.progress(i);
            c.add(i, 0.22 * sine(base * steps[n] * tt) * std::exp(-tt * 7) * std::min(1.0, (1 - p) * 50));
        }
    }
}

void slash(Clip& c) {
    double low = 0, phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i);
        const double cutoff = 0.05 + 0.6 * (1 - p) * c.pitch;
        // A one-pole low-pass filter: low moves a fraction of the way towards each new noise
        // value, and a smaller fraction gives a duller sound. Here the fraction falls to 0.05, so
        // the hiss darkens as the stroke passes.
        low += (c.rng.unit() * 2 - 1 - low) * std::min(1.0, cutoff);
        phase += (1200 - 900 * p) * c.pitch / kSampleRate;
        c.add(i, (0.55 * low + 0.15 * saw(phase)) * envelope(p, 0.03, 6));
    }
}

void hit(Clip& c) {
    double phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i);
        phase += (180 - 120 * p) * c.pitch / kSampleRate;
        // The noise is only the click of contact: by 10% of the clip it is down to 5%, leaving the
        // falling thump.
        c.add(i,
              (0.6 * sine(phase) + 0.3 * (c.rng.unit() * 2 - 1) * std::exp(-p * 30)) * envelope(p, 0.005, 7));
    }
}

void magic(Clip& c) {
    double phase = 0, mod = 0;
    const double base = 300 + c.rng.below(400), ratio = 1.5 + c.rng.below(4) * 0.5,
                 rise = c.rng.unit() < 0.5 ? 1 : -1;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i), f = base * c.pitch * (1 + 0.6 * rise * p);
        mod += f * ratio / kSampleRate;
        phase += f * (1 + 0.02 * std::sin(kTau * 6 * c.t(i))) / kSampleRate;
        // Frequency modulation: the second oscillator pushes the phase of the first by up to 2
        // radians. The depth shrinks to zero, so a rich start thins out to a plain sine.
        c.add(i, 0.35 * std::sin(kTau * phase + 2.0 * (1 - p) * sine(mod)) * envelope(p, 0.1, 2.5));
    }
}

void boom(Clip& c) {
    double low = 0, phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i);
        low += (c.rng.unit() * 2 - 1 - low) * 0.06;
        phase += (70 - 40 * p) * c.pitch / kSampleRate;
        // Such heavy filtering leaves little of the noise, hence the gain above 1 to hold its own
        // against the sine.
        c.add(i, (1.4 * low + 0.5 * sine(phase)) * envelope(p, 0.01, 3));
    }
}

void whoosh(Clip& c) {
    double low = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i);
        // The filter opens as the clip goes on, the reverse of slash(), so the rush brightens
        // while the half sine swells and fades it.
        low += (c.rng.unit() * 2 - 1 - low) * (0.02 + 0.3 * p * c.pitch);
        c.add(i, 0.8 * low * std::sin(3.14159 * p) * std::min(1.0, (1 - p) * 50));
    }
}

// Lightning: a fast crackle of sharp snaps over hiss, then the thunder rolling away.
void crackle(Clip& c) {
    double low = 0, snap = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i);
        // Snaps come thick at the strike and thin out.
        if (c.rng.unit() < 0.012 * std::exp(-p * 4))
            snap = (c.rng.unit() < 0.5 ? -1 : 1) * (0.6 + 0.4 * c.rng.unit());
        // Each snap dies away by half in about ten samples, and a new one replaces what is left of
        // the last.
        snap *= 0.93;
        const double hiss = (c.rng.unit() * 2 - 1) * 0.35 * std::exp(-p * 9);
        low += (c.rng.unit() * 2 - 1 - low) * 0.03;
        const double rumble = 1.6 * low * std::min(1.0, p * 6) * std::exp(-p * 2.5);
        // A snap may fall on the very first samples, so the clip is also faded in over 40 of them.
        c.add(i, (snap + hiss + rumble) * std::min(1.0, (1 - p) * 50) * std::min(1.0, i / 40.0));
    }
}

// Fire: a low roar that swells and flickers, with the pops of burning.
void roar(Clip& c) {
    double low = 0, mid = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i), white = c.rng.unit() * 2 - 1;
        low += (white - low) * 0.04 * c.pitch;
        // Both filters follow the same white noise, so mid - low below leaves the band between
        // them, the airy part above the rumble.
        mid += (white - mid) * 0.25;
        // Two unrelated slow sines multiplied together keep the flicker, which stays between 0.5
        // and 1, from sounding regular.
        const double flicker = 0.75 + 0.25 * std::sin(kTau * 7 * c.t(i)) * std::sin(kTau * 2.3 * c.t(i));
        const double pop = c.rng.unit() < 0.002 ? (c.rng.unit() * 2 - 1) * std::min(1.0, i / 40.0) : 0.0;
        // The power moves the top of the swell forward, to about 31% of the clip.
        const double swell = std::sin(3.14159 * std::pow(p, 0.6));
        c.add(i, ((2.2 * low + 0.25 * (mid - low)) * flicker * swell + pop) * std::min(1.0, (1 - p) * 50));
    }
}

// Ice: glassy high partials that ring and tinkle as crystals form.
void freeze(Clip& c) {
    const double base = 1500 * c.pitch;
    for (int n = 0; n < 9; ++n) {
        // Later partials start later and higher, with some scatter. The first always starts at 0
        // and the ninth between 47% and 67% of the clip, so there is time left for it to ring.
        const std::size_t start =
            static_cast<std::size_t>(c.size() * (n / 12.0) * (0.7 + 0.3 * c.rng.unit()));
        const double hz = base * (1 + 0.37 * n + 0.1 * c.rng.unit());
        for (std::size_t i = start; i < c.size(); ++i) {
            const double tt = c.t(i - start), p = c.progress(i);
            // The overtone at 2.76 times the pitch is not a whole multiple, which makes the tone
            // glassy rather than musical.
            c.add(i, 0.16 * (sine(hz * tt) + 0.4 * sine(hz * 2.76 * tt)) * std::exp(-tt * 14) *
                         std::min(1.0, (1 - p) * 50));
        }
    }
    double hiss = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i), white = c.rng.unit() * 2 - 1;
        hiss += (white - hiss) * 0.7;
        // Subtracting the low-passed noise leaves only its high part, a faint frost over the
        // partials.
        c.add(i, 0.12 * (white - hiss) * std::sin(3.14159 * p));
    }
}

// Water: a rush of noise whose colour sweeps down as the wave breaks, and a few drops.
void splash(Clip& c) {
    double a = 0, b = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i), white = c.rng.unit() * 2 - 1;
        const double k = 0.05 + 0.4 * (1 - p);
        a += (white - a) * k;
        // A second filter with the same k follows the first. Taking part of b from a thins the
        // lowest sounds, and as k falls from 0.45 to 0.05 the band left over slides down.
        b += (a - b) * k;
        const double drop = c.rng.unit() < 0.0015 ? 0.5 * std::min(1.0, i / 40.0) : 0.0;
        c.add(i, (1.3 * (a - b * 0.6) * std::sin(3.14159 * std::pow(p, 0.5)) + drop) *
                     std::min(1.0, (1 - p) * 50));
    }
}

// Darkness: two low tones beating against each other under a breath of noise.
void drone(Clip& c) {
    double low = 0;
    const double hz = 70 * c.pitch;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double p = c.progress(i), tt = c.t(i);
        low += (c.rng.unit() * 2 - 1 - low) * 0.02;
        // The second tone is 1.5% sharp, so at 70 Hz the two swell and cancel about once a second.
        const double tone = sine(hz * tt) + 0.8 * sine(hz * 1.015 * tt) + 0.3 * saw(hz * 2 * tt);
        c.add(i, (0.35 * tone + 1.2 * low) * std::sin(3.14159 * p) * std::min(1.0, (1 - p) * 50));
    }
}

// A looping tune: 16 beats that fill the clip exactly, melody on a pentatonic scale over a four
// chord progression, bass on the beat and a soft tick on the off-beat. Notes end inside their beat
// so the loop point is silent.
void tune(Clip& c, bool minor) {
    const int beats = 16;
    // Measured in samples and kept fractional, so rounding does not add up over the beats. An 8 s
    // clip has beats of half a second.
    const double beat = double(c.size()) / beats;
    const int root = -12 + c.rng.below(7);
    const int major[] = {0, 2, 4, 7, 9}, minorScale[] = {0, 3, 5, 7, 10};
    const int* scale = minor ? minorScale : major;
    const int chords[] = {0, 7, 9, 5};
    auto note = [&](double startBeat, double lengthBeats, double hz, double gain, bool squareWave) {
        const std::size_t start = static_cast<std::size_t>(startBeat * beat);
        // Sounding for nine tenths of its slot lets a note finish its release before the next
        // begins.
        const std::size_t len = static_cast<std::size_t>(lengthBeats * beat * 0.9);
        for (std::size_t k = 0; k < len && start + k < c.size(); ++k) {
            const double p = double(k) / len, ph = hz * k / kSampleRate;
            const double wave = squareWave ? 0.5 * square(ph) + 0.5 * sine(ph) : sine(ph);
            c.add(start + k,
                  gain * wave * std::min(1.0, p * 40) * std::min(1.0, (1 - p) * 10) * (1 - 0.5 * p));
        }
    };
    int degree = 0;
    for (int b = 0; b < beats; ++b) {
        const int chord = chords[(b / 4) % 4];
        note(b, 1, noteHz(root - 12 + chord), 0.28, false);
        for (int half = 0; half < 2; ++half) {
            if (c.rng.unit() < 0.2) continue;  // a rest now and then
            // The melody walks at most two scale steps at a time within two octaves, and a rest
            // leaves its place unchanged. Degree 7 in major, for example, is scale[2] + 12 = 16
            // semitones above the melody's root.
            degree = std::clamp(degree + c.rng.below(5) - 2, 0, 9);
            const int semis = scale[degree % 5] + 12 * (degree / 5);
            note(b + half * 0.5, 0.5, noteHz(root + 12 + semis), 0.16, true);
        }
        const std::size_t tick = static_cast<std::size_t>((b + 0.5) * beat);
        for (std::size_t k = 0; k < 300; ++k)
            c.add(tick + k, 0.06 * (c.rng.unit() * 2 - 1) * (1 - k / 300.0));
    }
}

// A victory fanfare played once: a rising arpeggio and a held chord.
void fanfare(Clip& c) {
    const double beat = c.size() / 8.0;
    const int steps[] = {0, 4, 7, 12};
    for (int n = 0; n < 4; ++n)
        for (std::size_t k = 0; k < beat * 0.9; ++k) {
            const double p = k / (beat * 0.9);
            // The notes start every 0.75 beat but last 0.9, so each overlaps the next. The last
            // ends at beat 3.15, before the chord enters at 3.5 and fills the remaining 4.5 of the
            // 8 beats.
            c.add(static_cast<std::size_t>(n * beat * 0.75) + k,
                  0.25 * square(noteHz(steps[n]) * k / kSampleRate) * (1 - p) * std::min(1.0, p * 40));
        }
    for (int semis : {0, 4, 7, 12})
        for (std::size_t k = 0; k < beat * 4.5; ++k) {
            const double p = k / (beat * 4.5);
            c.add(static_cast<std::size_t>(3.5 * beat) + k,
                  0.13 *
                      (0.5 * square(noteHz(semis) * k / kSampleRate) +
                       0.5 * sine(noteHz(semis) * k / kSampleRate)) *
                      std::min(1.0, p * 30) * std::min(1.0, (1 - p) * 8));
        }
}

}  // namespace

// Must list exactly the styles synthesise() handles: a name added here without a branch there
// would be played as the fanfare.
bool isSoundStyle(const std::string& style) {
    for (const char* s : {"blip", "chime", "slash", "hit", "magic", "boom", "whoosh", "crackle", "roar",
                          "freeze", "splash", "drone", "tune", "tune_minor", "fanfare"})
        if (style == s) return true;
    return false;
}

// An unknown style gives an empty vector. The clip's seed comes from the name, so renaming a sound
// changes its pitch or notes in the styles that use them.
std::vector<float> synthesise(const ManifestEntry& e) {
    if (!isSoundStyle(e.style)) return {};
    Clip c(static_cast<std::size_t>(e.seconds * kSampleRate), hashName(e.name));
    const std::string& s = e.style;
    if (s == "blip")
        blip(c);
    else if (s == "chime")
        chime(c);
    else if (s == "slash")
        slash(c);
    else if (s == "hit")
        hit(c);
    else if (s == "magic")
        magic(c);
    else if (s == "boom")
        boom(c);
    else if (s == "whoosh")
        whoosh(c);
    else if (s == "crackle")
        crackle(c);
    else if (s == "roar")
        roar(c);
    else if (s == "freeze")
        freeze(c);
    else if (s == "splash")
        splash(c);
    else if (s == "drone")
        drone(c);
    else if (s == "tune" || s == "tune_minor")
        tune(c, s == "tune_minor");
    else
        fanfare(c);
    // Bring every clip to the same loudness.
    float peak = 0;
    for (float v : c.s) peak = std::max(peak, std::fabs(v));
    // A silent or empty clip is left alone, as it would divide by zero. Otherwise the loudest
    // sample ends at 0.8: with a peak of 0.5, a sample of 0.25 becomes 0.4.
    if (peak > 0)
        for (float& v : c.s) v = v / peak * 0.8f;
    return c.s;
}

std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    // Shifting the bytes out writes little-endian order, as WAV requires, whatever the byte order
    // of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // Clamping first keeps a sample outside -1..1 from wrapping round in 16 bits. A sample of 0.8
    // is stored as 26214, and negative values keep their two's complement bits through the
    // unsigned cast.
    for (float v : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return out;
}

}  // namespace assetgen
