// Rollivan's sound kit and music, synthesised from oscillators, noise, envelopes,
// filters and a small reverb. Every random choice comes from a fixed seed, so two
// runs write byte-identical files.
//
//   synth_sounds [DIR]           write every clip into DIR (default assets/audio)
//   synth_sounds --check [DIR]   read the clips in DIR back and print a table of
//                                duration, peak and RMS; exits 1 when a clip is
//                                missing, clips, carries DC, clicks at its ends,
//                                (for music) jumps at the loop point, or is not
//                                byte for byte what this tool renders now
//
// Sound effects are 16-bit mono 44.1 kHz; music loops are 16-bit stereo 44.1 kHz, the
// device's own rate, so nothing is resampled on the way to the speakers.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Renders short effects and looping stereo music from code, then either writes them as WAV files
// or compares files on disk with a fresh render. Small generators return float buffers that mixAt
// layers; finish() levels an effect, while music text is parsed into notes and chords, placed on
// tracks by Loop and cut to one seamless pass by mixdown(). The kEffects and kMusic tables drive
// both generate() and check(). Oscillators, filters and random generators carry state from sample
// to sample, so they must be stepped once per sample and in order. Changing a seed or the order of
// draws changes the audio.
constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

// ---------------------------------------------------------------- randomness

// Draw each random number in its own statement: the order in which a call's arguments are
// evaluated differs between compilers, and with it every clip that draws twice in one call.
// splitmix64: tiny, fast and identical on every platform (unlike <random>'s
// distributions, whose output is left to the standard library).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // The state moves on by one fixed step per call and the rest only scrambles a copy of it, so a
    // value depends on the seed and on how many draws came before. Inserting or removing one draw
    // therefore changes what every later draw from the same object returns.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, which a double holds exactly, and scales them by 2^-53. The result
    // lies in [0, 1) and never reaches 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return 2.0 * uniform() - 1.0; }

private:
    uint64_t state_;
};

// Rounds to the nearest sample: 0.02 s gives 882, and 0.0015 s gives 66 (from 66.15). Zero and
// negative times return 0 first, because converting a negative double to an unsigned type is
// undefined.
size_t samples(double sec) { return sec <= 0.0 ? 0 : size_t(sec * kRate + 0.5); }
// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: 81 gives 880 Hz and 60
// gives about 261.6 Hz. Fractional notes work too.
double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }
// Decibels of amplitude, not power, hence the division by 20: -20 dB gives 0.1 and -1 dB gives
// about 0.891.
double dbGain(double db) { return std::pow(10.0, db / 20.0); }
double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// ---------------------------------------------------------------- envelopes

// Linear attack, then exponential decay with time constant tau.
double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // With a zero attack this branch is never taken, so nothing divides by zero.
    if (t < attack) return t / attack;
    // At t == attack the exponent is 0, so the decay starts from the 1.0 the attack reached. With
    // attack 0.002 and tau 0.06 the level at 0.062 s is about 0.37. It never reaches zero by
    // itself; the fade in render() ends the sound.
    return std::exp(-(t - attack) / tau);
}

// Attack, decay to sustain, hold while the gate is open, quadratic release.
double adsr(double t, double a, double d, double s, double r, double gate) {
    // The curve without its release, kept apart so that it can be asked both for the level now and
    // for the level at the moment the gate closes.
    auto level = [&](double x) {
        if (x < a) return x / a;
        if (x < a + d) return 1.0 - (1.0 - s) * (x - a) / d;
        return s;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return level(t);
    double rel = (t - gate) / r;
    if (rel >= 1.0) return 0.0;
    // The release starts from the level the note had when the gate closed, not from the sustain
    // level, so a short note does not jump. With a 0.005, d 0.1, s 0.65 and a gate of 0.05 s the
    // decay is unfinished and the release starts from about 0.84.
    return level(gate) * (1.0 - rel) * (1.0 - rel);
}

// Smooth bump that rises from 0 at t=0 to 1 at `peak` and falls back to 0 at `dur`.
double swell(double t, double peak, double dur) {
    if (t <= 0.0 || t >= dur) return 0.0;
    // Squared quarter sine, so the slope is zero at the start and at the peak; halfway to the peak
    // the value is 0.5. The early return above means this branch only runs with peak > 0 and the
    // next one only with dur > peak, so neither divides by zero.
    if (t < peak) return std::pow(std::sin(0.5 * kPi * t / peak), 2.0);
    return std::pow(std::cos(0.5 * kPi * (t - peak) / (dur - peak)), 2.0);
}

// Exponential glide from f0 to f1 over `dur`, holding f1 afterwards.
double glide(double t, double dur, double f0, double f1) {
    // Equal times give equal frequency ratios, which the ear hears as an even slide. Halfway from
    // 300 to 820 Hz the result is about 496 Hz, not the arithmetic middle of 560. Both frequencies
    // must be positive, and times before 0 hold f0.
    return f0 * std::pow(f1 / f0, clamp01(t / dur));
}

// ---------------------------------------------------------------- oscillators

enum class Wave { Sine, Triangle, Square, Pulse25, Saw };

// Polynomial band-limited step: removes most aliasing of the hard edges.
double polyBlep(double t, double dt) {
    // `t` is a phase in [0, 1) and `dt` the phase step per sample. Just after a jump at phase 0
    // the correction climbs from -1 to 0, and just before it from 0 to +1, so a step from -1 to +1
    // passes through 0. Elsewhere it is zero. With dt == 0 neither branch is taken, so nothing
    // divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One running oscillator. The phase is counted in cycles and accumulated, not computed from time,
// so the frequency may change on every sample without a jump in the wave. Two layers of a sound
// need two objects: a shared one would advance twice per sample and sound at the wrong pitch.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}

    // Reads the waveform at the current phase, then advances by one sample at `freq`.
    double next(Wave w, double freq) {
        // 0.49 keeps the step just under half a cycle per sample (21609 Hz), the highest pitch
        // that can be represented. It also guarantees that the single subtraction at the end is
        // enough to bring the phase back under 1.
        double dt = std::clamp(freq / kRate, 0.0, 0.49);
        double t = phase_;
        double v = 0.0;
        switch (w) {
        case Wave::Sine: v = std::sin(kTwoPi * t); break;
        case Wave::Triangle: {
            // Shifted by a quarter cycle so that the triangle, like the sine, starts at 0 and
            // rises: t = 0 gives 0, t = 0.25 gives +1 and t = 0.75 gives -1.
            double u = t + 0.25;
            if (u >= 1.0) u -= 1.0;
            v = 1.0 - 4.0 * std::fabs(u - 0.5);
            break;
        }
        case Wave::Square: v = pulse(t, dt, 0.5); break;
        case Wave::Pulse25: v = pulse(t, dt, 0.25); break;
        // The ramp drops from +1 to -1 where the phase wraps. That is a falling edge, so the
        // correction is subtracted, where pulse() adds it for its rising edge.
        case Wave::Saw: v = 2.0 * t - 1.0 - polyBlep(t, dt); break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return v;
    }

    // Returns the current phase in [0, 1), then advances: the carrier of an FM pair.
    double advance(double freq) {
        double t = phase_;
        phase_ += freq / kRate;
        // The frequency is not clamped here, so floor() is used to wrap however large the step
        // was.
        phase_ -= std::floor(phase_);
        return t;
    }

private:
    static double pulse(double t, double dt, double width) {
        // The wave is high for the first `width` of the cycle, so it has a rising edge at phase 0
        // and a falling one at phase `width`.
        double v = t < width ? 1.0 : -1.0;
        v += polyBlep(t, dt);
        // Shifts the phase so that the falling edge lands on 0, where polyBlep() expects its jump.
        // For width 0.25, t = 0.25 becomes 1.0 and wraps to 0.
        double t2 = t + (1.0 - width);
        if (t2 >= 1.0) t2 -= 1.0;
        v -= polyBlep(t2, dt);
        // For width 0.25 the mean is -0.5, so after this the wave swings between +1.5 and -0.5.
        // For width 0.5 the term is 0.
        return v - (2.0 * width - 1.0);  // a narrow pulse carries DC; take it out
    }
    double phase_;
};

// ---------------------------------------------------------------- filters

// Trapezoidal state-variable filter (Simper); stays stable under fast cutoff sweeps.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoff, double q) {
        // tan() below runs away as the cutoff nears half the sample rate, so it is held to 19845
        // Hz at most. The floor of 10 Hz keeps g above zero.
        cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
        double g = std::tan(kPi * cutoff / kRate);
        // A higher q means less damping and a narrower, longer ringing band. The floor of 0.05
        // limits k to 20 and rules out a division by zero.
        double k = 1.0 / std::max(q, 0.05);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        // Solves both integrators for this sample together, from the input and the two stored
        // states; v1 is the band-pass integrator and v2 the low-pass one.
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The state the next sample starts from, by the trapezoidal rule. A filter must therefore
        // see each sample of one signal in order, and must not be shared between two signals.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        // The three outputs add up to the input x, so a caller can pick one without losing track
        // of the others.
        return {v2, k * v1, x - k * v1 - v2};  // band normalised to unity gain at the centre
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

enum class Pass { Low, Band, High };

double pick(const Svf::Out& o, Pass p) {
    return p == Pass::Low ? o.low : p == Pass::High ? o.high : o.band;
}

// A gentle smoother, used both to darken echoes and noise and to turn white noise into slow random
// wander for loudness and pitch.
class OnePole {
public:
    double lowpass(double x, double cutoff) {
        // The share of the remaining distance covered per sample. At 30 Hz it is about 0.0043, so
        // fast noise comes out much smaller than it went in; that is why callers multiply the
        // result by 5 to 12 or so before using it as modulation.
        double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        z_ += a * (x - z_);
        return z_;
    }

private:
    double z_ = 0.0;
};

// Removes DC below about 20 Hz.
void dcBlock(Buffer& b) {
    double x1 = 0.0, y1 = 0.0;
    // About 0.99715. A constant input gives s - x1 = 0 from the second sample on, so what is left
    // of it shrinks by this factor per sample. Values closer to 1 remove less bass and take longer
    // to settle.
    const double r = 1.0 - kTwoPi * 20.0 / kRate;
    for (float& s : b) {
        double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = float(y);
    }
}

// Freeverb-style reverb: parallel damped combs into series all-passes.
class Reverb {
public:
    // Sizes are delays in samples: the combs span 1116 to 1617, about 25 to 37 ms, and all differ
    // so that their echoes do not fall together. `spread` lengthens each line; mixdown() gives the
    // two ears different spreads to make the tail wide.
    Reverb(double room, double damp, int spread) {
        static constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kAllpasses{556, 441, 341, 225};
        for (int n : kCombs) combs_.push_back({Buffer(size_t(n + spread), 0.0f), 0, 0.0});
        for (int n : kAllpasses) allpasses_.push_back({Buffer(size_t(n + spread), 0.0f), 0, 0.0});
        // Room 0 to 1 maps to a feedback of 0.70 to 0.98, so 0.75 gives 0.91. It must stay below
        // 1, or the combs would grow instead of dying away.
        feedback_ = 0.7 + 0.28 * room;
        damp_ = 0.4 * damp;
    }
    double process(double x) {
        // The outputs of eight combs are summed, each with a long build-up, so the input is scaled
        // well down first. The factor 3.0 on return brings part of that level back.
        double in = x * 0.015;
        double out = 0.0;
        for (Line& c : combs_) {
            double y = c.buf[c.pos];
            // A low-pass inside the feedback path: highs lose a little more on each trip round, so
            // the tail gets duller as it fades. The slot is read before it is overwritten, so y is
            // what was stored one full line length ago.
            c.store = y * (1.0 - damp_) + c.store * damp_;
            c.buf[c.pos] = float(in + c.store * feedback_);
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        for (Line& a : allpasses_) {
            double y = a.buf[a.pos];
            // The write must use `out` from before this stage, so it comes ahead of the line that
            // replaces it. Each stage thickens the echoes and passes its result to the next one in
            // series.
            a.buf[a.pos] = float(out + y * 0.5);
            a.pos = (a.pos + 1) % a.buf.size();
            out = y - out;
        }
        return out * 3.0;
    }

private:
    // Delay line used for combs and all-passes alike. `pos` is both the oldest sample and the slot
    // to overwrite; `store` is the damping filter's memory and stays 0 in an all-pass.
    struct Line {
        Buffer buf;
        size_t pos;
        double store;
    };
    std::vector<Line> combs_, allpasses_;
    double feedback_, damp_;
};

// ---------------------------------------------------------------- buffers

// Samples fn(t) over `dur`; the last few milliseconds fade out so that no layer
// stops abruptly in the middle of a mix.
template <class Fn>
Buffer render(double dur, Fn&& fn) {
    Buffer b(samples(dur));
    // Calls fn exactly once per sample with rising time. Generators depend on this, since their
    // lambdas step oscillators, filters and random draws on each call.
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(fn(double(i) / kRate));
    // The fade covers 20 ms (882 samples), or a quarter of a shorter buffer: a 10 ms click of 441
    // samples fades over its last 110. The loop below runs backwards from the end, so the very
    // last sample gets a gain of 0.
    size_t fade = std::min(samples(0.02), b.size() / 4);
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fade)));
    return b;
}

// Adds, never replaces, and lengthens dst when the sound runs past its end, so a mix can start
// from an empty buffer. The sum may exceed 1.0 here: floats hold it, and finish() or mixdown()
// sets the level afterwards.
void mixAt(Buffer& dst, const Buffer& src, double atSec = 0.0, double gain = 1.0) {
    size_t off = samples(atSec);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += float(gain * src[i]);
}

Buffer withReverb(const Buffer& dry, double room, double damp, double wet, double tailSec) {
    Reverb rv(room, damp, 0);
    // The extra tailSec is fed with silence so that the reverb can ring out after the dry sound
    // has ended. The dry signal itself passes at full level, with `wet` scaling only what is added
    // to it.
    Buffer out(dry.size() + samples(tailSec), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = i < dry.size() ? dry[i] : 0.0;
        out[i] = float(x + wet * rv.process(x));
    }
    return out;
}


template <class Cutoff>
Buffer filtered(const Buffer& in, Pass p, Cutoff&& cutoff, double q) {
    Svf f;
    Buffer out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = float(pick(f.process(in[i], cutoff(double(i) / kRate), q), p));
    return out;
}

// ---------------------------------------------------------------- generators

// A tone whose pitch and loudness are curves of time.
template <class Freq, class Amp>
Buffer tone(double dur, Wave w, Freq&& freq, Amp&& amp) {
    Osc osc;
    // freq and amp are read once per sample. Because the oscillator accumulates phase, a gliding
    // freq gives the pitch it names at each moment.
    return render(dur, [&](double t) { return amp(t) * osc.next(w, freq(t)); });
}

// White noise through a swept filter.
template <class Cutoff, class Amp>
Buffer noise(double dur, uint64_t seed, Pass p, Cutoff&& cutoff, double q, Amp&& amp) {
    // Generator and filter belong to this call, so the same arguments give the same samples
    // wherever the call stands. An amp curve that needs randomness of its own brings its own Rng,
    // as stoneSlide() does.
    Rng rng(seed);
    Svf f;
    return render(dur, [&](double t) { return amp(t) * pick(f.process(rng.bipolar(), cutoff(t), q), p); });
}


// One overtone: its frequency as a multiple of the base, its starting level, and its decay time
// constant in seconds.
struct Partial {
    double ratio, gain, tau;
};

// A struck bar or bell: inharmonic partials, each with its own decay.
Buffer struck(double dur, double freq, std::initializer_list<Partial> partials) {
    std::vector<Partial> ps(partials);
    return render(dur, [=](double t) {
        double v = 0.0;
        for (const Partial& p : ps) {
            // Leaves out partials above 19845 Hz, which would fold back as false low tones. For a
            // marimba bar at 3136 Hz the 9.2 partial would lie at about 28850 Hz and is dropped,
            // while the 3.9 one at about 12230 Hz stays.
            if (freq * p.ratio > kRate * 0.45) continue;
            v += p.gain * std::exp(-t / p.tau) * std::sin(kTwoPi * freq * p.ratio * t);
        }
        // A 1.5 ms ramp over the sum of the partials, so the strike is quick but not a hard edge.
        return v * clamp01(t / 0.0015);
    });
}

Buffer glock(double dur, double freq, double tau) {
    // The overtones are not whole multiples of the base, which gives the metallic ring, and the
    // higher ones fade sooner: with tau 0.5 the three last 0.5, 0.2 and 0.1 s.
    return struck(dur, freq, {{1.0, 1.0, tau}, {2.756, 0.35, tau * 0.4}, {5.404, 0.15, tau * 0.2}});
}

// Works on its own copy. A silent buffer comes back unchanged, since scaling it would divide by
// zero.
Buffer normalized(Buffer b, double peak) {
    double m = 0.0;
    for (float s : b) m = std::max(m, double(std::fabs(s)));
    if (m > 0.0)
        for (float& s : b) s = float(s * peak / m);
    return b;
}

// One resonance of a body: centre in Hz, sharpness, and its share in the sum. A higher q rings
// longer.
struct Mode {
    double freq, q, gain;
};

// Resonant body: an excitation rung through a few band-pass modes (wood, shell, metal),
// scaled to a unit peak so that callers mix it like any other hit.
Buffer resonate(const Buffer& excitation, double tailSec, std::initializer_list<Mode> modes) {
    std::vector<Mode> ms(modes);
    // One filter per mode, all fed the same excitation side by side, so each keeps its own ringing
    // state.
    std::vector<Svf> fs(ms.size());
    // The tail gives the modes time to ring on with no input after the strike is over.
    Buffer out(excitation.size() + samples(tailSec), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = i < excitation.size() ? excitation[i] : 0.0;
        double v = 0.0;
        for (size_t m = 0; m < ms.size(); ++m) v += ms[m].gain * fs[m].process(x, ms[m].freq, ms[m].q).band;
        out[i] = float(v);
    }
    // How loud a mode gets depends on its q and on the excitation, so the peak is set to 1 here.
    // Changing a mode then alters the colour of a hit but not its peak in the caller's mix.
    return normalized(std::move(out), 1.0);
}

// A short click of noise: the strike that excites a resonator.
Buffer impulse(uint64_t seed, double len = 0.002) {
    // The loudness falls in a straight line from 1 to 0 over `len`. The default of 2 ms is 88
    // samples.
    return noise(len, seed, Pass::High, [](double) { return 300.0; }, 0.7,
                 [=](double t) { return 1.0 - t / len; });
}

// The centre frequencies in Hz of the three resonances that make a vowel recognisable.
struct Vowel {
    double f1, f2, f3;
};

