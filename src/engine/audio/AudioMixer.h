// The game's audio mixer: two output groups, music and effects, each with a volume
// exposed as a named parameter in decibels ("musicVol", "sfxVol"; -80 is silent, 0 is
// full). There is one mixer for the whole run; an AudioMixer value is a handle to it,
// so a behaviour can hold one as a field ("AudioMix": {} in a scene file).
#pragma once
#include <string>

#include "engine/core/Reflection.h"

namespace eng {

// Where an audio source's sound goes.
enum class AudioGroup { Sfx, Music };

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // Sets an exposed parameter (clamped to -80..20 dB); false if there is no such name.
    bool SetFloat(const std::string& name, float decibels);
    // Reads an exposed parameter; false (value untouched) if there is no such name.
    bool GetFloat(const std::string& name, float& decibels) const;

    // Linear gain of a group: 0 at -80 dB or below, 1 at 0 dB.
    static float GroupGain(AudioGroup g);
    static float DecibelsToGain(float decibels);
    // A cut on the music group beside its exposed volume, for a moment when something
    // else has the speakers (a full-screen video): "musicVol" and the player's setting
    // stay as they are. 0 dB is no cut.
    static void SetMusicDuck(float decibels);
    static float MusicDuck();
    // Both parameters back to 0 dB and no duck (tests; a fresh run).
    static void ResetAll();

    static void Reflect(FieldTable<AudioMixer>&) {}
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::AudioGroup, "sfx", "music")
