// A sound file under assets/, loaded once per path. Its length is known even with no
// sound device (the logical mixer needs it to tell when a one-shot has finished);
// the device's copy of the samples is made the first time it is played with a device.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"

struct Mix_Chunk;

namespace eng {

class AudioClip {
public:
    // The clip of a path under assets/, cached; null (one log line naming the file and
    // the problem) when it cannot be read.
    static AudioClip* Get(const std::string& path);
    static AudioClip* Get(const AssetPath& p) { return p.empty() ? nullptr : Get(p.path); }
    // Frees every clip's device samples (before the device closes); the clips stay.
    static void FreeDeviceSamples();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    // Seconds of sound at normal pitch.
    double length() const { return length_; }
    // The device's samples, loaded on first use; null without an open device. They are
    // kept at the mix's headroom (see MasterLimiter). A pitch other than 1 gives a copy
    // resampled to play that much faster (and higher), made once per pitch in 1/100 steps.
    Mix_Chunk* chunk(float pitch = 1);

private:
    AudioClip(std::string path, double length) : path_(std::move(path)), length_(length) {}
    std::string path_;
    double length_;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
    std::map<int, Mix_Chunk*> pitched_;  // by pitch in hundredths
};

}  // namespace eng