Vowel mixVowel(const Vowel& a, const Vowel& b, double x) {
    // Clamping lets callers pass a ratio of times that runs past 1: the voice then simply stays on
    // the second vowel.
    x = clamp01(x);
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// A cartoon voice: a glottal buzz through three gliding formants.
template <class Pitch, class Shape, class Amp>
Buffer voice(double dur, uint64_t seed, Pitch&& pitch, Shape&& vowel, Amp&& amp, double breath) {
    Rng rng(seed);
    Osc glottis;
    std::array<Svf, 3> formants;
    OnePole jitter;
    return render(dur, [&](double t) {
        // Noise smoothed at 30 Hz makes the pitch waver slightly and irregularly, as a real voice
        // does. This draw comes before the breath draw of the same sample; swapping the two would
        // change the rendered clips.
        double wobble = 1.0 + 0.012 * jitter.lowpass(rng.bipolar(), 30.0) * 8.0;
        double src = glottis.next(Wave::Saw, pitch(t) * wobble) + breath * rng.bipolar();
        Vowel v = vowel(t);
        // Dividing each formant by a fixed width makes q grow with frequency, so the bandwidth
        // stays near 80, 110 and 160 Hz while the vowel glides. A first formant of 760 Hz gets q
        // 9.5, and one of 580 Hz gets 7.25.
        double out = formants[0].process(src, v.f1, v.f1 / 80.0).band +
                     0.6 * formants[1].process(src, v.f2, v.f2 / 110.0).band +
                     0.3 * formants[2].process(src, v.f3, v.f3 / 160.0).band;
        return amp(t) * out;
    });
}

// Loudest 50 ms of a sound, as RMS: a rough stand-in for how loud it is heard.
double shortTermRms(const Buffer& b) {
    // The window is 2205 samples, or the whole buffer when that is shorter, so a 20 ms tick is
    // averaged over its own length instead of being diluted by silence.
    size_t w = std::min(samples(0.05), b.size());
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        sum += double(b[i]) * b[i];
        // Keeps a running sum of squares: the newest sample enters and the one leaving the window
        // goes out, so the whole search takes a single pass.
        if (i >= w) sum -= double(b[i - w]) * b[i - w];
        best = std::max(best, sum);
    }
    // The window is taken as at least 1 so that an empty buffer gives 0 and not a division by
    // zero.
    return std::sqrt(best / double(std::max<size_t>(w, 1)));
}

// About 0.891 of full scale, for effects only. mixdown() has its own -1.0 for music, so a change
// here does not reach the loops.
constexpr double kPeakCeilingDb = -1.0;
constexpr double kKitGainDb = 3.0;  // lifts the whole kit against the music

// Finishing for one-shot effects: no DC, no trailing silence, soft ends, and a gain
// that brings the loudest moment to `loudnessDb` (short-term RMS) without letting
// the peak pass the ceiling, so that clips sit together at similar volumes.
Buffer finish(Buffer b, double loudnessDb) {
    // Comes first because removing the offset moves the samples, and with them the peak that the
    // trimming below is measured against.
    dcBlock(b);
    double peak = 0.0;
    for (float s : b) peak = std::max(peak, double(std::fabs(s)));
    // Silence cannot be scaled to a loudness. In generate() the exception reaches main() and ends
    // the run with 2; in check() it only marks this one clip as failed.
    if (peak <= 0.0) throw std::runtime_error("a sound rendered silent");
    // Finds the last sample within 66 dB of the peak, which is about 0.0005 of it. Anything after
    // that counts as silence.
    size_t last = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (std::fabs(b[i]) > peak * dbGain(-66.0)) last = i;
    // Keeps another 10 ms past that sample for the fade-out, but never grows the buffer when the
    // sound lasted to its end.
    b.resize(std::min(b.size(), last + samples(0.01) + 1));
    // The first sample is multiplied by 0, so the clip starts from exact silence. In a buffer of
    // fewer than 4 samples the fade length is 0 and the loop, with its division, does not run.
    size_t in = std::min(samples(0.0015), b.size() / 4);
    for (size_t i = 0; i < in; ++i) b[i] *= float(double(i) / double(in));
    size_t out = std::min(samples(0.012), b.size() / 4);
    for (size_t i = 0; i < out; ++i) {
        // Once 1 / out is taken off again below, the argument is i / out, so the last sample gets
        // exactly 0 and the gain rises smoothly to nearly 1 about 12 ms before the end. This is
        // what keeps both ends under the limit in analyse().
        double x = double(i + 1) / double(out);
        b[b.size() - 1 - i] *= float(std::pow(std::sin(0.5 * kPi * (x - 1.0 / double(out))), 2.0));
    }
    // Measured again, because the fades may have lowered the peak and the ceiling has to hold for
    // the final samples.
    peak = 0.0;
    for (float s : b) peak = std::max(peak, double(std::fabs(s)));
    // The smaller of two gains wins. For a target of -14 dB plus 3 dB of kit gain the goal is
    // 0.282: a clip with a short-term RMS of 0.2 would need 1.41, but if its peak is 0.8 the
    // ceiling allows only 1.114. Spiky sounds therefore end up quieter than their table value.
    double g = std::min(dbGain(loudnessDb + kKitGainDb) / shortTermRms(b), dbGain(kPeakCeilingDb) / peak);
    for (float& s : b) s = float(s * g);
    return b;
}

// ---------------------------------------------------------------- sound effects
//
// Each effect returns a raw mix; finish() and the table at the bottom set its level.

const Vowel kEe{300, 2300, 3000}, kEh{580, 1850, 2600}, kAh{760, 1300, 2500}, kOh{480, 850, 2500},
    kOo{330, 800, 2300}, kUh{640, 1200, 2400};

// Shifts the resonances without touching the pitch. Factors above 1 suggest a smaller throat, so
// yeah() and cheer() sound childlike.
Vowel scaled(const Vowel& v, double k) { return {v.f1 * k, v.f2 * k, v.f3 * k}; }

// A puff of air that gives small tones a physical start.
Buffer airPuff(uint64_t seed, double dur, double cutoff) {
    return noise(dur, seed, Pass::Band, [=](double) { return cutoff; }, 0.8,
                 [=](double t) { return attackDecay(t, 0.002, dur * 0.3); });
}

// `sweep` is the time of the pitch glide and `dur` the whole length. jump1() climbs from 300 to
// 820 Hz in 0.15 s and holds 820 for the remaining 0.09 s while it fades.
Buffer jumpWhoop(double f0, double f1, double sweep, double dur, uint64_t seed) {
    Osc sine, pulse;
    Svf lp;
    Buffer b = render(dur, [&](double t) {
        double f = glide(t, sweep, f0, f1);
        double env = attackDecay(t, 0.004, dur * 0.32);
        double body = sine.next(Wave::Sine, f) + 0.35 * lp.process(pulse.next(Wave::Pulse25, f), 2600, 0.7).low;
        return env * body;
    });
    mixAt(b, airPuff(seed, 0.05, 1800), 0.0, 0.25);
    return b;
}

Buffer jump1() { return jumpWhoop(300, 820, 0.15, 0.24, 11); }

Buffer jump2() {
    Osc sine, tri;
    Buffer b = render(0.27, [&](double t) {
        // The climb carries a 28 Hz tremble of 4 percent, and the triangle runs an octave below
        // the sine, which sets this jump apart from the smooth first one.
        double f = glide(t, 0.17, 260, 700) * (1.0 + 0.04 * std::sin(kTwoPi * 28.0 * t));
        return attackDecay(t, 0.005, 0.085) * (0.7 * sine.next(Wave::Sine, f) + 0.45 * tri.next(Wave::Triangle, f * 0.5));
    });
    mixAt(b, airPuff(12, 0.05, 1500), 0.0, 0.25);
    return b;
}

// FM pair with swept pitch: carrier and modulator both follow freq(t).
template <class Freq, class Index, class Amp>
Buffer fmSweep(double dur, double ratio, Freq&& freq, Index&& index, Amp&& amp) {
    Osc car, mod;
    return render(dur, [&](double t) {
        double f = freq(t);
        // The modulator is added to the carrier's phase, in radians, so the pitch stays at freq(t)
        // and `index` only sets the brightness. A ratio of 2 puts the sidebands on whole multiples
        // of the pitch and sounds like a bell or horn; 1.41 puts them between and sounds like
        // metal.
        double m = index(t) * std::sin(kTwoPi * mod.advance(f * ratio));
        return amp(t) * std::sin(kTwoPi * car.advance(f) + m);
    });
}

Buffer jump3() {
    Buffer b = fmSweep(
        0.2, 2.0, [](double t) { return glide(t, 0.11, 380, 1020); },
        [](double t) { return 1.6 * std::exp(-t / 0.05); }, [](double t) { return attackDecay(t, 0.003, 0.06); });
    mixAt(b, airPuff(13, 0.04, 2400), 0.0, 0.2);
    return b;
}

// Square-ish chip note softened by a low-pass, with a sine core.
Buffer chipNote(double dur, double freq, double attack, double tau, double cutoff) {
    Osc sq, sine;
    Svf lp;
    return render(dur, [&](double t) {
        // Only the pulse goes through the low-pass. The sine at the same pitch stays untouched and
        // keeps the note full when the cutoff is low.
        double v = 0.5 * lp.process(sq.next(Wave::Pulse25, freq), cutoff, 0.7).low + 0.6 * sine.next(Wave::Sine, freq);
        return attackDecay(t, attack, tau) * v;
    });
}

// Bright two-note ding, the classic pickup.
Buffer coin() {
    Buffer b;
    Buffer first = chipNote(0.085, midiHz(83), 0.002, 1.0, 6000);  // B5
    // The first note has a decay constant of 1 s and would hardly fade by itself, so it is ramped
    // down between 70 and 85 ms, while the second note enters at 75 ms.
    for (size_t i = 0; i < first.size(); ++i)
        first[i] *= float(1.0 - clamp01((double(i) / kRate - 0.07) / 0.015));
    mixAt(b, first, 0.0);
    mixAt(b, chipNote(0.8, midiHz(88), 0.002, 0.17, 7000), 0.075);  // E6
    mixAt(b, glock(0.5, midiHz(100), 0.12), 0.075, 0.12);               // shimmer two octaves up
    return withReverb(b, 0.4, 0.5, 0.18, 0.4);
}

// Soft glassy tick as a coin icon appears.
Buffer coinSpawn() {
    Buffer b = struck(0.12, midiHz(100), {{1.0, 1.0, 0.025}, {1.5, 0.3, 0.015}});
    mixAt(b, impulse(21, 0.001), 0.0, 0.15);
    return b;
}

// Metallic chink as a coin lands in the counter.
Buffer coinCredit() {
    Buffer b = fmSweep(
        0.16, 1.41, [](double) { return midiHz(93); }, [](double t) { return 2.2 * std::exp(-t / 0.02); },
        [](double t) { return attackDecay(t, 0.001, 0.04); });
    mixAt(b, struck(0.16, midiHz(88), {{1.0, 1.0, 0.05}, {2.0, 0.4, 0.03}}), 0.0, 0.6);
    return b;
}

// Random high sparkles: tiny decaying sine blips.
Buffer sparkles(uint64_t seed, double dur, int count, double lo, double hi) {
    Rng rng(seed);
    Buffer b(samples(dur), 0.0f);
    for (int i = 0; i < count; ++i) {
        // Starts stay within the first 80 percent of `dur`, and later blips are quieter: one at 40
        // percent keeps 0.6 of its level. A late blip can still outlast the buffer, which mixAt()
        // then lengthens.
        double at = rng.range(0.0, dur * 0.8);
        double f = rng.range(lo, hi);
        double g = rng.range(0.3, 1.0) * (1.0 - at / dur);
        mixAt(b, struck(0.1, f, {{1.0, 1.0, 0.02}}), at, g);
    }
    return b;
}

