#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

// Paths that failed once: they are reported once, not every time a sound is asked for.
std::unordered_map<std::string, bool>& Failed() {
    static std::unordered_map<std::string, bool> failed;
    return failed;
}

// Reads a WAV file's length without keeping its samples; negative on failure.
double WavLength(const std::string& full, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(full.c_str(), &spec, &buf, &len)) {
        error = SDL_GetError();
        return -1;
    }
    SDL_FreeWAV(buf);
    double frameBytes = double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        error = "unsupported sample format";
        return -1;
    }
    return len / frameBytes / spec.freq;
}

}  // namespace

AudioClip* AudioClip::Get(const std::string& path) {
    auto it = Cache().find(path);
    if (it != Cache().end()) return it->second.get();
    if (Failed().count(path)) return nullptr;
    std::string error;
    double length = -1;
    if (!Assets::Exists(path)) error = "no such file";
    else if (!Assets::IsRegularFile(Assets::Resolve(path))) error = "not a regular file";
    else length = WavLength(Assets::Resolve(path), error);
    if (length < 0) {
        LogError(path + ": cannot load sound clip: " + error);
        Failed()[path] = true;
        return nullptr;
    }
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(path, length));
    AudioClip* raw = clip.get();
    Cache()[path] = std::move(clip);
    return raw;
}

void AudioClip::FreeDeviceSamples() {
    for (auto& [_, clip] : Cache()) {
        if (clip->chunk_) Mix_FreeChunk(clip->chunk_);
        clip->chunk_ = nullptr;
        clip->chunkFailed_ = false;
    }
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::chunk() {
    if (chunk_ || chunkFailed_) return chunk_;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;  // no device open
    chunk_ = Mix_LoadWAV(Assets::Resolve(path_).c_str());
    if (!chunk_) {
        chunkFailed_ = true;
        LogError(path_ + ": the sound device cannot decode the clip: " + Mix_GetError());
    }
    return chunk_;
}

}  // namespace eng
