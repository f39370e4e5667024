// Plays the audio sources' sounds. It keeps its own model of every sound that plays
// (clip, source, volume, group, time played), so the game behaves, and tests can
// check what is heard, the same with a real device, SDL's dummy driver or no device
// at all. With a device each sound also plays on an SDL_mixer channel whose volume
// follows the model. Music is not special: a music source's clip plays as a chunk
// like any effect, routed to the "music" group.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/internal/MasterLimiter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class AudioClip;
class AudioSource;

enum class AudioDevice {
    Auto,     // the system's device when windowed, none when headless
    Dummy,    // SDL's dummy driver: real mixing, no speakers
    None,     // the model only
};

// One sound as the model sees it.
struct PlayingSound {
    std::string clip;          // path under assets/
    const AudioSource* source;
    AudioGroup group;
    float volume;              // what was asked: one-shot scale x source volume
    float effectiveVolume;     // what is heard: volume x mute x group gain
    bool loop;
    bool oneShot;
    double time;               // seconds played
    float pitch;               // playback speed it started with
    int channel;               // SDL_mixer channel, -1 without one
};

class AudioSystem : public System {
public:
    static AudioSystem& Get();
    // Opens the device (or not) and joins the frame loop. Installing again reopens.
    static AudioSystem& Install(AudioDevice device = AudioDevice::Auto);
    // Stops every sound, closes the device and leaves the frame loop.
    static void Shutdown();

    bool deviceOpen() const { return deviceOpen_; }
    std::vector<PlayingSound> Playing() const;
    // Sounds of one group that can be heard (effective volume above zero).
    int AudibleCount(AudioGroup g) const;

    // Audio source side.
    void Start(AudioSource* source, AudioClip* clip, float volumeScale, bool loop, bool oneShot);
    void StopMain(const AudioSource* source);
    void StopAll(const AudioSource* source);
    bool IsPlaying(const AudioSource* source) const;
    // Pushes the model's volumes to the device (after a mixer or source change).
    void ApplyVolumes();

    // Frame loop: sounds advance in real time at the start of each frame.
    void BeginFrame() override;
    void EndFrame() override { ApplyVolumes(); }
    void SceneUnloaded() override;

private:
    struct Voice {
        uint64_t id;
        Ref<AudioSource> source;
        const AudioSource* sourceKey;  // identity for lookups, even once the source is gone
        AudioClip* clip;
        float volumeScale;
        bool loop;
        bool oneShot;
        float pitch = 1;
        double time = 0;
        int channel = -1;
    };
    float Effective(const Voice& v) const;
    float Requested(const Voice& v) const;
    void Halt(Voice& v);
    bool OpenDevice(AudioDevice device);
    void CloseDevice();

    static void PostMix(void* self, unsigned char* stream, int bytes);

    std::vector<Voice> voices_;
    MasterLimiter limiter_;
    std::vector<uint64_t> channelOwner_;  // voice id per device channel
    uint64_t nextId_ = 1;
    bool deviceOpen_ = false;
    bool installed_ = false;
    bool channelsFullReported_ = false;
};

}  // namespace eng