// Sparkly rising arpeggio of bell tones.
Buffer star() {
    Buffer b;
    const int notes[] = {84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
    for (int i = 0; i < 6; ++i) {
        double f = midiHz(notes[i]);
        Buffer n = fmSweep(
            0.7, 2.0, [=](double) { return f; }, [](double t) { return 1.2 * std::exp(-t / 0.08); },
            [](double t) { return attackDecay(t, 0.002, 0.22); });
        // Notes enter 45 ms apart and ring over each other, with the level stepping down from 0.70
        // to 0.45 so that the top of the run does not pile up.
        mixAt(b, n, 0.045 * i, 0.7 - 0.05 * i);
    }
    mixAt(b, sparkles(31, 0.9, 26, 4000, 9000), 0.05, 0.25);
    return withReverb(b, 0.65, 0.4, 0.35, 0.9);
}

// Soft body thud followed by a little squeak.
Buffer damage() {
    // The pitch starts at 165 Hz and falls towards 55 Hz with a 30 ms time constant. That quick
    // drop is what makes a plain sine read as a thud; the other hits here use the same trick.
    Buffer b = tone(0.25, Wave::Sine, [](double t) { return 55.0 + 110.0 * std::exp(-t / 0.03); },
                    [](double t) { return attackDecay(t, 0.002, 0.07); });
    mixAt(b, noise(0.1, 41, Pass::Low, [](double) { return 450.0; }, 0.7,
                   [](double t) { return 1.6 * attackDecay(t, 0.001, 0.025); }));
    Buffer squeak = tone(
        0.22, Wave::Sine,
        [](double t) {
            // Up to 1750 Hz in 50 ms, then down to 900. The second glide starts at the frequency
            // where the first one ends, so the pitch bends without a step.
            double f = t < 0.05 ? glide(t, 0.05, 1100, 1750) : glide(t - 0.05, 0.15, 1750, 900);
            return f * (1.0 + 0.03 * std::sin(kTwoPi * 24.0 * t));
        },
        [](double t) { return attackDecay(t, 0.012, 0.07); });
    mixAt(b, squeak, 0.035, 0.3);
    return b;
}

// Descending wobble: the ball's sad exit.
Buffer die() {
    Osc sq, tri;
    Svf lp;
    const double dur = 1.25;
    return render(dur, [&](double t) {
        double x = t / 1.1;
        // The pitch falls from 640 to about 141 Hz (0.22 of it) over 1.1 s and then holds, while
        // the 7 Hz wobble deepens from 1.4 to 7 percent as x grows.
        double f = 640.0 * std::pow(0.22, clamp01(x)) * (1.0 + 0.07 * clamp01(x + 0.2) * std::sin(kTwoPi * 7.0 * t));
        double cutoff = 3200.0 * std::pow(0.2, clamp01(x)) + 300.0;
        double v = lp.process(sq.next(Wave::Square, f), cutoff, 1.4).low + 0.6 * tri.next(Wave::Triangle, f * 0.5);
        // Full level after a 10 ms ramp until 0.8 s, then a squared cosine that arrives at 0
        // exactly when the clip ends.
        double env = clamp01(t / 0.01) * (t < 0.8 ? 1.0 : std::pow(std::cos(0.5 * kPi * (t - 0.8) / (dur - 0.8)), 2.0));
        return env * v;
    });
}

// One bubble: a sine whose pitch rises as it detaches.
Buffer oneBubble(double f0, double len) {
    // The pitch rises in a straight line to 2.2 times f0 by the end of the bubble.
    return tone(len, Wave::Sine, [=](double t) { return f0 * (1.0 + 1.2 * t / len); },
                [=](double t) { return attackDecay(t, 0.002, len * 0.35); });
}

Buffer bubble() {
    Rng rng(51);
    Buffer b(samples(0.8), 0.0f);
    double at = 0.0;
    for (int i = 0; i < 11; ++i) {
        // One draw sets both pitch and length, so the two stay linked: 0 gives a 90 ms bubble from
        // 450 Hz, and values near 1 give one of about 40 ms from 1350 Hz.
        double size = rng.uniform();
        mixAt(b, oneBubble(450.0 + 900.0 * size, 0.04 + 0.05 * (1.0 - size)), at, 0.5 + 0.5 * rng.uniform());
        // The next bubble starts 30 to 80 ms later, which is often before this one has ended, so
        // they overlap.
        at += rng.range(0.03, 0.08);
    }
    mixAt(b, noise(0.7, 52, Pass::Low, [](double) { return 320.0; }, 1.0,
                   [](double t) { return 0.6 * swell(t, 0.1, 0.7); }));
    return b;
}

// Three-note rising glockenspiel chime.
Buffer checkpoint() {
    Buffer b;
    const int notes[] = {79, 84, 91};  // G5 C6 G6
    for (int i = 0; i < 3; ++i) mixAt(b, glock(1.4, midiHz(notes[i]), 0.55), 0.09 * i, 0.8);
    mixAt(b, glock(1.4, midiHz(88), 0.6), 0.27, 0.35);  // E6 fills the chord
    mixAt(b, sparkles(61, 0.8, 12, 5000, 9000), 0.2, 0.12);
    return withReverb(b, 0.7, 0.35, 0.35, 1.2);
}

// Stick-slip creak: irregular impulses rung through wooden body modes.
Buffer creak(uint64_t seed, double dur, double rateLo, double rateHi, double pitch) {
    Rng rng(seed);
    Osc lfo;
    double phase = 0.0;
    Buffer pulses = render(dur, [&](double t) {
        double wob = 0.5 + 0.5 * lfo.next(Wave::Sine, 1.3);
        // Counts up at between rateLo and rateHi pulses a second, following a slow 1.3 Hz sine,
        // with up to 25 percent of random jitter per sample.
        phase += (rateLo + (rateHi - rateLo) * wob) * (1.0 + 0.25 * rng.bipolar()) / kRate;
        if (phase < 1.0) return 0.0;
        // Takes off 1 instead of resetting to 0. The leftover fraction carries over, so the
        // average pulse rate stays true.
        phase -= 1.0;
        return rng.range(0.5, 1.0) * swell(t, dur * 0.4, dur);
    });
    // `pitch` scales the body's resonances, not the pulse rate: below 1 it sounds like a larger
    // piece of wood, above 1 like a smaller one.
    return resonate(pulses, 0.1, {{420 * pitch, 9, 1.0}, {980 * pitch, 11, 0.7}, {1900 * pitch, 14, 0.4}});
}

// Knock of a heavy wooden object coming to rest.
Buffer woodKnock(uint64_t seed, double pitch) {
    // `pitch` moves the three wooden modes and the low tone below together, so one knock serves
    // for a heavy door at 1.0 and for splinters above 1.6.
    Buffer b = resonate(impulse(seed, 0.003), 0.2, {{180 * pitch, 6, 1.0}, {420 * pitch, 8, 0.6}, {1050 * pitch, 10, 0.25}});
    mixAt(b, tone(0.15, Wave::Sine, [=](double) { return 85.0 * pitch; }, [](double t) { return attackDecay(t, 0.002, 0.04); }), 0.0, 0.5);
    return b;
}

// Slide of wood over wood: grainy band-passed noise.
Buffer woodScrape(uint64_t seed, double dur, double centre) {
    Rng grains(seed + 1);
    OnePole smooth;
    return noise(dur, seed, Pass::Band, [=](double) { return centre; }, 1.3, [&, dur](double t) {
        // About 3 percent of the samples kick the smoother with 8.0. That averages 0.24, so the
        // grit hovers around 0.7 of full level with irregular bumps that sound like catching
        // grain.
        double grit = 0.6 + 0.4 * smooth.lowpass(grains.uniform() > 0.97 ? 8.0 : 0.0, 90.0);
        return swell(t, dur * 0.3, dur) * grit;
    });
}

// The exit door: a creak as it starts, the slide, and a knock as it stops.
Buffer doorOpen() {
    Buffer b = creak(71, 0.95, 35, 110, 1.0);
    // The scrape starts under the creak at 0.45 s and runs to 1.25 s; the knock at 1.22 s lands on
    // its last moments, so the stop seems to end the slide.
    mixAt(b, woodScrape(72, 0.8, 700), 0.45, 0.8);
    mixAt(b, woodKnock(73, 1.0), 1.22, 0.9);
    return withReverb(b, 0.45, 0.6, 0.15, 0.4);
}

// Brass-like voice: two detuned band-limited saws through an opening low-pass.
Buffer brass(double dur, double freq, double vel) {
    Osc a, b2, c;
    Svf lp;
    // The gate closes at `dur`, and the extra 0.15 s leaves room for the 0.12 s release. The other
    // held instruments extend their buffers in the same way.
    return render(dur + 0.15, [&](double t) {
        // The vibrato is absent until 0.18 s and fully there at 0.38 s, so short notes stay
        // straight and only held ones sing.
        double vib = 1.0 + 0.004 * clamp01((t - 0.18) / 0.2) * std::sin(kTwoPi * 5.5 * t);
        double f = freq * vib;
        double v = a.next(Wave::Saw, f * 1.0023) + b2.next(Wave::Saw, f * 0.9977) + 0.5 * c.next(Wave::Square, f * 0.5);
        double env = adsr(t, 0.015, 0.12, 0.75, 0.12, dur);
        // The filter follows an envelope of its own, and `vel` sets how far it opens: up to 4500
        // Hz at 1.0 but only 2980 Hz at 0.6. Softer notes are duller as well as quieter in the
        // mix.
        double cutoff = 700.0 + 3800.0 * vel * adsr(t, 0.03, 0.2, 0.55, 0.12, dur);
        return env * lp.process(v, cutoff, 0.9).low;
    });
}

Buffer timpani(double freq, uint64_t seed) {
    // The drum speaks 6 percent sharp and settles within a few hundredths of a second, like a skin
    // that has just been struck.
    Buffer b = tone(0.9, Wave::Sine, [=](double t) { return freq * (1.0 + 0.06 * std::exp(-t / 0.05)); },
                    [](double t) { return attackDecay(t, 0.003, 0.35); });
    mixAt(b, noise(0.08, seed, Pass::Low, [](double) { return 900.0; }, 0.7, [](double t) { return 0.5 * attackDecay(t, 0.001, 0.02); }));
    return b;
}

Buffer cymbal(uint64_t seed, double dur, double tau) {
    return noise(dur, seed, Pass::High, [](double) { return 6500.0; }, 0.7,
                 [=](double t) { return attackDecay(t, 0.002, tau); });
}

// Victory fanfare: rising triad call, answer, and a held chord with timpani and cymbal.
Buffer win() {
    Buffer b;
    struct N {
        double at, len;
        int midi;
        double gain;
    };
    // Times are in seconds. The long note at 0.36 and the final one at 1.04 are the two accents;
    // the timpani below are placed on the same times, so moving one means moving the other.
    const N lead[] = {{0.0, 0.1, 72, 0.8}, {0.12, 0.1, 76, 0.8}, {0.24, 0.1, 79, 0.8}, {0.36, 0.38, 84, 1.0},
                      {0.8, 0.1, 79, 0.8}, {0.92, 0.1, 84, 0.9}, {1.04, 1.1, 88, 1.0}};
    for (const N& n : lead) {
        mixAt(b, brass(n.len, midiHz(n.midi), 1.0), n.at, n.gain * 0.5);
        mixAt(b, glock(0.8, midiHz(n.midi + 12), 0.3), n.at, n.gain * 0.25);
    }
    const int chord[] = {60, 64, 67, 72};
    // The chord enters together with the last lead note, at a low level per voice because four
    // voices, a bass and the lead all sound at once.
    for (int m : chord) mixAt(b, brass(1.1, midiHz(m), 0.7), 1.04, 0.22);
    mixAt(b, brass(1.1, midiHz(48), 0.6), 1.04, 0.3);
    mixAt(b, timpani(midiHz(43), 81), 0.36, 0.7);
    mixAt(b, timpani(midiHz(48), 82), 1.04, 0.9);
    mixAt(b, cymbal(83, 1.6, 0.6), 1.04, 0.25);
    mixAt(b, sparkles(84, 1.4, 20, 4000, 9000), 1.04, 0.18);
    return withReverb(b, 0.7, 0.4, 0.3, 1.2);
}

// Whoosh: noise through a band-pass that sweeps between two frequencies.
Buffer whooshSweep(uint64_t seed, double dur, double f0, double f1, double peakAt, double q) {
    // The pitch glides over the whole length, while peakAt decides which part of the glide is
    // loudest. panelIn() sweeps 300 to 3200 Hz in 0.36 s and peaks at 0.22 s, where the band has
    // reached about 1275 Hz.
    return noise(dur, seed, Pass::Band, [=](double t) { return glide(t, dur, f0, f1); }, q,
                 [=](double t) { return swell(t, peakAt, dur); });
}

// Panel slides in: a rising whoosh with a faint tonal swoop.
Buffer panelIn() {
    Buffer b = whooshSweep(91, 0.36, 300, 3200, 0.22, 1.4);
    mixAt(b, tone(0.3, Wave::Sine, [](double t) { return glide(t, 0.3, 380, 900); },
                  [](double t) { return 0.12 * swell(t, 0.2, 0.3); }));
    return b;
}

// Panel slides out: the same whoosh falling.
Buffer panelOut() {
    Buffer b = whooshSweep(92, 0.34, 2800, 280, 0.1, 1.4);
    mixAt(b, tone(0.28, Wave::Sine, [](double t) { return glide(t, 0.28, 900, 360); },
                  [](double t) { return 0.12 * swell(t, 0.08, 0.28); }));
    return b;
}

// Fast transition: a bright, quick swish with a zip on top.
Buffer fastTransition(bool rising, uint64_t seed) {
    double f0 = rising ? 600 : 6000, f1 = rising ? 6000 : 600;
    // The peak sits late in the rising sweep and early in the falling one, so in both directions
    // the loudest moment falls in the bright upper part of the sweep.
    double peak = rising ? 0.16 : 0.06;
    Buffer b = whooshSweep(seed, 0.24, f0, f1, peak, 2.0);
    mixAt(b, noise(0.24, seed + 1, Pass::High, [](double) { return 5000.0; }, 0.7,
                   [=](double t) { return 0.3 * swell(t, peak, 0.24); }));
    Osc zip;
    Svf lp;
    mixAt(b, render(0.2, [&](double t) {
              double f = rising ? glide(t, 0.2, 500, 2000) : glide(t, 0.2, 2000, 500);
              return 0.1 * swell(t, peak * 0.8, 0.2) * lp.process(zip.next(Wave::Square, f), 2500, 0.7).low;
          }));
    return b;
}

// Broad whoosh that rises and falls.
Buffer whoosh() {
    Buffer b = noise(0.5, 101, Pass::Band, [](double t) { return 400.0 + 1800.0 * swell(t, 0.22, 0.5); }, 1.1,
                     [](double t) { return swell(t, 0.22, 0.5); });
    mixAt(b, noise(0.5, 102, Pass::High, [](double) { return 3000.0; }, 0.7,
                   [](double t) { return 0.15 * swell(t, 0.22, 0.5); }));
    return b;
}

// Handclap: a few noise bursts in quick succession.
Buffer clap(uint64_t seed) {
    Buffer b;
    // Three bursts 8 ms apart, the last one the strongest, blur into one clap. They use seeds seed
    // to seed + 2, which is why cheer() steps its clap seeds by 3.
    for (int i = 0; i < 3; ++i)
        mixAt(b, noise(0.06, seed + uint64_t(i), Pass::Band, [](double) { return 1400.0; }, 1.2,
                       [](double t) { return attackDecay(t, 0.0005, 0.012); }),
              0.008 * i, i == 2 ? 1.0 : 0.6);
    return b;
}

// Crowd cheer: a dozen cartoon voices going "yaaay", a wash of breath and claps.
Buffer cheer() {
    Rng rng(111);
    Buffer b(samples(1.6), 0.0f);
    for (int i = 0; i < 12; ++i) {
        // Each voice gets its own start, length, pitch, throat size and vibrato rate. The values
        // are drawn one by one into variables before the voice is built, because this order fixes
        // the result.
        double at = rng.range(0.0, 0.12);
        double len = rng.range(0.75, 1.1);
        double f0 = rng.range(230, 430);
        double fs = rng.range(1.0, 1.25);
        double rate = rng.range(5.0, 6.5);
        Buffer v = voice(
            len, 112 + uint64_t(i),
            [=](double t) { return f0 * (1.0 + 0.18 * swell(t, len * 0.3, len)) * (1.0 + 0.012 * std::sin(kTwoPi * rate * t)); },
            [=](double t) { return scaled(mixVowel(kEh, kAh, t / (len * 0.4)), fs); },
            [=](double t) { return swell(t, 0.08, len); }, 0.08);
        mixAt(b, v, at, rng.range(0.5, 1.0));
    }
    mixAt(b, noise(1.3, 113, Pass::Band, [](double) { return 1300.0; }, 0.6,
                   [](double t) { return 0.5 * swell(t, 0.2, 1.3); }));
    // Eighteen claps scattered between 0.15 and 1.2 s, so they start after the voices have begun.
    for (int i = 0; i < 18; ++i) {
        double gain = rng.range(0.2, 0.45);
        double at = rng.range(0.15, 1.2);
        mixAt(b, clap(200 + uint64_t(i) * 3), at, gain);
    }
    return withReverb(b, 0.6, 0.5, 0.3, 0.8);
}

// One cartoon "yeah!": a voice gliding from ee through eh to ah.
Buffer yeah() {
    const double len = 0.5;
    Buffer b = voice(
        len, 121, [](double t) { return t < 0.12 ? glide(t, 0.12, 270, 370) : glide(t - 0.12, 0.35, 370, 240); },
        [](double t) {
            // Reaches "eh" at 0.1 s and "ah" at 0.3 s. After that the ratio passes 1 and
            // mixVowel() holds the last vowel.
            Vowel v = t < 0.1 ? mixVowel(kEe, kEh, t / 0.1) : mixVowel(kEh, kAh, (t - 0.1) / 0.2);
            return scaled(v, 1.18);
        },
        [=](double t) { return swell(t, 0.09, len); }, 0.05);
    return withReverb(b, 0.4, 0.5, 0.15, 0.4);
}

// Party popper: a pop, then paper crackle and a few glints.
Buffer confetti() {
    Buffer b = noise(0.09, 131, Pass::Band, [](double t) { return glide(t, 0.05, 1600, 500); }, 1.0,
                     [](double t) { return attackDecay(t, 0.001, 0.02); });
    mixAt(b, tone(0.1, Wave::Sine, [](double t) { return glide(t, 0.06, 220, 90); },
                  [](double t) { return attackDecay(t, 0.001, 0.03); }), 0.0, 0.6);
    Rng rng(132);
    for (int i = 0; i < 70; ++i) {
        // The power crowds the crackles towards the start: a draw of 0.5 lands at 0.38 s instead
        // of 0.55. Starts stay below 1.05 s, so the factor 1.15 - at used for the gain below stays
        // positive.
        double at = 0.05 + 1.0 * std::pow(rng.uniform(), 1.6);
        double f = rng.range(2500, 7000);
        mixAt(b, noise(0.01, 300 + uint64_t(i), Pass::Band, [=](double) { return f; }, 2.0,
                       [](double t) { return attackDecay(t, 0.0003, 0.002); }),
              at, rng.range(0.1, 0.35) * (1.15 - at));
    }
    mixAt(b, sparkles(133, 1.0, 10, 3500, 8000), 0.08, 0.2);
    return withReverb(b, 0.5, 0.5, 0.2, 0.5);
}

// UI button: a crisp tick over a tiny low tock.
Buffer buttonClick() {
    Buffer b = noise(0.02, 141, Pass::Band, [](double) { return 4200.0; }, 2.0,
                     [](double t) { return attackDecay(t, 0.0003, 0.003); });
    mixAt(b, tone(0.04, Wave::Sine, [](double) { return 1800.0; }, [](double t) { return 0.7 * attackDecay(t, 0.0005, 0.008); }));
    mixAt(b, tone(0.06, Wave::Sine, [](double) { return 620.0; }, [](double t) { return 0.6 * attackDecay(t, 0.001, 0.015); }));
    return b;
}

// Squash pop as the ball lands on an enemy.
Buffer enemyStomp() {
    // Drops from 510 Hz towards 90 Hz. The short rising tone mixed in last, 50 ms later, is the
    // rebound after the squash.
    Buffer b = tone(0.22, Wave::Sine, [](double t) { return 90.0 + 420.0 * std::exp(-t / 0.035); },
                    [](double t) { return attackDecay(t, 0.001, 0.06); });
    mixAt(b, noise(0.05, 151, Pass::Band, [](double) { return 1800.0; }, 2.0,
                   [](double t) { return 1.2 * attackDecay(t, 0.0005, 0.01); }));
    mixAt(b, noise(0.12, 152, Pass::Band, [](double t) { return glide(t, 0.08, 2200, 400); }, 3.0,
                   [](double t) { return 0.8 * attackDecay(t, 0.002, 0.035); }));
    mixAt(b, tone(0.12, Wave::Sine, [](double t) { return glide(t, 0.1, 900, 1500); },
                  [](double t) { return attackDecay(t, 0.01, 0.03); }), 0.05, 0.25);
    return b;
}

// Smoke puff with a falling cartoon bloop and a glint.
Buffer enemyDeath() {
    Buffer b = tone(0.4, Wave::Triangle,
                    [](double t) { return glide(t, 0.3, 900, 180) * (1.0 + 0.05 * std::sin(kTwoPi * 18.0 * t)); },
                    [](double t) { return attackDecay(t, 0.004, 0.12); });
    mixAt(b, noise(0.4, 161, Pass::Low, [](double t) { return glide(t, 0.3, 3500, 300); }, 0.8,
                   [](double t) { return 0.8 * attackDecay(t, 0.003, 0.08); }));
    mixAt(b, sparkles(162, 0.3, 4, 3000, 6000), 0.18, 0.25);
    return b;
}

// Hard shell struck: a hollow tok with a little bounce.
Buffer shellHit() {
    Buffer b = resonate(impulse(171), 0.25, {{780, 12, 0.8}, {1650, 25, 1.0}, {2950, 30, 0.6}});
    mixAt(b, tone(0.1, Wave::Sine, [](double) { return 180.0; }, [](double t) { return attackDecay(t, 0.001, 0.03); }), 0.0, 0.6);
    // The second knock comes 70 ms later at about a third of the level, with slightly different
    // modes, so it sounds like a bounce and not like an echo.
    mixAt(b, resonate(impulse(172), 0.15, {{820, 12, 0.8}, {1700, 25, 1.0}, {3050, 30, 0.6}}), 0.07, 0.35);
    return b;
}

// Trampoline boing: a springy pitch wobble over a membrane thump.
Buffer springBoing() {
    Osc sine, tri;
    const double dur = 0.85;
    Buffer b = render(dur, [&](double t) {
        // The base pitch springs from 170 towards 410 Hz within the first tenth of a second or so,
        // while a 13 Hz wobble of 20 percent dies away. The FM layer below sits at 410 Hz with a
        // wobble of the same 13 Hz, so the two swing together.
        double f = (170.0 + 240.0 * (1.0 - std::exp(-t / 0.05))) * (1.0 + 0.2 * std::exp(-t / 0.25) * std::sin(kTwoPi * 13.0 * t));
        return attackDecay(t, 0.003, 0.24) * (sine.next(Wave::Sine, f) + 0.3 * tri.next(Wave::Triangle, 2.0 * f));
    });
    mixAt(b, fmSweep(
                 0.6, 1.5, [](double t) { return 410.0 * (1.0 + 0.12 * std::exp(-t / 0.2) * std::sin(kTwoPi * 13.0 * t)); },
                 [](double t) { return 1.5 * std::exp(-t / 0.1); }, [](double t) { return attackDecay(t, 0.002, 0.15); }),
          0.0, 0.3);
    mixAt(b, tone(0.2, Wave::Sine, [](double) { return 70.0; }, [](double t) { return attackDecay(t, 0.002, 0.05); }), 0.0, 0.7);
    return b;
}

// Ratchet clicks and a metal clunk: a lever thrown on or off.
Buffer lever(bool on) {
    double p = on ? 1.0 : 0.8;
    Buffer b;
    // The order tells the two apart. Switching on gives clicks at 0, 25 and 50 ms and then the
    // clunk at 75; switching off gives the clunk first and clicks from 50 ms on, all 20 percent
    // lower.
    double clunkAt = on ? 0.075 : 0.0;
    double clickAt = on ? 0.0 : 0.05;
    for (int i = 0; i < 3; ++i)
        mixAt(b, noise(0.015, 181 + uint64_t(i), Pass::Band, [=](double) { return 3200.0 * p; }, 4.0,
                       [](double t) { return attackDecay(t, 0.0003, 0.003); }),
              clickAt + 0.025 * i, 0.5);
    Buffer clunk = tone(0.15, Wave::Sine, [=](double) { return 220.0 * p; }, [](double t) { return attackDecay(t, 0.001, 0.03); });
    mixAt(clunk, noise(0.08, 185, Pass::Band, [=](double) { return 900.0 * p; }, 1.5,
                       [](double t) { return attackDecay(t, 0.0005, 0.015); }));
    mixAt(clunk, struck(0.2, 2400.0 * p, {{1.0, 1.0, 0.06}, {1.62, 0.5, 0.04}}), 0.0, 0.15);
    mixAt(b, clunk, clunkAt);
    return b;
}

// Floor button pressed (a heavy thock) or released (a lighter tick).
Buffer floorButton(bool press) {
    // Scales the pitch of the body tone and of the knock: the tone settles at 160 Hz for a press
    // and at 240 Hz for a release.
    double p = press ? 1.0 : 1.5;
    Buffer b = tone(0.12, Wave::Sine, [=](double t) { return 160.0 * p * (1.0 + 0.3 * std::exp(-t / 0.01)); },
                    [](double t) { return attackDecay(t, 0.001, 0.04); });
    mixAt(b, resonate(impulse(press ? 191 : 192), 0.08, {{600 * p, 5, 1.0}, {1400 * p, 8, 0.5}}), 0.0, 0.6);
    mixAt(b, noise(0.01, 193, Pass::High, [](double) { return 3000.0; }, 0.7,
                   [](double t) { return attackDecay(t, 0.0003, 0.002); }), 0.0, 0.3);
    return b;
}

// Deep rumble of moving stone or machinery: steeply low-passed noise over a sub tone.
Buffer rumbleBed(uint64_t seed, double dur, double cutoff) {
    Rng rng(seed);
    OnePole pre, wander;
    Svf lp;
    Osc sub;
    return normalized(render(dur, [&](double t) {
        // Two low-passes in a row, the first at twice the cutoff, take out nearly all the hiss.
        // The factor 8 makes up for the level lost on the way.
        double n = 8.0 * lp.process(pre.lowpass(rng.bipolar(), cutoff * 2.0), cutoff, 0.8).low;
        // Random wander below about 5 Hz makes the rumble surge unevenly. The cap of 1.4 applied
        // below stops a rare large swing from setting the peak that normalized() then scales
        // everything by.
        double mod = 0.6 + 8.0 * std::fabs(wander.lowpass(rng.bipolar(), 5.0));
        double s = 0.15 * sub.next(Wave::Sine, 46.0 + 4.0 * std::sin(kTwoPi * 0.7 * t));
        return swell(t, std::min(0.25, dur * 0.3), dur) * std::min(mod, 1.4) * (n + s);
    }), 1.0);
}

Buffer platformRumble() { return rumbleBed(201, 1.8, 140); }

// Rocks crashing down over a rumble.
Buffer stonesFall() {
    Buffer b = rumbleBed(211, 1.6, 180);
    Rng rng(212);
    for (int i = 0; i < 14; ++i) {
        // Each stone draws its time, then its pitch, then its level, one statement at a time. A
        // lower pitch reads as a bigger stone.
        double at = rng.range(0.08, 1.3);
        double f = rng.range(180, 650);
        Buffer hit = noise(0.12, 220 + uint64_t(i), Pass::Band, [=](double) { return f; }, 1.6,
                           [](double t) { return attackDecay(t, 0.001, 0.035); });
        mixAt(hit, impulse(250 + uint64_t(i)), 0.0, 0.3);
        mixAt(b, hit, at, rng.range(0.5, 1.2));
    }
    return withReverb(b, 0.55, 0.5, 0.2, 0.6);
}

// Heavy temple door grinding sideways, stopping with a thud.
Buffer stoneSlide() {
    Rng rng(231);
    OnePole smooth;
    Buffer b = noise(1.5, 232, Pass::Band, [](double) { return 360.0; }, 0.9, [&](double t) {
        // Smoothed noise moves the loudness between half level and, through the cap below, 1.5
        // times, which turns an even hiss into grinding.
        double grit = 0.5 + 0.5 * std::fabs(smooth.lowpass(rng.bipolar(), 25.0)) * 12.0;
        return swell(t, 0.35, 1.5) * std::min(grit, 1.5);
    });
    mixAt(b, rumbleBed(233, 1.5, 120), 0.0, 0.8);
    Buffer thud = tone(0.4, Wave::Sine, [](double t) { return 55.0 + 30.0 * std::exp(-t / 0.03); },
                       [](double t) { return attackDecay(t, 0.002, 0.1); });
    mixAt(thud, noise(0.15, 234, Pass::Low, [](double) { return 500.0; }, 0.7, [](double t) { return attackDecay(t, 0.001, 0.04); }));
    // Placed just before the slide's 1.5 s are over, so that the stop and the thud are heard as
    // one event.
    mixAt(b, thud, 1.42, 0.9);
    return withReverb(b, 0.6, 0.5, 0.2, 0.6);
}

// A button's wooden door sliding along its track.
Buffer woodSlide() {
    Buffer b = woodScrape(241, 0.85, 950);
    mixAt(b, creak(242, 0.5, 60, 140, 1.2), 0.05, 0.35);
    // Starts 50 ms before the scrape ends, so no gap opens between the slide and the stop.
    mixAt(b, woodKnock(243, 1.2), 0.8, 0.6);
    return b;
}

// Lever-door leaves dragging after they swing.
Buffer woodDrag() {
    Buffer b = woodScrape(251, 0.75, 520);
    mixAt(b, creak(252, 0.7, 30, 80, 0.85), 0.0, 0.5);
    return b;
}

// Cage planks snapping: a crack, splinters, and pieces knocking down.
Buffer woodBreak() {
    Buffer b = noise(0.03, 261, Pass::High, [](double) { return 1200.0; }, 0.7,
                     [](double t) { return attackDecay(t, 0.0003, 0.006); });
    mixAt(b, resonate(impulse(262, 0.004), 0.25, {{250, 8, 1.0}, {520, 10, 0.7}, {1100, 12, 0.4}}), 0.0, 1.4);
    mixAt(b, tone(0.2, Wave::Sine, [](double t) { return 90.0 + 60.0 * std::exp(-t / 0.02); },
                  [](double t) { return attackDecay(t, 0.001, 0.05); }), 0.0, 0.8);
    Rng rng(263);
    for (int i = 0; i < 34; ++i) {
        double f = rng.range(1500, 5000);
        double gain = rng.range(0.2, 0.6);
        // The splinters fall within about a quarter of a second, crowded towards the crack itself.
        double at = 0.005 + 0.25 * std::pow(rng.uniform(), 1.5);
        mixAt(b, noise(0.012, 270 + uint64_t(i), Pass::Band, [=](double) { return f; }, 3.0,
                       [](double t) { return attackDecay(t, 0.0003, 0.003); }),
              at, gain);
    }
    for (int i = 0; i < 4; ++i) {
        double at = rng.range(0.3, 0.7);
        // Pitches from 1.6 to 2.6 raise the knock's lowest mode from 180 Hz to between 288 and 468
        // Hz, which suits small pieces.
        double pitch = rng.range(1.6, 2.6);
        mixAt(b, woodKnock(320 + uint64_t(i), pitch), at, 0.35);
    }
    return withReverb(b, 0.45, 0.5, 0.15, 0.4);
}

// Splash: a plop, a falling spray, hiss, then droplets and bubbles.
Buffer splash(uint64_t seed, double size) {
    Rng rng(seed);
    // `size` divides the pitch and multiplies the lengths, so a bigger splash is both deeper and
    // longer: 1.25 drops from 256 to 96 Hz, and 0.8 from 400 to 150. The noise layers take seed +
    // 1 and seed + 2.
    Buffer b = tone(0.08, Wave::Sine, [=](double t) { return glide(t, 0.05, 320 / size, 120 / size); },
                    [](double t) { return attackDecay(t, 0.001, 0.025); });
    mixAt(b, noise(0.45 * size, seed + 1, Pass::Band, [=](double t) { return glide(t, 0.25 * size, 2600, 700); }, 0.8,
                   [=](double t) { return 1.4 * attackDecay(t, 0.004, 0.11 * size); }));
    mixAt(b, noise(0.5 * size, seed + 2, Pass::High, [](double) { return 4500.0; }, 0.7,
                   [=](double t) { return 0.4 * attackDecay(t, 0.01, 0.15 * size); }));
    for (int i = 0; i < 9; ++i) {
        double at = rng.range(0.08, 0.55) * size;
        double gain = rng.range(0.15, 0.4);
        double len = rng.range(0.02, 0.04);
        double f = rng.range(1100, 2800);
        mixAt(b, oneBubble(f, len), at, gain);
    }
    return b;
}

// Ka-ching: the drawer clunks open, the bell rings twice, coins jingle.
Buffer cashRegister() {
    Buffer b = tone(0.15, Wave::Sine, [](double) { return 110.0; }, [](double t) { return attackDecay(t, 0.001, 0.05); });
    mixAt(b, noise(0.1, 281, Pass::Low, [](double) { return 1500.0; }, 0.8, [](double t) { return attackDecay(t, 0.001, 0.03); }));
    for (int i = 0; i < 3; ++i)
        mixAt(b, noise(0.012, 282 + uint64_t(i), Pass::Band, [](double) { return 2800.0; }, 4.0,
                       [](double t) { return attackDecay(t, 0.0003, 0.003); }),
              0.02 + 0.022 * i, 0.4);
    auto bellHit = [](double f) {
        return struck(1.0, f, {{1.0, 1.0, 0.5}, {2.32, 0.5, 0.25}, {4.25, 0.3, 0.12}, {6.63, 0.15, 0.06}});
    };
    mixAt(b, bellHit(2093.0), 0.12, 0.6);
    // The second ring is 0.4 percent sharper, about 2101 Hz against 2093. The two overlap and beat
    // slowly against each other.
    mixAt(b, bellHit(2093.0 * 1.004), 0.2, 0.45);
    Rng rng(286);
    for (int i = 0; i < 12; ++i) {
        double f = rng.range(3000, 6000);
        double gain = rng.range(0.1, 0.25);
        double at = rng.range(0.15, 0.5);
        mixAt(b, fmSweep(
                     0.08, 1.41, [=](double) { return f; }, [](double t) { return 2.0 * std::exp(-t / 0.01); },
                     [](double t) { return attackDecay(t, 0.0005, 0.02); }),
              at, gain);
    }
    return withReverb(b, 0.45, 0.5, 0.15, 0.5);
}

// Plastic flap snapping off a peg.
Buffer wheelTick() {
    Buffer b = noise(0.02, 291, Pass::Band, [](double) { return 2600.0; }, 6.0,
                     [](double t) { return attackDecay(t, 0.0003, 0.004); });
    mixAt(b, tone(0.03, Wave::Sine, [](double) { return 1300.0; }, [](double t) { return 0.5 * attackDecay(t, 0.0005, 0.007); }));
    return b;
}

// Power-up: a climbing chip arpeggio over a rising sweep, ending in a shimmer.
Buffer powerUp() {
    Buffer b;
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};
    // Seven notes 55 ms apart. The chord below enters at 0.385 s, which is exactly where an eighth
    // note would fall, so the run lands on it.
    for (int i = 0; i < 7; ++i) mixAt(b, chipNote(0.09, midiHz(notes[i]), 0.002, 0.06, 5000), 0.055 * i, 0.55);
    mixAt(b, tone(0.42, Wave::Triangle, [](double t) { return glide(t, 0.4, 260, 1300); },
                  [](double t) { return 0.35 * swell(t, 0.3, 0.42); }));
    for (int m : {84, 88, 91}) mixAt(b, glock(1.0, midiHz(m + 12), 0.35), 0.385, 0.3);
    mixAt(b, sparkles(301, 0.7, 14, 4000, 9000), 0.36, 0.2);
    return withReverb(b, 0.6, 0.4, 0.25, 0.7);
}

