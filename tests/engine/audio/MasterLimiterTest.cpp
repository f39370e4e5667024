// The mix's last stage: quiet sums come out as loud as their sounds, loud ones are
// turned down just enough and never reach full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/internal/MasterLimiter.h"

using eng::MasterLimiter;

namespace {

// Stereo frames of a sine of amplitude `level` (of full scale, before the headroom),
// as the device's mixer hands them over: already at the headroom.
std::vector<int16_t> Sine(float level, int frames, float hz = 440) {
    std::vector<int16_t> s(size_t(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        float v = level * MasterLimiter::kHeadroom * std::sin(2 * 3.14159265f * hz * f / 44100.0f);
        s[2 * f] = s[2 * f + 1] = int16_t(std::lround(v * 32767));
    }
    return s;
}

int PeakOf(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

}  // namespace

TEST(MasterLimiter, AQuietMixComesOutAtItsOwnLevel) {
    MasterLimiter limiter;
    std::vector<int16_t> in = Sine(0.5f, 4410), out = in;
    limiter.Process(out.data(), 4410);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
    // The output is the input brought back up, L - 1 frames late.
    const int lag = MasterLimiter::kLookAheadFrames - 1;
    for (int f = lag; f < 4410; f += 97) EXPECT_NEAR(out[2 * f], in[2 * (f - lag)] * MasterLimiter::kMakeup, 2) << f;
    EXPECT_NEAR(PeakOf(out), 0.5 * 32767, 40);
}

TEST(MasterLimiter, SumsAboveFullScaleStayUnderTheCeilingAndRecover) {
    const int ceiling = int(MasterLimiter::kCeiling * 32768) + 1;
    for (float level : {1.2f, 2.0f, 3.9f}) {
        MasterLimiter limiter;
        // Silence, then a loud burst in the middle of a buffer, then silence.
        std::vector<int16_t> s(2 * 1000, 0), burst = Sine(level, 2000);
        s.insert(s.end(), burst.begin(), burst.end());
        s.resize(s.size() + 2 * 44100, 0);
        limiter.Process(s.data(), int(s.size() / 2));
        EXPECT_LE(PeakOf(s), ceiling) << level;
        EXPECT_GT(PeakOf(s), 0.8 * 32767) << level;  // turned down only to the ceiling, not far below
        EXPECT_GT(limiter.gain(), 0.99f) << level;    // a second of quiet brings the gain back
    }
}

TEST(MasterLimiter, ASuddenPeakIsCaughtInBuffersOfAnySize) {
    const int ceiling = int(MasterLimiter::kCeiling * 32768) + 1;
    for (int buffer : {1, 7, 64, 512}) {
        MasterLimiter limiter;
        std::vector<int16_t> s(2 * 3000, 0);
        for (int f = 1500; f < 1510; ++f) s[2 * f] = s[2 * f + 1] = 32767;  // a full-scale spike at the headroom
        for (size_t at = 0; at < s.size() / 2; at += buffer)
            limiter.Process(s.data() + 2 * at, int(std::min<size_t>(buffer, s.size() / 2 - at)));
        EXPECT_LE(PeakOf(s), ceiling) << buffer;
    }
}
