#include "engine/audio/internal/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kReleaseSeconds = 0.15f;
}

MasterLimiter::MasterLimiter(int channels, int sampleRate)
    : channels_(std::max(1, channels)),
      releaseStep_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(1, sampleRate))))),
      delay_(size_t(kLookAheadFrames) * size_t(std::max(1, channels)), 0),
      needed_(kLookAheadFrames, 1.0f),
      held_(kLookAheadFrames, 1.0f),
      heldSum_(kLookAheadFrames) {}

void MasterLimiter::Process(int16_t* samples, int frames) {
    constexpr int L = kLookAheadFrames;
    for (int f = 0; f < frames; ++f) {
        int16_t* frame = samples + size_t(f) * channels_;
        // The gain this incoming frame needs to stay under the ceiling.
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(float(frame[c])) / 32768.0f);
        peak *= kMakeup;
        needed_[at_] = peak > kCeiling ? kCeiling / peak : 1.0f;
        // Each frame's held gain is the least one needed over the look-ahead; averaging
        // the held gains of the last L frames gives a smooth gain that is, at every frame
        // leaving the delay, no more than that frame needs.
        float held = *std::min_element(needed_.begin(), needed_.end());
        heldSum_ += held - held_[at_];
        held_[at_] = held;
        float target = float(heldSum_ / L);
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * releaseStep_;

        // Swap the incoming frame with the delayed one (L - 1 frames old) and scale it.
        int out = (at_ + 1) % L;
        int16_t* delayed = delay_.data() + size_t(out) * channels_;
        int16_t* incoming = delay_.data() + size_t(at_) * channels_;
        for (int c = 0; c < channels_; ++c) incoming[c] = frame[c];
        for (int c = 0; c < channels_; ++c) {
            float y = float(delayed[c]) * kMakeup * gain_;
            y = std::clamp(y, -kCeiling * 32768.0f, kCeiling * 32768.0f);  // rounding only
            frame[c] = int16_t(std::lround(y));
        }
        at_ = out;
    }
}

}  // namespace eng