// A heart filling: a warm pop bending up into a bright ding.
Buffer heartGained() {
    // Bends from 560 Hz up to G5 (about 784 Hz) within 50 ms, just before the ding enters at 60
    // ms.
    Buffer b = tone(0.08, Wave::Sine, [](double t) { return glide(t, 0.05, 560, midiHz(79)); },
                    [](double t) { return attackDecay(t, 0.002, 0.04); });
    mixAt(b, fmSweep(
                 0.5, 2.0, [](double) { return midiHz(86); }, [](double t) { return 0.9 * std::exp(-t / 0.06); },
                 [](double t) { return attackDecay(t, 0.003, 0.14); }),
          0.06, 0.8);
    mixAt(b, glock(0.5, midiHz(98), 0.15), 0.06, 0.15);
    mixAt(b, tone(0.1, Wave::Sine, [](double) { return 160.0; }, [](double t) { return attackDecay(t, 0.002, 0.03); }), 0.0, 0.4);
    return withReverb(b, 0.45, 0.5, 0.18, 0.4);
}

// Refusal: two low, drooping square honks.
Buffer negative() {
    Buffer b;
    auto honk = [](double freq, double len) {
        Osc sq;
        Svf lp;
        // The oscillator and filter are captured by reference. That holds because render() has
        // finished with them before this lambda returns.
        return render(len, [&, freq, len](double t) {
            double f = freq * (1.0 - 0.03 * t / len);
            // The gate closes 40 ms before the end, so the 40 ms release reaches zero exactly at
            // `len`.
            return adsr(t, 0.005, 0.05, 0.8, 0.04, len - 0.04) * lp.process(sq.next(Wave::Square, f), 1400, 0.8).low;
        });
    };
    mixAt(b, honk(311.0, 0.12), 0.0);
    mixAt(b, honk(233.0, 0.22), 0.15);
    return b;
}

// Selection: a quick two-step blip up.
Buffer select() {
    Buffer b = chipNote(0.07, midiHz(81), 0.002, 0.03, 4000);
    mixAt(b, chipNote(0.14, midiHz(88), 0.002, 0.05, 5000), 0.055);
    mixAt(b, impulse(311, 0.001), 0.0, 0.1);
    return b;
}

// Muted trombone: saw through a "wah" low-pass that opens on each note.
Buffer trombone(double len, double freq, double vibDepth, double droop) {
    Osc a, b2;
    Svf lp;
    return render(len + 0.1, [&](double t) {
        double vib = 1.0 + vibDepth * clamp01((t - 0.1) / 0.2) * std::sin(kTwoPi * 5.5 * t);
        // `droop` is the fraction of the pitch lost by the end of the note: 0.04 ends 4 percent
        // flat.
        double f = freq * vib * (1.0 - droop * clamp01(t / len));
        double v = a.next(Wave::Saw, f) + 0.6 * b2.next(Wave::Saw, f * 1.003);
        // Peaks 0.12 s into the note whatever its length and then closes over the rest, which
        // forms the "wah".
        double wah = 450.0 + 1500.0 * swell(t, 0.12, len + 0.1);
        return adsr(t, 0.03, 0.1, 0.8, 0.1, len) * lp.process(v, wah, 2.0).low;
    });
}

// Sad trombone for a losing slice: wah, wah, wah, waaah.
Buffer lose() {
    Buffer b;
    // Four notes a semitone apart going down, each 0.42 s after the one before. Only the last is
    // long, and only it gets vibrato and a droop.
    mixAt(b, trombone(0.34, midiHz(62), 0.0, 0.0), 0.0);
    mixAt(b, trombone(0.34, midiHz(61), 0.0, 0.0), 0.42);
    mixAt(b, trombone(0.34, midiHz(60), 0.0, 0.0), 0.84);
    mixAt(b, trombone(1.0, midiHz(59), 0.03, 0.04), 1.26);
    return withReverb(b, 0.5, 0.5, 0.18, 0.6);
}

// A plant spitting a seed: ptoo.
Buffer enemyFire() {
    Buffer b = tone(0.1, Wave::Sine, [](double t) { return glide(t, 0.06, 700, 240); },
                    [](double t) { return attackDecay(t, 0.001, 0.04); });
    mixAt(b, noise(0.05, 321, Pass::Band, [](double) { return 1500.0; }, 1.0, [](double t) { return attackDecay(t, 0.0008, 0.012); }));
    mixAt(b, whooshSweep(322, 0.14, 2500, 900, 0.03, 1.0), 0.01, 0.35);
    return b;
}

// Web shot: a sticky thwip.
Buffer webShot() {
    Buffer b = noise(0.12, 331, Pass::Band, [](double t) { return glide(t, 0.07, 800, 5000); }, 3.0,
                     [](double t) { return attackDecay(t, 0.002, 0.035); });
    mixAt(b, tone(0.1, Wave::Sine, [](double t) { return glide(t, 0.06, 600, 1800); },
                  [](double t) { return 0.5 * attackDecay(t, 0.002, 0.03); }));
    Rng rng(332);
    OnePole jit;
    // The flutter draws from an Rng of its own, separate from the noise generator inside noise().
    mixAt(b, noise(0.22, 333, Pass::Band, [](double) { return 1200.0; }, 2.0,
                   [&](double t) { return 0.3 * swell(t, 0.04, 0.22) * (0.5 + 0.5 * std::fabs(jit.lowpass(rng.bipolar(), 60.0)) * 10.0); }),
          0.05);
    return b;
}

// Webs raining down: a soft airy swish and a few thin, silky twangs as the threads land.
Buffer webFall() {
    Buffer b = whooshSweep(361, 0.55, 2400, 700, 0.2, 0.8);
    for (int i = 0; i < 3; ++i) {
        // The strands sound at 900, 1160 and 1420 Hz, one every 0.11 s, each trembling at 18 Hz.
        const double f = 900.0 + 260.0 * i;
        mixAt(b, tone(0.18, Wave::Sine, [=](double t) { return f * (1.0 + 0.02 * std::sin(kTwoPi * 18.0 * t)); },
                      [](double t) { return 0.35 * attackDecay(t, 0.003, 0.05); }),
              0.18 + 0.11 * i);
    }
    return b;
}

// Boss throwing a stone: a grunt and a whoosh.
Buffer bossThrow() {
    Buffer b = voice(
        0.16, 341, [](double t) { return glide(t, 0.16, 150, 120); },
        [](double t) { return mixVowel(kUh, kOh, t / 0.16); }, [](double t) { return swell(t, 0.03, 0.16); }, 0.15);
    mixAt(b, whooshSweep(342, 0.32, 500, 1800, 0.12, 1.2), 0.05, 0.9);
    return b;
}

// Boss hit: a heavy smack and a cartoon "ow".
Buffer bossHit() {
    Buffer b = tone(0.3, Wave::Sine, [](double t) { return 40.0 + 60.0 * std::exp(-t / 0.04); },
                    [](double t) { return attackDecay(t, 0.001, 0.1); });
    mixAt(b, noise(0.06, 351, Pass::Low, [](double) { return 2000.0; }, 0.7, [](double t) { return attackDecay(t, 0.0005, 0.015); }));
    mixAt(b, noise(0.06, 352, Pass::Band, [](double) { return 1200.0; }, 1.5, [](double t) { return attackDecay(t, 0.0005, 0.01); }), 0.0, 0.8);
    // The voice jumps up to 330 Hz in 60 ms and then sags to 170 while the vowel closes from "ah"
    // to "oo".
    Buffer ow = voice(
        0.32, 353, [](double t) { return t < 0.06 ? glide(t, 0.06, 220, 330) : glide(t - 0.06, 0.26, 330, 170); },
        [](double t) { return mixVowel(kAh, kOo, t / 0.3); }, [](double t) { return swell(t, 0.04, 0.32); }, 0.05);
    mixAt(b, ow, 0.04, 0.6);
    return b;
}

