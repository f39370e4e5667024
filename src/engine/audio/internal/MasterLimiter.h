// The last stage of the mix. Every clip reaches the device's mixer at a quarter of its
// level (kHeadroom), so the device can add up several loud sounds without saturating;
// the limiter then brings the sum back up (kMakeup) and turns down only the moments
// that would pass the ceiling, a little ahead of them and easing back after. A quiet
// mix comes out exactly as loud as its sounds; a loud one never clips.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class MasterLimiter {
public:
    static constexpr float kHeadroom = 0.25f;             // applied to every clip's samples
    static constexpr float kMakeup = 1.0f / kHeadroom;    // applied to the sum
    static constexpr float kCeiling = 0.891f;             // -1 dBFS
    static constexpr int kLookAheadFrames = 64;           // about 1.5 ms at 44.1 kHz

    explicit MasterLimiter(int channels = 2, int sampleRate = 44100);
    // Limits interleaved 16-bit frames in place. The output lags the input by
    // kLookAheadFrames - 1 frames.
    void Process(int16_t* samples, int frames);
    // The gain applied to the last frame written (1 when nothing is limited).
    float gain() const { return gain_; }
    int channels() const { return channels_; }

private:
    int channels_;
    float releaseStep_;               // per-frame share of the way back to full gain
    std::vector<int16_t> delay_;      // the last frames, interleaved, as a ring
    std::vector<float> needed_;       // gain each of the last frames needs, as a ring
    std::vector<float> held_;         // the least of the needed gains ahead, as a ring
    double heldSum_ = 0;
    int at_ = 0;
    float gain_ = 1;
};

}  // namespace eng
