/*
 * Keeps the mixer levels in decibels in one process-wide state and turns them into linear gains.
 * Setters clamp a value, store it, then call AudioSystem::ApplyVolumes so that sounds already
 * playing change too. AudioSystem in turn reads the levels through GroupGain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace eng {

namespace {

struct MixerState {
    float musicDb = 0;
    float sfxDb = 0;
    float musicDuckDb = 0;
};

MixerState& State() {
    static MixerState s;
    return s;
}

float* Param(const std::string& name) {
    if (name == "musicVol") return &State().musicDb;
    if (name == "sfxVol") return &State().sfxDb;
    return nullptr;
}

}  // namespace

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    float* p = Param(name);
    if (!p) return false;
    if (std::isnan(decibels)) decibels = kSilentDb;
    *p = std::fmin(std::fmax(decibels, kSilentDb), kMaxDb);
    AudioSystem::Get().ApplyVolumes();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    float* p = Param(name);
    if (!p) return false;
    decibels = *p;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDb) return 0;
    // Amplitude scale, 20 dB to a factor of ten: -20 gives 0.1 and +20 gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GroupGain(AudioGroup g) {
    // Adding decibels multiplies gains: -6 with a duck of -20 is -26 dB, a gain of about 0.05.
    if (g == AudioGroup::Music) return DecibelsToGain(State().musicDb + State().musicDuckDb);
    return DecibelsToGain(State().sfxDb);
}

void AudioMixer::SetMusicDuck(float decibels) {
    if (std::isnan(decibels)) decibels = kSilentDb;
    State().musicDuckDb = std::fmin(std::fmax(decibels, kSilentDb), 0.0f);
    AudioSystem::Get().ApplyVolumes();
}

float AudioMixer::MusicDuck() { return State().musicDuckDb; }

void AudioMixer::ResetAll() {
    State() = MixerState{};
    AudioSystem::Get().ApplyVolumes();
}

}  // namespace eng