// Stunned: chirping birdies circling over a dizzy "woo-woo".
Buffer bossStunned() {
    const double dur = 1.4;
    Buffer b = tone(dur, Wave::Triangle, [](double t) { return 480.0 * (1.0 + 0.09 * std::sin(kTwoPi * 6.5 * t)); },
                    [=](double t) { return 0.35 * swell(t, 0.2, dur); });
    for (int i = 0; i < 7; ++i) {
        // The level of each pair of chirps follows a 1.6 Hz sine read at the pair's own start,
        // swinging between 0.2 and 1.0. The birds thus seem to come nearer and move away.
        double circle = 0.6 + 0.4 * std::sin(kTwoPi * 1.6 * (0.17 * i));
        Buffer chirp = tone(0.05, Wave::Sine, [](double t) { return glide(t, 0.04, 3000, 4300); },
                            [](double t) { return swell(t, 0.01, 0.05); });
        mixAt(b, chirp, 0.05 + 0.17 * i, 0.35 * circle);
        mixAt(b, chirp, 0.11 + 0.17 * i, 0.25 * circle);
    }
    return withReverb(b, 0.5, 0.5, 0.15, 0.4);
}

// Boss defeat: a long falling groan, a wobble and a big poof.
Buffer bossDeath() {
    Buffer b = voice(
        1.5, 361, [](double t) { return glide(t, 1.4, 190, 70); },
        [](double t) { return mixVowel(kAh, kOh, t / 1.2); }, [](double t) { return swell(t, 0.1, 1.5); }, 0.08);
    Osc sq;
    Svf lp;
    // Oscillator and filter live outside the lambda and are used for this one render only; the
    // tone falls in step with the groan, over the same 1.4 s.
    mixAt(b, render(1.5, [&](double t) {
              double f = glide(t, 1.4, 520, 90) * (1.0 + 0.08 * std::sin(kTwoPi * 6.0 * t));
              return 0.3 * swell(t, 0.05, 1.5) * lp.process(sq.next(Wave::Square, f), 1500, 1.0).low;
          }));
    Buffer poof = noise(0.9, 362, Pass::Low, [](double t) { return glide(t, 0.6, 4000, 250); }, 0.8,
                        [](double t) { return attackDecay(t, 0.005, 0.25); });
    mixAt(poof, tone(0.6, Wave::Sine, [](double t) { return 45.0 + 60.0 * std::exp(-t / 0.05); },
                     [](double t) { return attackDecay(t, 0.002, 0.2); }));
    // The poof starts at 1.35 s, while the groan is in the last of its fade, so the two join
    // without a hole.
    mixAt(b, poof, 1.35, 0.9);
    mixAt(b, sparkles(363, 0.8, 12, 3000, 8000), 1.45, 0.25);
    return withReverb(b, 0.6, 0.5, 0.22, 0.8);
}

// Frog boss jumping: a croak and a heavy boing.
Buffer frogJump() {
    Rng rng(371);
    double phase = 0.0;
    Buffer pulses = render(0.18, [&](double t) {
        phase += (34.0 + 6.0 * rng.bipolar()) / kRate;
        if (phase < 1.0) return 0.0;
        // Keeps the fraction left over after a pulse, as creak() does, so the croak's rate stays
        // near 34 pulses a second.
        phase -= 1.0;
        return swell(t, 0.05, 0.18);
    });
    Buffer b = resonate(pulses, 0.05, {{420, 5, 1.0}, {1150, 7, 0.6}});
    mixAt(b, tone(0.45, Wave::Sine,
                  [](double t) { return glide(t, 0.2, 90, 240) * (1.0 + 0.1 * std::exp(-t / 0.2) * std::sin(kTwoPi * 11.0 * t)); },
                  [](double t) { return attackDecay(t, 0.004, 0.15); }),
          0.12, 1.0);
    mixAt(b, whooshSweep(372, 0.3, 400, 1500, 0.15, 1.0), 0.12, 0.4);
    return b;
}

// A croak: a buzz of glottal pulses at `rate` a second through two throat resonances.
Buffer croak(uint32_t seed, double dur, double rate, double low, double high) {
    Rng rng(seed);
    double phase = 0.0;
    Buffer pulses = render(dur, [&](double t) {
        // The pulse rate sinks by a quarter over the croak: 55 a second at the start becomes about
        // 41 at the end. The jitter shifts it by up to 5 a second either way.
        phase += (rate * (1.0 - 0.25 * t / dur) + 5.0 * rng.bipolar()) / kRate;
        if (phase < 1.0) return 0.0;
        phase -= 1.0;
        return swell(t, 0.03, dur);
    });
    return resonate(pulses, 0.05, {{low, 5, 1.0}, {high, 7, 0.6}});
}

// The frog boss hit while dizzy: a thud and a squeezed, rising croak.
Buffer frogHit() {
    Buffer b = tone(0.25, Wave::Sine, [](double t) { return 50.0 + 70.0 * std::exp(-t / 0.04); },
                    [](double t) { return attackDecay(t, 0.001, 0.09); });
    mixAt(b, croak(391, 0.28, 55.0, 620, 1500), 0.03, 0.9);
    mixAt(b, noise(0.05, 392, Pass::Band, [](double) { return 1400.0; }, 1.5, [](double t) { return attackDecay(t, 0.0005, 0.012); }), 0.0, 0.6);
    return b;
}

// The frog boss beaten: three croaks, each slower and lower, then a soft poof.
Buffer frogDeath() {
    Buffer b = croak(393, 0.32, 48.0, 480, 1250);
    // The second croak starts at 0.42 s and the third at 0.9 s. Each has a lower rate and lower
    // resonances than the last, so the frog seems to run out of breath.
    mixAt(b, croak(394, 0.38, 38.0, 400, 1050), 0.42, 0.9);
    mixAt(b, croak(395, 0.6, 26.0, 320, 860), 0.9, 0.85);
    Buffer poof = noise(0.8, 396, Pass::Low, [](double t) { return glide(t, 0.6, 3500, 250); }, 0.8,
                        [](double t) { return attackDecay(t, 0.005, 0.22); });
    mixAt(b, poof, 1.55, 0.7);
    mixAt(b, sparkles(397, 0.7, 10, 3000, 8000), 1.6, 0.22);
    return withReverb(b, 0.5, 0.5, 0.2, 0.6);
}

// Heavy footstep: a low thump with a little grit.
Buffer footstep() {
    Buffer b = tone(0.22, Wave::Sine, [](double t) { return 45.0 + 35.0 * std::exp(-t / 0.02); },
                    [](double t) { return attackDecay(t, 0.002, 0.06); });
    mixAt(b, noise(0.08, 381, Pass::Low, [](double) { return 350.0; }, 0.7, [](double t) { return attackDecay(t, 0.001, 0.025); }));
    mixAt(b, noise(0.06, 382, Pass::Band, [](double) { return 2200.0; }, 1.0, [](double t) { return 0.15 * attackDecay(t, 0.002, 0.02); }));
    return b;
}

// Spider bite: two quick fang clacks and a hiss.
Buffer spiderBite() {
    Buffer b = resonate(impulse(391), 0.06, {{2200, 15, 1.0}, {3100, 15, 0.7}});
    mixAt(b, resonate(impulse(392), 0.06, {{2300, 15, 1.0}, {3250, 15, 0.7}}), 0.055, 0.9);
    mixAt(b, noise(0.3, 393, Pass::High, [](double) { return 5000.0; }, 0.7,
                   [](double t) { return 0.4 * swell(t, 0.04, 0.3); }),
          0.03);
    return b;
}

// Cork pop: an enemy popping out.
Buffer pop() {
    Buffer b = noise(0.04, 401, Pass::Band, [](double t) { return glide(t, 0.015, 500, 2500); }, 6.0,
                     [](double t) { return attackDecay(t, 0.0005, 0.01); });
    mixAt(b, tone(0.1, Wave::Sine, [](double t) { return glide(t, 0.03, 400, 1100); },
                  [](double t) { return attackDecay(t, 0.001, 0.03); }), 0.0, 0.7);
    mixAt(b, sparkles(402, 0.2, 3, 3000, 6000), 0.03, 0.15);
    return b;
}

// Dirt flying: dense grains of soil over a thump, with a sweep up (out) or down (in).
Buffer dig(bool out) {
    Rng rng(out ? 411 : 412);
    Buffer b = whooshSweep(out ? 413 : 414, 0.55, out ? 300 : 1400, out ? 1400 : 250, out ? 0.12 : 0.35, 1.0);
    for (int i = 0; i < 40; ++i) {
        double x = std::pow(rng.uniform(), 1.5);
        // x is crowded towards 0. Digging out puts the grains early, digging in mirrors them
        // towards 0.5 s, and the thump at the end of the function sits on the same side.
        double at = out ? 0.5 * x : 0.5 * (1.0 - x);
        double f = rng.range(700, 2600);
        mixAt(b, noise(0.02, 420 + uint64_t(i), Pass::Band, [=](double) { return f; }, 2.0,
                       [](double t) { return attackDecay(t, 0.0005, 0.006); }),
              at, rng.range(0.2, 0.6));
    }
    Buffer thump = tone(0.2, Wave::Sine, [](double t) { return 60.0 + 50.0 * std::exp(-t / 0.03); },
                        [](double t) { return attackDecay(t, 0.002, 0.06); });
    mixAt(b, thump, out ? 0.0 : 0.45, 0.8);
    return b;
}

// ---------------------------------------------------------------- music instruments

Buffer leadSquare(double dur, double f, double vel) {
    Osc p, s;
    Svf lp;
    return render(dur + 0.12, [&](double t) {
        double vib = 1.0 + 0.003 * clamp01((t - 0.12) / 0.15) * std::sin(kTwoPi * 5.5 * t);
        double v = p.next(Wave::Pulse25, f * vib) + 0.4 * s.next(Wave::Sine, f * vib);
        // The cutoff jumps with the attack and falls back to 1600 Hz, so each note starts bright.
        // Higher velocity opens it further.
        double cutoff = 1600.0 + 3000.0 * vel * attackDecay(t, 0.005, 0.15);
        return vel * adsr(t, 0.005, 0.1, 0.65, 0.1, dur) * lp.process(v, cutoff, 0.8).low;
    });
}

// Mallet on a wooden bar: tuned partials 1 : 3.9 : 9.2, the highest dying first.
Buffer marimba(double f, double vel) {
    // Lower bars ring longer, as on the instrument: 440 Hz gets 0.5 s and 880 Hz 0.25 s, held
    // between 0.12 and 0.6 s. The buffer lasts five time constants, by which point less than 1
    // percent is left, with a cap of 1.5 s.
    double tau = std::clamp(0.5 * 440.0 / f, 0.12, 0.6);
    Buffer b = struck(std::min(1.5, tau * 5.0), f, {{1.0, 1.0, tau}, {3.9, 0.25, tau * 0.18}, {9.2, 0.08, tau * 0.06}});
    for (float& s : b) s = float(s * vel);
    return b;
}

Buffer pluck(double dur, double f, double vel) {
    Osc a, b2;
    Svf lp;
    return render(dur + 0.08, [&](double t) {
        double v = a.next(Wave::Saw, f) + 0.7 * b2.next(Wave::Square, f * 1.004);
        // The filter falls from 3700 towards 500 Hz within a few hundredths of a second; that
        // closing, more than the loudness, makes the sound a pluck.
        double cutoff = 500.0 + 3200.0 * std::exp(-t / 0.04);
        return vel * adsr(t, 0.003, 0.08, 0.3, 0.06, dur) * lp.process(v, cutoff, 1.0).low;
    });
}

Buffer bassPluck(double dur, double f, double vel) {
    Osc tri, pul, sub;
    Svf lp;
    return render(dur + 0.06, [&](double t) {
        // Only the pulse is filtered. The triangle and the sine at the same pitch carry the low
        // end at full weight.
        double v = tri.next(Wave::Triangle, f) + 0.35 * lp.process(pul.next(Wave::Pulse25, f), 900, 0.8).low +
                   0.4 * sub.next(Wave::Sine, f);
        return vel * adsr(t, 0.003, 0.12, 0.55, 0.05, dur) * v;
    });
}

Buffer bossBass(double dur, double f, double vel) {
    Osc a, b2, sub;
    Svf lp;
    return render(dur + 0.05, [&](double t) {
        double v = a.next(Wave::Saw, f * 1.003) + b2.next(Wave::Saw, f * 0.997) + 0.8 * sub.next(Wave::Square, f * 0.5);
        // Velocity drives the filter as well as the level, so accented notes bite harder. The q of
        // 2.2 adds a resonant edge as the cutoff falls.
        double cutoff = 220.0 + 1800.0 * vel * std::exp(-t / 0.07);
        return vel * adsr(t, 0.002, 0.1, 0.7, 0.04, dur) * lp.process(v, cutoff, 2.2).low;
    });
}

Buffer pad(double dur, double f, double vel) {
    // Starting the three saws a third of a cycle apart keeps their edges from lining up in one
    // spike at the start of a note.
    std::array<Osc, 3> o{Osc(0.0), Osc(0.33), Osc(0.67)};
    Svf lp;
    // The half second after the gate holds a long release, so each chord melts into the next one.
    return render(dur + 0.5, [&](double t) {
        double v = o[0].next(Wave::Saw, f * 0.996) + o[1].next(Wave::Saw, f) + o[2].next(Wave::Saw, f * 1.004);
        return vel * adsr(t, 0.25, 0.3, 0.8, 0.5, dur) * lp.process(v, 1100.0, 0.7).low;
    });
}

Buffer bossLead(double dur, double f, double vel) {
    Osc a, b2;
    Svf lp;
    return render(dur + 0.1, [&](double t) {
        double vib = 1.0 + 0.004 * clamp01((t - 0.15) / 0.15) * std::sin(kTwoPi * 6.0 * t);
        double v = a.next(Wave::Saw, f * vib) + 0.8 * b2.next(Wave::Pulse25, f * vib * 1.005);
        double cutoff = 1800.0 + 2600.0 * vel * attackDecay(t, 0.005, 0.12);
        // tanh() bends the loud parts of the wave over, which adds grit and keeps the result
        // within -1 and 1 before envelope and velocity apply.
        return vel * adsr(t, 0.004, 0.1, 0.7, 0.08, dur) * std::tanh(1.3 * lp.process(v, cutoff, 1.1).low);
    });
}

Buffer kick(double vel) {
    Buffer b = tone(0.4, Wave::Sine, [](double t) { return 48.0 + 110.0 * std::exp(-t / 0.035); },
                    [](double t) { return attackDecay(t, 0.001, 0.16); });
    // The click uses one fixed seed, so kicks differ in level alone.
    mixAt(b, impulse(501, 0.002), 0.0, 0.3);
    for (float& s : b) s = float(s * vel);
    return b;
}

Buffer snare(double vel, uint64_t seed) {
    // Two tones stand for the drum head and the high-passed noise for the wires, which ring
    // longest, with a time constant of 0.1 s.
    Buffer b = tone(0.2, Wave::Sine, [](double) { return 190.0; }, [](double t) { return 0.6 * attackDecay(t, 0.001, 0.05); });
    mixAt(b, tone(0.2, Wave::Sine, [](double) { return 330.0; }, [](double t) { return 0.3 * attackDecay(t, 0.001, 0.03); }));
    mixAt(b, noise(0.3, seed, Pass::High, [](double) { return 1800.0; }, 0.7,
                   [](double t) { return 0.8 * attackDecay(t, 0.001, 0.1); }));
    for (float& s : b) s = float(s * vel);
    return b;
}

