/*
 * Loads sound files once per path and caches them, remembering failed paths as well. Get needs no
 * sound device, because it works out just the length. The samples come later, when chunk finds an
 * open device, decodes the file, scales it to the headroom and makes resampled copies of that
 * scaled base for other pitches. The clip owns these chunks, so pointers from chunk are dead after
 * FreeDeviceSamples, while clip pointers from Get stay good.
 */
#include "engine/audio/internal/MixerLibrary.h"
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/audio/internal/MasterLimiter.h"
#include "engine/audio/internal/WavHeader.h"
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

// Reads a WAV file's length without keeping its samples; negative on failure. A plain
// file's header gives it; any other is decoded whole.
double WavLength(const std::string& full, std::string& error) {
    if (std::optional<double> plain = PlainWavLength(full)) return *plain;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(full.c_str(), &spec, &buf, &len)) {
        error = SDL_GetError();
        return -1;
    }
    SDL_FreeWAV(buf);
    // For 16-bit stereo a frame is 2 * 2 = 4 bytes, so 176400 bytes at 44100 Hz give 1 second.
    double frameBytes = double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        error = "unsupported sample format";
        return -1;
    }
    return len / frameBytes / spec.freq;
}

// Asks for signed 16-bit samples in the machine's byte order. The channel count just has to be
// positive, and is passed back.
bool DeviceIsStereo16(int& channels) {
    int freq = 0;
    Uint16 format = 0;
    return mixer::QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS && channels > 0;
}

// Scales a chunk's samples in place to the mix's headroom.
void ApplyHeadroom(Mix_Chunk* c) {
    int channels = 0;
    // Samples in another format are left as they are, since the loop below reads them as Sint16.
    if (!DeviceIsStereo16(channels)) return;
    auto* s = reinterpret_cast<Sint16*>(c->abuf);
    for (Uint32 i = 0; i < c->alen / 2; ++i) s[i] = Sint16(std::lround(s[i] * MasterLimiter::kHeadroom));
}

// A copy of `base` resampled (linear interpolation) to play `pitch` times as fast.
Mix_Chunk* Resampled(const Mix_Chunk* base, float pitch) {
    int channels = 0;
    if (!DeviceIsStereo16(channels)) return nullptr;
    const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
    size_t inFrames = base->alen / 2 / size_t(channels);
    size_t outFrames = std::max<size_t>(1, size_t(double(inFrames) / pitch));
    // Both blocks come from SDL's allocator because Mix_FreeChunk releases them with its
    // counterpart.
    auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * 2));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (size_t f = 0; f < outFrames; ++f) {
        // At pitch 1.5, output frame 1 falls at 1.5, an equal mix of input frames 1 and 2. Where
        // the next frame would lie past the end, the last one is used again.
        double x = double(f) * pitch;
        size_t i = std::min(size_t(x), inFrames - 1), j = std::min(i + 1, inFrames - 1);
        float t = float(x - double(i));
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = Sint16(std::lround(in[i * channels + c] * (1 - t) + in[j * channels + c] * t));
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = Uint32(outFrames * channels * 2);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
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
        if (clip->chunk_) mixer::FreeChunk(clip->chunk_);
        for (auto& [_, c] : clip->pitched_) mixer::FreeChunk(c);
        clip->pitched_.clear();
        clip->chunk_ = nullptr;
        // Lets the next device try a clip that this one could not decode.
        clip->chunkFailed_ = false;
    }
}

AudioClip::~AudioClip() {
    if (chunk_) mixer::FreeChunk(chunk_);
    for (auto& [_, c] : pitched_) mixer::FreeChunk(c);
}

Mix_Chunk* AudioClip::chunk(float pitch) {
    if (!chunk_ && !chunkFailed_) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // Leaves chunkFailed_ unset, so a call made after a device opens still loads the clip.
        if (!mixer::QuerySpec(&freq, &format, &channels)) return nullptr;  // no device open
        chunk_ = mixer::LoadWAV(Assets::Resolve(path_).c_str());
        if (!chunk_) {
            chunkFailed_ = true;
            LogError(path_ + ": the sound device cannot decode the clip: " + SDL_GetError());
        } else {
            ApplyHeadroom(chunk_);
        }
    }
    // Rounding lets close pitches share a copy: 1.256 becomes 126 and plays at 1.26, while 1.004
    // becomes 100 and gets the base samples. Zero and negative pitches get those too.
    int hundredths = int(std::lround(pitch * 100));
    if (!chunk_ || hundredths == 100 || hundredths <= 0) return chunk_;
    auto it = pitched_.find(hundredths);
    if (it != pitched_.end()) return it->second;
    Mix_Chunk* c = Resampled(chunk_, hundredths / 100.0f);
    // A failed resampling falls back to normal pitch. Nothing is cached, so the next call tries
    // again.
    if (!c) return chunk_;
    pitched_[hundredths] = c;
    return c;
}

}  // namespace eng
