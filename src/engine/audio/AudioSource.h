// A sound emitter on an object. It plays its own clip (Play / Stop, optionally looping)
// and any number of one-shot clips on top, all routed to its output group of the mixer.
// Sounds run in real time: pausing the game (time scale 0) does not pause them.
#pragma once
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
    ROLLIVAN_COMPONENT(AudioSource)
public:
    static void Reflect(FieldTable<AudioSource>& t);

    AssetPath clip;              // the source's own clip, for Play
    float volume = 1;            // scales everything the source plays
    float pitch = 1;             // speed (and pitch) of what starts from now on, 0.25 to 4
    bool loop = false;           // the own clip starts over when it ends
    bool playOnAwake = false;    // play the own clip whenever the source becomes active
    bool mute = false;           // plays on, silently
    AudioGroup output = AudioGroup::Sfx;

    // Starts the own clip from the beginning (restarting it if it plays already).
    void Play();
    // Stops the own clip and every one-shot of this source.
    void Stop();
    // Stops the own clip only (what Play started, a loop for instance); one-shots play out.
    void StopOwnClip();
    // True while the own clip or a one-shot of this source is playing.
    bool isPlaying() const;
    // Plays a clip once on top of whatever plays; volumeScale multiplies `volume`.
    void PlayOneShot(const AssetPath& oneShot, float volumeScale = 1);
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace eng