// Metallic hat: high-passed mix of detuned squares plus noise, as the classic drum machines did.
Buffer hat(double vel, uint64_t seed, double tau) {
    static constexpr double kRatios[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    std::array<Osc, 6> osc;
    Rng rng(seed);
    Svf hp;
    // The length follows the decay: six time constants, after which about 0.25 percent is left. An
    // open hat thus gets a longer buffer than a closed one.
    return render(tau * 6.0 + 0.01, [&](double t) {
        double v = 0.0;
        // The listed values are used as frequencies in Hz, raised by 1.7, so the squares run from
        // about 349 to 1360 Hz. Their clashing overtones are what survives the 7500 Hz high-pass.
        for (size_t i = 0; i < osc.size(); ++i) v += osc[i].next(Wave::Square, kRatios[i] * 1.7);
        v = 0.15 * v + rng.bipolar();
        return vel * attackDecay(t, 0.0008, tau) * hp.process(v, 7500.0, 0.8).high;
    });
}

Buffer shaker(double vel, uint64_t seed) {
    return noise(0.08, seed, Pass::Band, [](double) { return 6500.0; }, 1.2,
                 [=](double t) { return vel * attackDecay(t, 0.008, 0.025); });
}

Buffer crash(uint64_t seed) {
    // A hat with a 0.6 s decay lasts over 3.6 s, longer than the 2 s cymbal laid over it. The
    // cymbal takes seed + 1.
    Buffer b = hat(1.0, seed, 0.6);
    mixAt(b, cymbal(seed + 1, 2.0, 0.7), 0.0, 0.5);
    return b;
}

Buffer tom(double f, double vel, uint64_t seed) {
    // The pitch starts 50 percent above f and drops to it within a few hundredths of a second.
    Buffer b = tone(0.35, Wave::Sine, [=](double t) { return f * (1.0 + 0.5 * std::exp(-t / 0.02)); },
                    [](double t) { return attackDecay(t, 0.001, 0.14); });
    mixAt(b, noise(0.05, seed, Pass::Band, [=](double) { return f * 6.0; }, 1.0, [](double t) { return 0.4 * attackDecay(t, 0.001, 0.015); }));
    for (float& s : b) s = float(s * vel);
    return b;
}

Buffer rimshot(double vel, uint64_t seed) {
    Buffer b = resonate(impulse(seed, 0.001), 0.05, {{1700, 8, 1.0}, {520, 5, 0.6}});
    for (float& s : b) s = float(s * vel);
    return b;
}

// ---------------------------------------------------------------- sequencing

struct Note {
    double beat, len;
    int midi;
};

struct Chord {
    double beat, len;
    int root;  // pitch class, 0 = C
    bool minor;
};

int parsePitchClass(std::string_view s, size_t& i) {
    static constexpr int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Names start with a capital A to G. Anything else throws, so a typing slip in a part stops
    // the render instead of yielding a wrong note.
    if (s.empty() || s[0] < 'A' || s[0] > 'G') throw std::runtime_error("bad note name '" + std::string(s) + "'");
    int pc = kBase[s[0] - 'A'];
    i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
    // The result may leave 0..11: "Cb" gives -1 and "B#" gives 12. melody() wants it that way,
    // since Cb5 then comes out as 71, one below C5; chords() folds it back. `i` is left at the
    // first character after the accidentals.
    return pc;
}

// Reads "NAME:BEATS NAME:BEATS ..." into (name, start, length) with starts accumulated.
struct Token {
    std::string name;
    double beat, len;
};

std::vector<Token> tokens(std::string_view text, double expectBeats) {
    std::vector<Token> out;
    std::istringstream in{std::string(text)};
    std::string word;
    double at = 0.0;
    while (in >> word) {
        size_t colon = word.find(':');
        if (colon == std::string::npos) throw std::runtime_error("missing length in '" + word + "'");
        double len = std::stod(word.substr(colon + 1));
        out.push_back({word.substr(0, colon), at, len});
        // Start times come purely from adding up the lengths, so changing one length moves
        // everything after it.
        at += len;
    }
    // Catches a miscounted part here, before it could drift against the other parts. The tolerance
    // covers rounding in the sum.
    if (std::fabs(at - expectBeats) > 1e-9)
        throw std::runtime_error("a part lasts " + std::to_string(at) + " beats instead of " + std::to_string(expectBeats));
    return out;
}

std::vector<Note> melody(std::string_view text, double beats) {
    std::vector<Note> out;
    for (const Token& t : tokens(text, beats)) {
        // A rest yields no note, but tokens() has already counted its length, so the next note
        // still starts at the right time.
        if (t.name == "r") continue;
        size_t i = 0;
        int pc = parsePitchClass(t.name, i);
        int octave = std::stoi(t.name.substr(i));
        // Octaves follow the convention that C4 is 60: C5 gives 72 and A#5 gives 82.
        out.push_back({t.beat, t.len, 12 * (octave + 1) + pc});
    }
    return out;
}

std::vector<Chord> chords(std::string_view text, double beats) {
    std::vector<Chord> out;
    for (const Token& t : tokens(text, beats)) {
        size_t i = 0;
        int pc = parsePitchClass(t.name, i);
        // Only an exact "m" after the root makes a minor chord; other suffixes are read as major.
        // Adding 12 before the remainder folds -1 to 11 and 12 to 0.
        out.push_back({t.beat, t.len, (pc + 12) % 12, t.name.substr(i) == "m"});
    }
    return out;
}

// Chord tones (root, third, fifth) folded into the octave starting at `low`.
std::array<int, 3> triad(const Chord& c, int low) {
    std::array<int, 3> out{};
    const int steps[] = {0, c.minor ? 3 : 4, 7};
    for (int k = 0; k < 3; ++k) {
        // Each tone is moved by octaves into [low, low + 12) by itself, so the result keeps the
        // order root, third, fifth but need not rise. F major from 60 gives 65, 69 and 60.
        // Neighbouring chords therefore stay in one register and do not leap about.
        int m = c.root + steps[k];
        while (m < low) m += 12;
        while (m >= low + 12) m -= 12;
        out[size_t(k)] = m;
    }
    return out;
}

int bassRoot(const Chord& c) { return 40 + ((c.root - 4 + 12) % 12); }  // E2 .. D#3

// One instrument's part. `mono` holds three passes of the loop plus the tail of the last one, and
// grows as Loop places sounds in it.
struct Track {
    double pan;   // -1 left .. +1 right
    double send;  // reverb send
    Buffer mono;
};

struct Stereo {
    Buffer l, r;
};

// A loop rendered three times end to end; the middle pass is the finished loop, so
// echoes and reverb tails from the end wrap into its start exactly as in playback.
class Loop {
public:
    Loop(double bpm, int beats) : spb_(60.0 / bpm * kRate) {
        // The total is rounded once, not beat by beat, so no error builds up. At 126 BPM a beat is
        // 21000 samples and 64 beats are 1344000, about 30.5 s. The next line adds a sample if the
        // count is odd.
        size_t n = size_t(std::llround(beats * spb_));
        length_ = n + (n & 1);
    }
    double seconds(double beats) const { return beats * spb_ / kRate; }
    size_t length() const { return length_; }

    void place(Track& track, const Buffer& sound, double beat, double gain = 1.0) const {
        // Measured from the start of the loop each time, so rounding a note's position never
        // affects later ones.
        size_t at = size_t(std::llround(beat * spb_));
        // Room for the sound in the third pass, including what runs past the end of the loop.
        size_t need = 2 * length_ + at + sound.size();
        if (track.mono.size() < need) track.mono.resize(need, 0.0f);
        // The same sound goes into all three passes. Whatever rings past the end of the first pass
        // falls into the start of the second, and that overlap is what makes the cut-out middle
        // join up with itself.
        for (size_t pass = 0; pass < 3; ++pass) {
            size_t off = pass * length_ + at;
            for (size_t i = 0; i < sound.size(); ++i) track.mono[off + i] += float(gain * sound[i]);
        }
    }

private:
    double spb_;
    size_t length_;
};

// Only the repeats of a feedback echo (no dry signal).
Buffer echoWet(const Buffer& dry, size_t delay, double feedback) {
    Buffer out(dry.size(), 0.0f);
    OnePole lp;
    for (size_t i = delay; i < dry.size(); ++i) {
        // out[i - delay] is the previous repeat, so each one is weaker by `feedback` and goes
        // through the low-pass once more, which makes later echoes darker.
        double x = dry[i - delay] + feedback * out[i - delay];
        out[i] = float(lp.lowpass(x, 3000.0));
    }
    return out;
}

// Pans and sums the tracks, adds a stereo reverb and cuts the middle pass.
Stereo mixdown(std::vector<Track>& tracks, const Loop& loop, double reverbWet) {
    // Three passes and 4 s more. Track samples beyond that are ignored, and all of them lie after
    // the pass that is kept.
    size_t n = 3 * loop.length() + samples(4.0);
    Buffer l(n, 0.0f), r(n, 0.0f), send(n, 0.0f);
    for (Track& t : tracks) {
        // Maps pan -1..+1 to an angle from 0 to 90 degrees. Cosine and sine keep the power
        // constant across the field, and the factor sqrt(2) makes the centre exactly 1 in both
        // ears; hard left gives 1.41 and 0.
        double theta = (t.pan + 1.0) * kPi / 4.0;
        double gl = std::cos(theta) * std::sqrt(2.0), gr = std::sin(theta) * std::sqrt(2.0);
        for (size_t i = 0; i < std::min(n, t.mono.size()); ++i) {
            l[i] += float(gl * t.mono[i]);
            r[i] += float(gr * t.mono[i]);
            send[i] += float(t.send * t.mono[i]);
        }
    }
    // Both reverbs hear the same mono send. The 23 extra samples in each delay line of the right
    // one are all that separates the two tails, and that difference is heard as width.
    Reverb rl(0.75, 0.5, 0), rr(0.75, 0.5, 23);
    for (size_t i = 0; i < n; ++i) {
        l[i] += float(reverbWet * rl.process(send[i]));
        r[i] += float(reverbWet * rr.process(send[i]));
    }
    // Done on the full length, before the cut, so that the filter has settled during the first
    // pass and treats both ends of the kept pass alike.
    dcBlock(l);
    dcBlock(r);
    auto middle = [&](const Buffer& x) {
        // The second pass is the first one whose opening already carries the tails of a pass
        // before it.
        return Buffer(x.begin() + std::ptrdiff_t(loop.length()), x.begin() + std::ptrdiff_t(2 * loop.length()));
    };
    Stereo out{middle(l), middle(r)};
    double peak = 0.0;
    // The peak is taken over both channels and one gain is applied to both, so the panning stays
    // as mixed. The parts must contain some sound, because the gain divides by this peak.
    for (size_t i = 0; i < out.l.size(); ++i) peak = std::max({peak, double(std::fabs(out.l[i])), double(std::fabs(out.r[i]))});
    double g = dbGain(-1.0) / peak;
    for (size_t i = 0; i < out.l.size(); ++i) {
        out.l[i] = float(out.l[i] * g);
        out.r[i] = float(out.r[i] * g);
    }
    return out;
}

// Gives a drum hit a seed from its kind and its position in sixteenths of a beat, so hits differ
// from each other but are the same in each run. Loops here are 64 beats, at most 1024 steps, so
// kinds 100003 apart never collide. hitSeed(5, 1.5) is 500039. `track` is just a number for the
// kind of drum, not an index into the track list.
uint64_t hitSeed(int track, double beat) { return uint64_t(track) * 100003ull + uint64_t(std::llround(beat * 16.0)); }

// Pop drums shared by the cheerful loops: kick, snare, hats, shaker, crashes and fills.
void popDrums(const Loop& loop, int bars, Track& drums, Track& hats, bool light) {
    for (int bar = 0; bar < bars; ++bar) {
        double b0 = 4.0 * bar;
        // The last bar of each group of eight: bars 7 and 15 counting from 0.
        bool fill = bar % 8 == 7;
        loop.place(drums, kick(1.0), b0);
        loop.place(drums, kick(0.9), b0 + 2.0);
        if (bar % 2 == 1 && !light) loop.place(drums, kick(0.6), b0 + 2.5);
        if (light) {
            loop.place(drums, rimshot(0.7, hitSeed(2, b0 + 1)), b0 + 1.0);
            loop.place(drums, rimshot(0.7, hitSeed(2, b0 + 3)), b0 + 3.0);
        } else {
            loop.place(drums, snare(0.8, hitSeed(2, b0 + 1)), b0 + 1.0);
            // In a fill bar the roll below takes over the last beat, so this backbeat is left out.
            // The light kit keeps its rimshot there and gets the roll as well.
            if (!fill) loop.place(drums, snare(0.8, hitSeed(2, b0 + 3)), b0 + 3.0);
        }
        // Four snare hits on the sixteenths of beat 3, rising from 0.40 to 0.85, lead into the
        // crash that opens the next group of eight bars.
        if (fill)
            for (int k = 0; k < 4; ++k)
                loop.place(drums, snare(0.4 + 0.15 * k, hitSeed(3, b0 + 3 + 0.25 * k)), b0 + 3.0 + 0.25 * k);
        if (bar % 8 == 0) loop.place(drums, crash(hitSeed(4, b0)), b0, 0.35);
        for (int e = 0; e < 8; ++e) {
            double at = b0 + 0.5 * e;
            // An open hat on the last eighth of every other bar: its decay is 0.09 s against 0.025
            // for a closed one. The light kit never opens.
            bool open = !light && e == 7 && bar % 2 == 1;
            loop.place(hats, hat(e % 2 ? 0.55 : 0.35, hitSeed(5, at), open ? 0.09 : 0.025), at);
        }
        for (int s = 0; s < 16; ++s) {
            double at = b0 + 0.25 * s;
            loop.place(hats, shaker(s % 4 == 2 ? 0.35 : 0.18, hitSeed(6, at)), at);
        }
    }
}

// Bouncy bass: root, octave, fifth, octave on eighths across each chord.
void bouncyBass(const Loop& loop, const std::vector<Chord>& cs, Track& bass) {
    // Semitones above the chord's root. The pattern restarts with each chord, so a chord always
    // opens on its root.
    const int pattern[] = {0, 12, 7, 12};
    for (const Chord& c : cs) {
        int root = bassRoot(c);
        for (int e = 0; e < int(c.len * 2.0); ++e) {
            int step = pattern[e % 4];
            // Roots are held longer and played louder than the notes between them, which gives the
            // bounce.
            loop.place(bass, bassPluck(loop.seconds(step == 0 ? 0.42 : 0.28), midiHz(root + step), step == 0 ? 1.0 : 0.75),
                       c.beat + 0.5 * e);
        }
    }
}

void echoTrack(const Loop& loop, const Track& dry, Track& wet, double delayBeats, double feedback, double gain) {
    // Reads the dry track as it stands, so the lead must be completely placed before this is
    // called. Whatever the wet track held is replaced.
    wet.mono = echoWet(dry.mono, samples(loop.seconds(delayBeats)), feedback);
    for (float& s : wet.mono) s = float(s * gain);
}

// Cheerful menu and level music in C major, 126 BPM, 16 bars.
constexpr std::string_view kMenuMelody =
    "E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:0.75 D5:0.25 C5:1 "
    "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D5:1 r:1 "
    "C5:0.5 E5:0.5 A5:0.5 E5:0.5 C6:0.75 B5:0.25 A5:1 "
    "A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5:0.5 G5:0.5 A5:1 "
    "G5:0.75 E5:0.25 G5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 "
    "B5:0.5 D6:0.5 B5:0.5 G5:0.5 D5:1 G5:1 "
    "A5:0.5 C6:0.5 A5:0.5 F5:0.5 E5:0.5 F5:0.5 A5:0.5 C6:0.5 "
    "B5:1 A5:0.5 B5:0.5 D6:1.5 r:0.5 "
    "C6:1.5 A5:0.5 F5:1 A5:1 "
    "B5:1.5 G5:0.5 D5:1 G5:1 "
    "E5:0.5 G5:0.5 B5:0.5 E6:0.5 D6:0.5 B5:0.5 G5:1 "
    "A5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 A5:1 "
    "F5:0.5 A5:0.5 D6:1 C6:0.5 A5:0.5 F5:1 "
    "G5:0.5 B5:0.5 D6:0.5 F6:0.5 E6:0.5 D6:0.5 B5:1 "
    "C6:0.75 G5:0.25 E5:0.5 G5:0.5 C6:0.5 E6:0.5 G6:1 "
    "F6:0.5 E6:0.5 D6:0.5 B5:0.5 G5:1 r:1";
// The chords must add up to the same 64 beats as the melody, or tokens() throws.
constexpr std::string_view kMenuChords =
    "C:4 G:4 Am:4 F:4 C:4 G:4 F:4 G:4 F:4 G:4 Em:4 Am:4 Dm:4 G:4 C:4 G:4";

Stereo menuMusic() {
    const int bars = 16;
    Loop loop(126.0, 4 * bars);
    // Each entry is pan, reverb send and an empty buffer. The order has to match the names bound
    // to t[0], t[1] and so on just below.
    std::vector<Track> t{{0.15, 0.2, {}}, {-0.45, 0.3, {}}, {-0.35, 0.35, {}}, {0.0, 0.03, {}},
                         {-0.3, 0.25, {}}, {0.0, 0.5, {}},  {0.0, 0.06, {}},   {0.3, 0.04, {}}};
    Track &lead = t[0], &echo = t[1], &bells = t[2], &bass = t[3], &stabs = t[4], &pads = t[5], &drums = t[6], &hats = t[7];
    auto mel = melody(kMenuMelody, 4 * bars);
    auto cs = chords(kMenuChords, 4 * bars);
    for (const Note& n : mel) {
        // Notes sound for 90 percent of their written length, so repeated notes stay apart.
        loop.place(lead, leadSquare(loop.seconds(n.len * 0.9), midiHz(n.midi), 0.8), n.beat, 0.55);
        // Beat 32 is the start of bar 8, the second half, where bells double the tune an octave
        // higher.
        if (n.beat >= 32.0) loop.place(bells, marimba(midiHz(n.midi + 12), 1.0), n.beat, 0.18);
    }
    for (const Chord& c : cs) {
        // Chord stabs fall on the off-beats, half a beat after each bass root or fifth on the
        // beat.
        for (int k = 0; k < int(c.len); ++k)
            for (int m : triad(c, 60)) loop.place(stabs, pluck(loop.seconds(0.22), midiHz(m), 0.6), c.beat + k + 0.5, 0.22);
        for (int m : triad(c, 55)) loop.place(pads, pad(loop.seconds(c.len - 0.1), midiHz(m), 1.0), c.beat, 0.06);
    }
    bouncyBass(loop, cs, bass);
    // bouncyBass() takes no gain, so the finished track is scaled here. It must come after the
    // bass has been placed.
    for (float& s : bass.mono) s *= 0.55f;
    popDrums(loop, bars, drums, hats, false);
    // Three quarters of a beat is about 0.36 s at this tempo, so the echoes fall between the
    // beats.
    echoTrack(loop, lead, echo, 0.75, 0.35, 0.35);
    return mixdown(t, loop, 0.9);
}

// Lighter level variant in G major, 116 BPM: marimba lead, round bass, side-stick drums.
constexpr std::string_view kLevelMelody =
    "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1 "
    "E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 E5:1 "
    "C5:0.5 E5:0.5 G5:0.5 C6:0.5 B5:0.5 A5:0.5 G5:1 "
    "F#5:0.5 A5:0.5 D6:1 C6:0.5 A5:0.5 F#5:1 "
    "G5:0.75 A5:0.25 B5:0.5 D6:0.5 G6:1 D6:1 "
    "E6:0.75 D6:0.25 B5:0.5 G5:0.5 E5:1 G5:1 "
    "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 A5:1 "
    "B5:1 G5:1 D5:1 r:1 "
    "E5:1 G5:0.5 E5:0.5 C6:1.5 B5:0.5 "
    "A5:1 F#5:0.5 D5:0.5 A5:1.5 G5:0.5 "
    "F#5:1 D5:0.5 F#5:0.5 B5:1 A5:1 "
    "G5:0.5 F#5:0.5 E5:0.5 G5:0.5 B5:1 E6:1 "
    "E6:0.5 D6:0.5 C6:0.5 B5:0.5 C6:0.5 E6:0.5 G6:1 "
    "F#6:0.5 E6:0.5 D6:0.5 C6:0.5 A5:0.5 F#5:0.5 D5:1 "
    "G5:0.5 B5:0.5 D6:0.5 G6:0.5 F#6:0.5 D6:0.5 B5:1 "
    "A5:0.5 B5:0.5 C6:0.5 A5:0.5 F#5:1 D5:1";
// C and D share bar 6 with two beats each; loops over c.len below must cope with chords shorter
// than a bar.
constexpr std::string_view kLevelChords =
    "G:4 Em:4 C:4 D:4 G:4 Em:4 C:2 D:2 G:4 C:4 D:4 Bm:4 Em:4 C:4 D:4 G:4 D:4";

Stereo levelMusic() {
    const int bars = 16;
    Loop loop(116.0, 4 * bars);
    std::vector<Track> t{{0.1, 0.25, {}}, {-0.4, 0.3, {}}, {0.0, 0.03, {}}, {-0.3, 0.2, {}},
                         {0.0, 0.45, {}}, {0.0, 0.06, {}}, {0.35, 0.04, {}}};
    Track &lead = t[0], &echo = t[1], &bass = t[2], &stabs = t[3], &pads = t[4], &drums = t[5], &hats = t[6];
    auto mel = melody(kLevelMelody, 4 * bars);
    auto cs = chords(kLevelChords, 4 * bars);
    for (const Note& n : mel) {
        loop.place(lead, marimba(midiHz(n.midi), 1.0), n.beat, 0.6);
        // A quiet square an octave below gives the marimba, which dies away quickly, some body
        // under long notes.
        loop.place(lead, leadSquare(loop.seconds(n.len * 0.8), midiHz(n.midi - 12), 0.5), n.beat, 0.12);
    }
    const int walk[] = {0, 4, 7, 9};
    for (const Chord& c : cs) {
        int root = bassRoot(c);
        for (int k = 0; k < int(c.len); ++k) {
            // The walk goes root, third, fifth, sixth, with the third lowered over minor chords:
            // Em walks 0, 3, 7, 9. A two-beat chord only gets as far as its third.
            int step = c.minor && walk[k % 4] == 4 ? 3 : walk[k % 4];
            loop.place(bass, bassPluck(loop.seconds(0.7), midiHz(root + step), 0.9), c.beat + k, 0.6);
        }
        // One stab for each two beats of a chord, on the off-beat 1.5 beats into the pair, so
        // two-beat chords get theirs too.
        for (int k = 0; k < int(c.len); k += 2)
            for (int m : triad(c, 62)) loop.place(stabs, pluck(loop.seconds(0.3), midiHz(m), 0.5), c.beat + k + 1.5, 0.18);
        for (int m : triad(c, 55)) loop.place(pads, pad(loop.seconds(c.len - 0.1), midiHz(m), 1.0), c.beat, 0.05);
    }
    popDrums(loop, bars, drums, hats, true);
    echoTrack(loop, lead, echo, 0.75, 0.3, 0.3);
    return mixdown(t, loop, 0.9);
}

// Calm lake loop in F major, 100 BPM: marimba lead over rippling harp arpeggios, a
// walking bass and light side-stick drums; the second half lifts the tune an octave in bells.
constexpr std::string_view kLakeMelody =
    "C5:1 F5:0.5 G5:0.5 A5:1.5 G5:0.5 "
    "F5:0.5 G5:0.5 A5:0.5 C6:0.5 D6:1 C6:1 "
    "A#5:1 A5:0.5 G5:0.5 F5:1 D5:1 "
    "E5:0.5 F5:0.5 G5:0.5 A5:0.5 G5:1.5 r:0.5 "
    "A5:1 C6:0.5 A5:0.5 G5:1 F5:1 "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:1 A5:1 "
    "A#5:0.5 A5:0.5 G5:0.5 A#5:0.5 D6:1 C6:0.5 A#5:0.5 "
    "A5:1.5 G5:0.5 F5:1 r:1 "
    "F5:0.5 A5:0.5 C6:1 A5:0.5 C6:0.5 F6:1 "
    "E6:0.5 D6:0.5 C6:0.5 A5:0.5 G5:1 C6:1 "
    "D6:1 C6:0.5 A#5:0.5 A5:1 F5:1 "
    "G5:0.5 A5:0.5 A#5:0.5 C6:0.5 D6:1.5 r:0.5 "
    "C6:0.75 A5:0.25 F5:0.5 A5:0.5 C6:1 D6:1 "
    "A#5:0.5 D6:0.5 F6:1 E6:0.5 D6:0.5 C6:1 "
    "A#5:0.5 A5:0.5 G5:0.5 A5:0.5 A#5:0.5 G5:0.5 E5:1 "
    "F5:1.5 G5:0.5 A5:1 C5:1";
// Gm and C split bar 14. The flats of F major are written as A# here; parsePitchClass() would read
// Bb as the same note.
constexpr std::string_view kLakeChords =
    "F:4 Dm:4 A#:4 C:4 F:4 Dm:4 Gm:4 C:4 F:4 Am:4 A#:4 C:4 F:4 A#:4 Gm:2 C:2 F:4";

Stereo lakeMusic() {
    const int bars = 16;
    Loop loop(100.0, 4 * bars);
    std::vector<Track> t{{0.1, 0.25, {}}, {-0.4, 0.35, {}}, {0.0, 0.03, {}}, {-0.35, 0.3, {}},
                         {0.35, 0.3, {}}, {0.0, 0.5, {}},   {0.0, 0.05, {}}, {0.3, 0.04, {}}};
    Track &lead = t[0], &echo = t[1], &bass = t[2], &harpL = t[3], &harpR = t[4], &pads = t[5], &drums = t[6], &hats = t[7];
    auto mel = melody(kLakeMelody, 4 * bars);
    auto cs = chords(kLakeChords, 4 * bars);
    for (const Note& n : mel) {
        loop.place(lead, marimba(midiHz(n.midi), 1.0), n.beat, 0.55);
        if (n.beat >= 32.0) loop.place(lead, marimba(midiHz(n.midi + 12), 0.8), n.beat, 0.15);
    }
    const int ripple[] = {0, 1, 2, 1, 2, 0, 2, 1};
    for (const Chord& c : cs) {
        int root = bassRoot(c);
        for (int k = 0; k < int(c.len); ++k) {
            int step = k % 2 == 0 ? 0 : 7;
            loop.place(bass, bassPluck(loop.seconds(0.9), midiHz(root + step), k == 0 ? 0.9 : 0.7), c.beat + k, 0.55);
        }
        auto tones = triad(c, 60);
        for (int s = 0; s < int(c.len * 2.0); ++s) {
            // The ripple picks root, third or fifth by index, and every fourth eighth note is
            // lifted an octave. Even steps go to the left harp and odd ones to the right, so the
            // figure sways between the ears.
            int m = tones[size_t(ripple[s % 8])] + (s % 4 == 3 ? 12 : 0);
            loop.place(s % 2 ? harpR : harpL, pluck(loop.seconds(0.5), midiHz(m), s % 2 ? 0.45 : 0.6), c.beat + 0.5 * s, 0.14);
        }
        for (int m : triad(c, 53)) loop.place(pads, pad(loop.seconds(c.len - 0.1), midiHz(m), 1.0), c.beat, 0.06);
    }
    popDrums(loop, bars, drums, hats, true);
    // Softens kick, rimshot and fills after popDrums() has placed them. The hats track keeps its
    // level.
    for (float& s : drums.mono) s *= 0.7f;
    // An echo of 1.5 beats is 0.9 s at 100 BPM, long enough to be heard as an answer to the
    // phrase.
    echoTrack(loop, lead, echo, 1.5, 0.35, 0.3);
    return mixdown(t, loop, 0.9);
}

// Tense boss loop in A minor, 140 BPM: driving bass, 16th arpeggios, toms.
constexpr std::string_view kBossMelody =
    "A4:0.5 C5:0.5 E5:0.5 A5:1 G5:0.5 E5:1 "
    "C5:0.5 E5:0.5 D5:0.5 C5:0.5 B4:0.5 C5:0.5 A4:1 "
    "F4:0.5 A4:0.5 C5:0.5 F5:1 E5:0.5 C5:1 "
    "D5:0.5 B4:0.5 G4:0.5 B4:0.5 D5:1 G5:1 "
    "A5:1.5 G5:0.5 E5:1 A5:1 "
    "C6:1 B5:0.5 A5:0.5 G5:0.5 E5:0.5 C5:1 "
    "F5:0.5 E5:0.5 F5:0.5 A5:0.5 C6:1 A5:1 "
    "G#5:1 B5:1 E6:1.5 r:0.5 "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:1 A5:1 "
    "E5:0.5 A5:0.5 C6:0.5 E6:0.5 D6:1 C6:1 "
    "C6:0.5 A5:0.5 F5:0.5 A5:0.5 C6:0.5 F6:0.5 E6:1 "
    "E6:0.5 D6:0.5 B5:0.5 G#5:0.5 E5:1 B4:1 "
    "D5:0.75 F5:0.25 A5:1 D6:1 F6:1 "
    "E6:0.75 D6:0.25 B5:1 G#5:1 E5:1 "
    "A5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 B5:1 "
    "G#5:0.5 A5:0.5 B5:0.5 D6:0.5 E6:1.5 r:0.5";
constexpr std::string_view kBossChords =
    "Am:4 Am:4 F:4 G:4 Am:4 Am:4 F:4 E:4 Dm:4 Am:4 F:4 E:4 Dm:4 E:4 Am:4 E:4";

Stereo bossMusic() {
    const int bars = 16;
    Loop loop(140.0, 4 * bars);
    std::vector<Track> t{{0.1, 0.18, {}}, {-0.4, 0.25, {}}, {0.0, 0.02, {}}, {-0.5, 0.2, {}},
                         {0.5, 0.2, {}},  {0.0, 0.4, {}},   {0.0, 0.06, {}}, {0.25, 0.04, {}}};
    Track &lead = t[0], &echo = t[1], &bass = t[2], &arpL = t[3], &arpR = t[4], &pads = t[5], &drums = t[6], &hats = t[7];
    auto mel = melody(kBossMelody, 4 * bars);
    auto cs = chords(kBossChords, 4 * bars);
    for (const Note& n : mel) loop.place(lead, bossLead(loop.seconds(n.len * 0.85), midiHz(n.midi), 0.8), n.beat, 0.4);
    const int bassSteps[] = {0, 0, 12, 0, 0, 0, 12, 10};
    const int arpOrder[] = {0, 1, 2, 1, 2, 0, 1, 2};
    for (const Chord& c : cs) {
        // Takes the bass an octave down unless that would fall below 33 (A1): A goes from 45 to 33
        // and D from 50 to 38, while F, which would land on 29, stays at 41.
        int root = bassRoot(c) - 12 < 33 ? bassRoot(c) : bassRoot(c) - 12;
        for (int e = 0; e < int(c.len * 2.0); ++e) {
            int step = bassSteps[e % 8];
            // Step 10 is the minor seventh; over major chords the fifth is played instead.
            if (step == 10 && !c.minor) step = 7;
            loop.place(bass, bossBass(loop.seconds(0.4), midiHz(root + step), e % 2 ? 0.8 : 1.0), c.beat + 0.5 * e, 0.5);
        }
        auto tones = triad(c, 64);
        for (int s = 0; s < int(c.len * 4.0); ++s) {
            // Sixteenths through the chord tones, with the second half of each group of eight an
            // octave higher, alternating left and right.
            int m = tones[size_t(arpOrder[s % 8])] + (s % 8 >= 4 ? 12 : 0);
            loop.place(s % 2 ? arpR : arpL, pluck(loop.seconds(0.2), midiHz(m), s % 4 == 0 ? 0.8 : 0.55), c.beat + 0.25 * s, 0.12);
        }
        for (int m : triad(c, 52)) loop.place(pads, pad(loop.seconds(c.len - 0.05), midiHz(m), 1.0), c.beat, 0.07);
    }
    // This loop has its own drum part instead of popDrums(): a kick on each beat, a faint extra
    // snare at 1.75, and hats on all sixteenths.
    for (int bar = 0; bar < bars; ++bar) {
        double b0 = 4.0 * bar;
        bool fill = bar % 8 == 7;
        for (int k = 0; k < 4; ++k) loop.place(drums, kick(1.0), b0 + k);
        if (bar % 2 == 1) loop.place(drums, kick(0.7), b0 + 3.5);
        loop.place(drums, snare(0.9, hitSeed(2, b0 + 1)), b0 + 1.0);
        loop.place(drums, snare(0.25, hitSeed(2, b0 + 1.75)), b0 + 1.75);
        if (!fill) {
            loop.place(drums, snare(0.9, hitSeed(2, b0 + 3)), b0 + 3.0);
        } else {
            const double toms[] = {220, 180, 150, 120};
            // In a fill bar eight tom hits replace the snare on beat 3 and fill the last two
            // beats, two on each pitch from 220 down to 120 Hz, growing from 0.60 to 0.95.
            for (int k = 0; k < 8; ++k)
                loop.place(drums, tom(toms[k / 2], 0.6 + 0.05 * k, hitSeed(7, b0 + 2 + 0.25 * k)), b0 + 2.0 + 0.25 * k, 0.8);
        }
        if (bar % 8 == 0) loop.place(drums, crash(hitSeed(4, b0)), b0, 0.4);
        for (int s = 0; s < 16; ++s) {
            double at = b0 + 0.25 * s;
            loop.place(hats, hat(s % 4 == 2 ? 0.6 : (s % 2 ? 0.3 : 0.4), hitSeed(5, at), s % 8 == 6 ? 0.07 : 0.02), at);
        }
    }
    echoTrack(loop, lead, echo, 0.5, 0.3, 0.3);
    return mixdown(t, loop, 0.8);
}

// ---------------------------------------------------------------- the kit

struct Effect {
    const char* name;
    Buffer (*make)();
    double loudnessDb;  // short-term RMS target, see finish()
};

// generate() and check() both walk this table, so adding a row is all it takes to have a clip
// written and verified. finish() adds kKitGainDb to each level listed.
const Effect kEffects[] = {
    {"jump1", jump1, -14.0},
    {"jump2", jump2, -14.0},
    {"jump3", jump3, -14.0},
    {"coin", coin, -14.0},
    {"coin_spawn", coinSpawn, -21.0},
    {"coin_credit", coinCredit, -19.0},
    {"star", star, -14.0},
    {"damage", damage, -13.0},
    {"die", die, -15.0},
    {"bubble", bubble, -15.0},
    {"checkpoint", checkpoint, -14.0},
    {"door_open", doorOpen, -14.0},
    {"win", win, -12.0},
    {"panel_in", panelIn, -18.0},
    {"panel_out", panelOut, -18.0},
    {"fast_transition1", [] { return fastTransition(true, 95); }, -17.0},
    {"fast_transition2", [] { return fastTransition(false, 97); }, -17.0},
    {"whoosh", whoosh, -18.0},
    {"cheer", cheer, -13.0},
    {"yeah", yeah, -13.0},
    {"confetti", confetti, -16.0},
    {"button_click", buttonClick, -18.0},
    {"select", select, -17.0},
    {"negative", negative, -17.0},
    {"enemy_stomp", enemyStomp, -13.0},
    {"enemy_death", enemyDeath, -14.0},
    {"shell_hit", shellHit, -14.0},
    {"enemy_fire", enemyFire, -16.0},
    {"spring_boing", springBoing, -14.0},
    {"lever_on", [] { return lever(true); }, -16.0},
    {"lever_off", [] { return lever(false); }, -16.0},
    {"button_press", [] { return floorButton(true); }, -15.0},
    {"button_release", [] { return floorButton(false); }, -17.0},
    {"platform_rumble", platformRumble, -16.0},
    {"stones_fall", stonesFall, -14.0},
    {"stone_slide", stoneSlide, -15.0},
    {"wood_slide", woodSlide, -16.0},
    {"wood_drag", woodDrag, -17.0},
    {"wood_break", woodBreak, -13.0},
    {"water_splash1", [] { return splash(601, 1.0); }, -14.0},
    {"water_splash2", [] { return splash(611, 0.8); }, -15.0},
    {"water_splash3", [] { return splash(621, 1.25); }, -14.0},
    {"cash_register", cashRegister, -14.0},
    {"wheel_tick", wheelTick, -20.0},
    {"power_up", powerUp, -14.0},
    {"heart_gained", heartGained, -15.0},
    {"lose", lose, -15.0},
    {"web_shot", webShot, -15.0},
    {"web_fall", webFall, -17.0},
    {"boss_throw", bossThrow, -14.0},
    {"boss_hit", bossHit, -13.0},
    {"boss_stunned", bossStunned, -15.0},
    {"boss_death", bossDeath, -13.0},
    {"frog_jump", frogJump, -13.0},
    {"frog_hit", frogHit, -13.0},
    {"frog_death", frogDeath, -13.0},
    {"footstep_heavy", footstep, -15.0},
    {"spider_bite", spiderBite, -14.0},
    {"pop", pop, -15.0},
    {"dig_out", [] { return dig(true); }, -15.0},
    {"dig_in", [] { return dig(false); }, -15.0},
};

// The temple caves' loop in D minor, 96 BPM: a marimba tune that echoes far off the cave's
// walls, a low drone, dripping glassy plucks and slow toms instead of a pop kit.
constexpr std::string_view kTempleMelody =
    "D5:1 F5:0.5 A5:0.5 G5:1 E5:1 "
    "F5:0.5 E5:0.5 D5:1 A4:1 r:1 "
    "C5:1 E5:0.5 G5:0.5 A5:1 G5:0.5 E5:0.5 "
    "D5:1.5 E5:0.5 C5:1 r:1 "
    "Bb4:1 D5:0.5 F5:0.5 A5:1.5 G5:0.5 "
    "F5:0.5 G5:0.5 A5:1 D6:1 r:1 "
    "C6:0.75 A5:0.25 G5:1 E5:1 C5:1 "
    "D5:1 A4:1 D5:1 r:1 "
    "A5:1 C6:0.5 A5:0.5 G5:1 F5:1 "
    "E5:0.5 F5:0.5 G5:1 C5:1 r:1 "
    "F5:1 A5:0.5 F5:0.5 D5:1 F5:1 "
    "E5:1.5 D5:0.5 C#5:1 r:1 "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:1 A5:1 "
    "Bb5:1 G5:0.5 E5:0.5 C6:1 r:1 "
    "A5:0.75 G5:0.25 F5:1 E5:1 C#5:1 "
    "D5:2 r:2";
constexpr std::string_view kTempleChords =
    "Dm:4 Dm:4 C:4 Dm:4 Bb:4 Dm:4 C:4 Dm:4 Am:4 C:4 Dm:4 A:4 Dm:4 C:4 A:4 Dm:4";

Stereo templeMusic() {
    const int bars = 16;
    Loop loop(96.0, 4 * bars);
    std::vector<Track> t{{0.15, 0.3, {}}, {-0.45, 0.35, {}}, {0.0, 0.04, {}}, {0.4, 0.3, {}},
                         {0.0, 0.5, {}},  {0.0, 0.08, {}},  {-0.3, 0.05, {}}};
    Track &lead = t[0], &echo = t[1], &bass = t[2], &drips = t[3], &pads = t[4], &drums = t[5], &shakers = t[6];
    auto mel = melody(kTempleMelody, 4 * bars);
    auto cs = chords(kTempleChords, 4 * bars);
    for (const Note& n : mel) loop.place(lead, marimba(midiHz(n.midi), 1.0), n.beat, 0.6);
    const int arp[] = {0, 2, 1, 2};
    for (const Chord& c : cs) {
        int root = bassRoot(c) - 12 < 28 ? bassRoot(c) : bassRoot(c) - 12;
        // A long root at the start of the chord and a softer fifth 2.5 beats in leave most of the
        // bar open for the echoes.
        loop.place(bass, bassPluck(loop.seconds(1.8), midiHz(root), 0.9), c.beat, 0.6);
        loop.place(bass, bassPluck(loop.seconds(0.9), midiHz(root + 7), 0.6), c.beat + 2.5, 0.5);
        auto tones = triad(c, 72);
        // One pluck per beat, on the off-beat, stepping root, fifth, third, fifth in a high
        // register from 72 up.
        for (int k = 0; k < int(c.len); ++k)
            loop.place(drips, pluck(loop.seconds(0.5), midiHz(tones[size_t(arp[k % 4])]), 0.45), c.beat + k + 0.5, 0.12);
        for (int m : triad(c, 50)) loop.place(pads, pad(loop.seconds(c.len - 0.05), midiHz(m), 1.0), c.beat, 0.07);
    }
    for (int bar = 0; bar < bars; ++bar) {
        double b0 = 4.0 * bar;
        // 73.4 Hz is D2, the loop's key note; the answering toms at 98 and 110 Hz are G2 and A2.
        loop.place(drums, tom(73.4, 0.9, hitSeed(7, b0)), b0);
        loop.place(drums, tom(98.0, 0.5, hitSeed(7, b0 + 1.5)), b0 + 1.5);
        loop.place(drums, tom(73.4, 0.7, hitSeed(7, b0 + 2)), b0 + 2.0);
        if (bar % 4 == 3) loop.place(drums, tom(110.0, 0.6, hitSeed(7, b0 + 3.5)), b0 + 3.5);
        for (int e = 0; e < 8; ++e) {
            double at = b0 + 0.5 * e;
            loop.place(shakers, shaker(e % 2 ? 0.3 : 0.15, hitSeed(6, at)), at);
        }
    }
    // At 96 BPM the echo comes back after about 0.94 s, and with a feedback of 0.45 it repeats
    // more often than in the other loops.
    echoTrack(loop, lead, echo, 1.5, 0.45, 0.4);
    return mixdown(t, loop, 1.0);
}

// The mountain's loop in D major, 112 BPM: a yodelling tune on a reedy square lead that
// leaps by sixths and octaves, an oom-pah bass and chord on the off-beats, bells an octave
// up in the second half and an echo thrown back by the far peaks.
constexpr std::string_view kMountainMelody =
    "A4:0.5 D5:0.5 F#5:0.5 A5:0.5 D6:1 A5:1 "
    "B5:0.5 A5:0.5 G5:0.5 E5:0.5 C#5:1 r:1 "
    "E5:0.5 A5:0.5 C#6:0.5 A5:0.5 E6:1 C#6:1 "
    "D6:0.5 C#6:0.5 B5:0.5 A5:0.5 F#5:1 r:1 "
    "G5:0.5 B5:0.5 D6:1 B5:0.5 G5:0.5 D5:1 "
    "F#5:0.5 A5:0.5 D6:1 A5:0.5 F#5:0.5 D5:1 "
    "E5:0.5 G5:0.5 B5:0.5 E6:0.5 D6:0.5 B5:0.5 G5:1 "
    "A5:1.5 B5:0.5 A5:1 r:1 "
    "D6:0.75 A5:0.25 F#5:0.5 A5:0.5 D6:1 F#6:1 "
    "E6:0.5 D6:0.5 C#6:0.5 B5:0.5 A5:1 E5:1 "
    "B5:0.75 G5:0.25 D5:0.5 G5:0.5 B5:1 D6:1 "
    "C#6:0.5 B5:0.5 A5:0.5 G5:0.5 F#5:1 A5:1 "
    "G5:0.5 F#5:0.5 E5:0.5 G5:0.5 B5:1 G5:1 "
    "A5:0.5 F#5:0.5 D5:0.5 F#5:0.5 A5:1 D6:1 "
    "C#6:0.5 E6:0.5 A6:1 G6:0.5 E6:0.5 C#6:1 "
    "D6:1.5 A5:0.5 D5:1 r:1";
constexpr std::string_view kMountainChords =
    "D:4 A:4 A:4 D:4 G:4 D:4 Em:4 A:4 D:4 A:4 G:4 D:4 Em:4 D:4 A:4 D:4";

Stereo mountainMusic() {
    const int bars = 16;
    Loop loop(112.0, 4 * bars);
    std::vector<Track> t{{0.1, 0.22, {}}, {-0.45, 0.3, {}}, {0.0, 0.035, {}}, {-0.3, 0.22, {}},
                         {0.35, 0.3, {}}, {0.0, 0.45, {}},  {0.0, 0.06, {}},  {0.3, 0.04, {}}};
    Track &lead = t[0], &echo = t[1], &bass = t[2], &stabs = t[3], &bells = t[4], &pads = t[5], &drums = t[6], &hats = t[7];
    auto mel = melody(kMountainMelody, 4 * bars);
    auto cs = chords(kMountainChords, 4 * bars);
    for (const Note& n : mel) {
        loop.place(lead, leadSquare(loop.seconds(n.len * 0.85), midiHz(n.midi), 0.7), n.beat, 0.45);
        // The marimba doubles the square at the same pitch: it supplies the strike, while the
        // square holds the note.
        loop.place(lead, marimba(midiHz(n.midi), 0.9), n.beat, 0.3);
        if (n.beat >= 32.0) loop.place(bells, marimba(midiHz(n.midi + 12), 0.8), n.beat, 0.16);
    }
    for (const Chord& c : cs) {
        int root = bassRoot(c);
        for (int k = 0; k < int(c.len); ++k) {
            // oom on the beat (root, then the fifth), pah: the chord on the off-beat
            int step = k % 2 == 0 ? 0 : 7;
            loop.place(bass, bassPluck(loop.seconds(0.45), midiHz(root + step), k == 0 ? 1.0 : 0.8), c.beat + k, 0.6);
            // Folding the chord into the octave from 62 keeps the off-beat chords in one narrow
            // band above the bass.
            for (int m : triad(c, 62)) loop.place(stabs, pluck(loop.seconds(0.2), midiHz(m), 0.55), c.beat + k + 0.5, 0.2);
        }
        for (int m : triad(c, 54)) loop.place(pads, pad(loop.seconds(c.len - 0.1), midiHz(m), 1.0), c.beat, 0.05);
    }
    popDrums(loop, bars, drums, hats, true);
    echoTrack(loop, lead, echo, 1.5, 0.4, 0.35);
    return mixdown(t, loop, 0.9);
}

// Has no loudness target, unlike Effect, because mixdown() already scales each loop to a peak of
// -1 dB.
struct Music {
    const char* name;
    Stereo (*make)();
};

const Music kMusic[] = {
    {"music_menu", menuMusic},
    {"music_level", levelMusic},
    {"music_boss", bossMusic},
    {"music_lake", lakeMusic},
    {"music_temple", templeMusic},
    {"music_mountain", mountainMusic},
};

// Written into the files as their playback rate. It has to equal the rate the synthesis runs at;
// otherwise the loops would play at the wrong speed and pitch.
constexpr int kMusicRate = int(kRate);

// ---------------------------------------------------------------- WAV files

int16_t toPcm(double x) {
    // Clamps before rounding, so a value out of range cannot wrap round to the opposite sign. The
    // scale is 32767 on both sides: -1.0 becomes -32767, and -32768 is never produced.
    double v = std::round(std::clamp(x, -1.0, 1.0) * 32767.0);
    return int16_t(v);
}

// Low byte first, built by shifts, so the file is the same whatever the byte order of the machine.
// Bits above 16 are ignored.
void put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The bytes of a 16-bit PCM WAV file.
std::string wavBytes(int channels, int rate, const std::vector<int16_t>& pcm) {
    std::string s;
    uint32_t dataBytes = uint32_t(pcm.size() * 2);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36. The whole header is thus 44 bytes, which sampleDistance() relies
    // on.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, uint32_t(channels));
    put32(s, uint32_t(rate));
    // Bytes per second and, below, bytes per frame. For the stereo loops that is 176400 and 4.
    put32(s, uint32_t(rate * channels * 2));
    put16(s, uint32_t(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (int16_t v : pcm) put16(s, uint16_t(v));
    return s;
}

void writeWav(const std::filesystem::path& path, int channels, int rate, const std::vector<int16_t>& pcm) {
    std::string s = wavBytes(channels, rate, pcm);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path.string() + ": cannot open for writing");
    out.write(s.data(), std::streamsize(s.size()));
    if (!out) throw std::runtime_error(path.string() + ": write failed");
}

struct Wav {
    int channels = 0, rate = 0;
    std::vector<int16_t> pcm;  // interleaved
    // Samples per channel; a default Wav with no channels gives 0 instead of dividing by zero.
    size_t frames() const { return channels ? pcm.size() / size_t(channels) : 0; }
};

uint32_t get32(const std::string& s, size_t at) {
    // Goes through uint8_t because char may be signed, and a byte of 0x80 or more would otherwise
    // smear its sign over the higher bits. The caller must make sure that four bytes are there.
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t get16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8); }

Wav readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": missing or unreadable");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) { return std::runtime_error(path.string() + ": " + why); };
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) throw fail("not a RIFF/WAVE file");
    Wav w;
    bool haveFmt = false;
    // Walks the chunks and passes over unknown ones. It stops once fewer than 8 bytes remain,
    // since a chunk header would not fit.
    for (size_t at = 12; at + 8 <= s.size();) {
        std::string id = s.substr(at, 4);
        size_t len = get32(s, at + 4);
        size_t body = at + 8;
        // Checked before the body is touched, because the length comes from the file and the reads
        // below do no bounds checks of their own.
        if (body + len > s.size()) throw fail("chunk '" + id + "' runs past the end of the file");
        if (id == "fmt ") {
            if (len < 16) throw fail("fmt chunk too short");
            if (get16(s, body) != 1 || get16(s, body + 14) != 16) throw fail("not 16-bit PCM");
            w.channels = get16(s, body + 2);
            w.rate = int(get32(s, body + 4));
            if (w.channels < 1 || w.channels > 2 || w.rate <= 0) throw fail("unsupported channel count or rate");
            haveFmt = true;
        } else if (id == "data") {
            // Without the format, the channel count that splits the samples into frames would
            // still be 0.
            if (!haveFmt) throw fail("data chunk before fmt chunk");
            w.pcm.resize(len / 2);
            for (size_t i = 0; i < w.pcm.size(); ++i) w.pcm[i] = int16_t(get16(s, body + 2 * i));
            return w;
        }
        // Chunks are padded to an even size, so one with 5 bytes takes up 6 and the next header
        // starts after the pad byte.
        at = body + len + (len & 1);
    }
    throw fail(haveFmt ? "no data chunk" : "no fmt chunk");
}

