#include "engine/audio/internal/MixerLibrary.h"
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
constexpr int kChannels = 32;
constexpr double kEndSlack = 1e-9;  // a clip of n frames' length ends after exactly n frames
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;
}  // namespace

AudioSystem& AudioSystem::Get() {
    static AudioSystem s;
    return s;
}

AudioSystem& AudioSystem::Install(AudioDevice device) {
    AudioSystem& s = Get();
    s.CloseDevice();
    if (device == AudioDevice::Auto) device = Engine::Get().headless ? AudioDevice::None : AudioDevice::Auto;
    if (device != AudioDevice::None) s.OpenDevice(device);
    Engine::Get().AddSystem(&s);
    s.installed_ = true;
    return s;
}

void AudioSystem::Shutdown() {
    AudioSystem& s = Get();
    for (Voice& v : s.voices_) s.Halt(v);
    s.voices_.clear();
    s.CloseDevice();
    Engine::Get().RemoveSystem(&s);
    s.installed_ = false;
}

bool AudioSystem::OpenDevice(AudioDevice device) {
    // The dummy driver is asked for by name, so a headless run never reaches for speakers.
    if (device == AudioDevice::Dummy) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError(std::string("audio: no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    if (mixer::OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = mixer::LoadError().empty() ? SDL_GetError() : mixer::LoadError();
        LogError("audio: cannot open the sound device, playing silently: " + why);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer::AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Clips are loaded at the limiter's headroom only for 16-bit output (AudioClip), and
    // the limiter brings that sum back up: the two go together.
    if (mixer::QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS) {
        limiter_ = MasterLimiter(channels, freq);
        mixer::SetPostMix(&AudioSystem::PostMix, this);
    }
    deviceOpen_ = true;
    // Sounds already in the model go on silently; new ones reach the device.
    return true;
}

void AudioSystem::PostMix(void* self, unsigned char* stream, int bytes) {
    // Runs on the device's thread; the limiter is only touched here once installed.
    auto* s = static_cast<AudioSystem*>(self);
    s->limiter_.Process(reinterpret_cast<int16_t*>(stream), bytes / 2 / s->limiter_.channels());
}

void AudioSystem::CloseDevice() {
    if (!deviceOpen_) return;
    mixer::SetPostMix(nullptr, nullptr);
    for (Voice& v : voices_) v.channel = -1;
    mixer::HaltChannel(-1);
    // Device samples belong to the device's format: drop them with it.
    AudioClip::FreeDeviceSamples();
    mixer::CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channelOwner_.clear();
    deviceOpen_ = false;
}

float AudioSystem::Requested(const Voice& v) const {
    const AudioSource* s = v.source.get();
    return v.volumeScale * (s ? s->volume : 0);
}

float AudioSystem::Effective(const Voice& v) const {
    const AudioSource* s = v.source.get();
    if (!s || s->mute) return 0;
    return std::max(0.0f, Requested(v) * AudioMixer::GroupGain(s->output));
}

void AudioSystem::Start(AudioSource* source, AudioClip* clip, float volumeScale, bool loop, bool oneShot) {
    Voice v{nextId_++, source, source, clip, volumeScale, loop, oneShot};
    v.pitch = std::isfinite(source->pitch) ? std::clamp(source->pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (deviceOpen_) {
        if (Mix_Chunk* chunk = clip->chunk(v.pitch)) {
            v.channel = mixer::PlayChannel(-1, chunk, loop ? -1 : 0);
            if (v.channel >= 0 && size_t(v.channel) < channelOwner_.size()) {
                channelOwner_[v.channel] = v.id;
                // Beyond full scale the device clips; the model keeps the asked volume.
                mixer::Volume(v.channel, int(std::lround(std::min(1.0f, Effective(v)) * MIX_MAX_VOLUME)));
            } else if (!channelsFullReported_) {
                channelsFullReported_ = true;
                Log("audio: all " + std::to_string(kChannels) + " channels busy; " + clip->path() + " plays silently");
            }
        }
    }
    voices_.push_back(std::move(v));
}

void AudioSystem::Halt(Voice& v) {
    if (v.channel >= 0 && deviceOpen_ && size_t(v.channel) < channelOwner_.size() && channelOwner_[v.channel] == v.id) {
        mixer::HaltChannel(v.channel);
        channelOwner_[v.channel] = 0;
    }
    v.channel = -1;
}

void AudioSystem::StopMain(const AudioSource* source) {
    for (Voice& v : voices_)
        if (v.sourceKey == source && !v.oneShot) Halt(v);
    std::erase_if(voices_, [&](const Voice& v) { return v.sourceKey == source && !v.oneShot; });
}

void AudioSystem::StopAll(const AudioSource* source) {
    for (Voice& v : voices_)
        if (v.sourceKey == source) Halt(v);
    std::erase_if(voices_, [&](const Voice& v) { return v.sourceKey == source; });
}

bool AudioSystem::IsPlaying(const AudioSource* source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sourceKey == source; });
}

void AudioSystem::ApplyVolumes() {
    if (!deviceOpen_) return;
    for (const Voice& v : voices_)
        if (v.channel >= 0 && channelOwner_[v.channel] == v.id)
            mixer::Volume(v.channel, int(std::lround(std::min(1.0f, Effective(v)) * MIX_MAX_VOLUME)));
}

void AudioSystem::BeginFrame() {
    double dt = Time::unscaledDeltaTime();
    for (Voice& v : voices_) {
        v.time += dt;
        bool ended = !v.loop && v.time * v.pitch + kEndSlack >= v.clip->length();
        // A source destroyed without its callbacks (a world reset) takes its sounds with it.
        if (ended || !v.source) {
            Halt(v);
            v.clip = nullptr;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });
}

void AudioSystem::SceneUnloaded() {
    // Surviving sources keep playing; sounds of destroyed ones go.
    for (Voice& v : voices_)
        if (!v.source) Halt(v);
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
}

std::vector<PlayingSound> AudioSystem::Playing() const {
    std::vector<PlayingSound> out;
    for (const Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        if (!s) continue;
        out.push_back({v.clip->path(), s, s->output, Requested(v), Effective(v), v.loop, v.oneShot, v.time, v.pitch, v.channel});
    }
    return out;
}

int AudioSystem::AudibleCount(AudioGroup g) const {
    int n = 0;
    for (const PlayingSound& p : Playing())
        if (p.group == g && p.effectiveVolume > 0) ++n;
    return n;
}

}  // namespace eng