std::vector<int16_t> toPcm(const Buffer& mono) {
    std::vector<int16_t> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) pcm[i] = toPcm(mono[i]);
    return pcm;
}

std::vector<int16_t> toPcm(const Stereo& st) {
    // Interleaves left and right as WAV expects. Both channels must have the same length, as
    // mixdown() makes them.
    std::vector<int16_t> pcm(st.l.size() * 2);
    for (size_t i = 0; i < st.l.size(); ++i) {
        pcm[2 * i] = toPcm(st.l[i]);
        pcm[2 * i + 1] = toPcm(st.r[i]);
    }
    return pcm;
}

// ---------------------------------------------------------------- checking

double toDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -120.0; }

// What the check learned about one clip. An empty `problem` means that it passed.
struct Report {
    double seconds = 0, peakDb = 0, rmsDb = 0, dc = 0;
    std::string edge;  // ends (one-shots) or seam (loops)
    std::string problem;
};

// Largest jump across the loop point versus the signal's own busiest moments.
std::string seamProblem(const Wav& w, std::string& edge) {
    size_t n = w.frames(), ch = size_t(w.channels);
    double worstRatio = 0.0;
    for (size_t c = 0; c < ch; ++c) {
        std::vector<int> diffs;
        diffs.reserve(n);
        // The steps between neighbouring samples of one channel, as a measure of how fast this
        // signal normally moves. At least two frames are needed, which analyse() has checked by
        // then.
        for (size_t i = 1; i < n; ++i) diffs.push_back(std::abs(w.pcm[i * ch + c] - w.pcm[(i - 1) * ch + c]));
        std::sort(diffs.begin(), diffs.end());
        // The step that 99.9 percent of all steps do not exceed; using the largest one would let a
        // single click hide a bad seam. The floor of 1 keeps a nearly silent channel from dividing
        // by zero.
        double p999 = std::max(1, diffs[size_t(double(diffs.size() - 1) * 0.999)]);
        // In playback the last sample is followed by the first, so this is the step heard at the
        // loop point. With a p99.9 step of 3000, a seam of 600 scores 0.2 and passes, while 3600
        // scores 1.2 and is reported.
        double seam = std::abs(w.pcm[c] - w.pcm[(n - 1) * ch + c]);
        worstRatio = std::max(worstRatio, seam / p999);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "seam %.2f of p99.9 step", worstRatio);
    edge = buf;
    return worstRatio > 1.0 ? "jump at the loop point" : "";
}

Report analyse(const Wav& w, bool loop) {
    Report r;
    size_t n = w.frames();
    r.seconds = double(n) / double(w.rate);
    // Returns before the averages below, which divide by the number of samples.
    if (n < 2) {
        r.problem = "empty";
        return r;
    }
    double peak = 0.0, sq = 0.0, sum = 0.0;
    bool railed = false;
    for (int16_t v : w.pcm) {
        peak = std::max(peak, std::fabs(double(v)));
        sq += double(v) * v;
        sum += v;
        railed = railed || v == 32767 || v == -32768;
    }
    r.peakDb = toDb(peak / 32768.0);
    r.rmsDb = toDb(std::sqrt(sq / double(w.pcm.size())) / 32768.0);
    r.dc = sum / double(w.pcm.size()) / 32768.0;
    std::vector<std::string> problems;
    // finish() and mixdown() stop at -1 dB, so a clip made by this tool stays clear of the -0.3 dB
    // limit and of both rails.
    if (railed || r.peakDb > -0.3) problems.push_back("clipping");
    // 0.002 of full scale is about 65 steps of 16-bit audio.
    if (std::fabs(r.dc) > 0.002) problems.push_back("DC offset");
    if (loop) {
        std::string p = seamProblem(w, r.edge);
        if (!p.empty()) problems.push_back(p);
    } else {
        // Takes the louder channel at each end. finish() fades both ends to 0, so more than 16
        // steps means the clip was cut or edited. Loops are exempt, since they may start and end
        // in mid-sound, and are judged by their seam instead.
        int first = 0, last = 0;
        for (size_t c = 0; c < size_t(w.channels); ++c) {
            first = std::max(first, std::abs(int(w.pcm[c])));
            last = std::max(last, std::abs(int(w.pcm[(n - 1) * size_t(w.channels) + c])));
        }
        r.edge = "ends " + std::to_string(first) + "/" + std::to_string(last) + " LSB";
        if (first > 16 || last > 16) problems.push_back("click at an end");
    }
    for (const std::string& p : problems) r.problem += (r.problem.empty() ? "" : ", ") + p;
    return r;
}

// The clip as this tool renders it now, as file bytes.
std::string renderEffect(const Effect& e) { return wavBytes(1, int(kRate), toPcm(finish(e.make(), e.loudnessDb))); }
std::string renderMusic(const Music& m) { return wavBytes(2, kMusicRate, toPcm(m.make())); }

std::string readBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, which sampleDistance() rejects as too
    // short.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Largest difference between two WAV files' 16-bit samples, in LSB; -1 when their headers
// or lengths differ. Compilers round the synthesis maths a hair differently, so a shipped
// clip counts as the tool's own when no sample is off by more than a few LSB.
int sampleDistance(const std::string& a, const std::string& b) {
    constexpr size_t kHeader = 44;
    // The header holds rate, channel count and data length, so comparing its 44 bytes covers all
    // of them at once. A file with extra chunks counts as different even if its audio matches.
    if (a.size() != b.size() || a.size() < kHeader || a.compare(0, kHeader, b, 0, kHeader) != 0) return -1;
    int worst = 0;
    for (size_t i = kHeader; i + 1 < a.size(); i += 2) {
        int16_t x = int16_t(uint16_t(uint8_t(a[i])) | uint16_t(uint8_t(a[i + 1])) << 8);
        int16_t y = int16_t(uint16_t(uint8_t(b[i])) | uint16_t(uint8_t(b[i + 1])) << 8);
        worst = std::max(worst, std::abs(int(x) - int(y)));
    }
    return worst;
}
constexpr int kSampleTolerance = 8;  // LSB of 16-bit audio: about -72 dBFS

int check(const std::filesystem::path& dir) {
    int failures = 0;
    std::printf("%-18s %3s %6s %8s %9s %9s %8s  %-26s %s\n", "name", "ch", "rate", "seconds", "peak dB", "RMS dB", "DC",
                "edges", "status");
    // Checks and prints one clip. `render` is passed as a function so that the synthesis only runs
    // once the file has been read; a missing file fails without that cost. Exceptions are caught
    // here, so one bad clip does not stop the rest of the table.
    auto row = [&](const std::string& name, bool loop, const std::function<std::string()>& render) {
        std::filesystem::path path = dir / (name + ".wav");
        try {
            Wav w = readWav(path);
            Report r = analyse(w, loop);
            // A shipped file must be what the tool makes: edits go into the tool.
            int distance = sampleDistance(readBytes(path), render());
            if (distance < 0 || distance > kSampleTolerance)
                r.problem += std::string(r.problem.empty() ? "" : ", ") + "differs from the tool's output by " +
                             (distance < 0 ? std::string("its length or format") : std::to_string(distance) + " LSB") +
                             " (regenerate)";
            std::printf("%-18s %3d %6d %8.3f %9.2f %9.2f %8.5f  %-26s %s\n", name.c_str(), w.channels, w.rate, r.seconds,
                        r.peakDb, r.rmsDb, r.dc, r.edge.c_str(), r.problem.empty() ? "ok" : r.problem.c_str());
            if (!r.problem.empty()) ++failures;
        } catch (const std::exception& e) {
            std::printf("%-18s %s\n", name.c_str(), e.what());
            ++failures;
        }
    };
    // The flag chooses the test for the edges: ends for effects, seam for music.
    for (const Effect& e : kEffects) row(e.name, false, [&] { return renderEffect(e); });
    for (const Music& m : kMusic) row(m.name, true, [&] { return renderMusic(m); });
    std::printf("%d clips, %d with problems\n", int(std::size(kEffects) + std::size(kMusic)), failures);
    // 1 means that clips failed the check, as opposed to the 2 that main() returns when an
    // exception escapes.
    return failures == 0 ? 0 : 1;
}

int generate(const std::filesystem::path& dir) {
    // Also creates missing parent directories, and throws if it cannot. Later failures throw as
    // well, so clips written before an error stay on disk.
    std::filesystem::create_directories(dir);
    for (const Effect& e : kEffects) {
        // finish() is called here and in renderEffect() with the same arguments. The two must stay
        // alike, or check() would report freshly written files as different.
        Buffer b = finish(e.make(), e.loudnessDb);
        writeWav(dir / (std::string(e.name) + ".wav"), 1, int(kRate), toPcm(b));
        std::printf("wrote %s.wav (%.2f s)\n", e.name, double(b.size()) / kRate);
    }
    for (const Music& m : kMusic) {
        Stereo st = m.make();
        writeWav(dir / (std::string(m.name) + ".wav"), 2, kMusicRate, toPcm(st));
        std::printf("wrote %s.wav (%.2f s loop)\n", m.name, double(st.l.size()) / kMusicRate);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool checkOnly = false;
    std::filesystem::path dir = "assets/audio";
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--check") {
            checkOnly = true;
        } else if (a == "-h" || a == "--help") {
            std::printf("usage: %s [--check] [DIR]\n", argv[0]);
            return 0;
        } else {
            // Anything that is not a known option is taken as the directory, and a later one
            // replaces an earlier one.
            dir = a;
        }
    }
    try {
        // Both modes return their own exit code; exceptions from synthesis, parsing or file access
        // end below with a message and 2.
        return checkOnly ? check(dir) : generate(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth_sounds: %s\n", e.what());
        return 2;
    }
}
