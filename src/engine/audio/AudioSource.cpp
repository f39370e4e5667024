/*
 * Turns a source's calls and its enable and disable events into starts and stops on the shared
 * AudioSystem. The source keeps no playing state, so isPlaying asks the system as well. Starting a
 * sound needs an active, enabled source; stopping does not.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(AudioSource)

void AudioSource::Reflect(FieldTable<AudioSource>& t) {
    t.FIELD(clip)
        .FIELD(volume)
        .FIELD(pitch)
        .FIELD(loop)
        .FIELD(playOnAwake)
        .FIELD(mute)
        .FIELD(output);
}

namespace {

std::string Where(const AudioSource& s) {
    return s.gameObject() ? "audio source on '" + s.gameObject()->name + "'" : "audio source";
}

}  // namespace

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;  // an inactive source stays silent
    AudioSystem& audio = AudioSystem::Get();
    // This comes before the clip is checked, so Play with an empty path still ends the own clip
    // that was playing. One-shots go on.
    audio.StopMain(this);
    if (clip.empty()) {
        LogError(Where(*this) + ": Play without a clip");
        return;
    }
    if (AudioClip* c = AudioClip::Get(clip)) audio.Start(this, c, 1, loop, false);
}

void AudioSource::Stop() { AudioSystem::Get().StopAll(this); }

void AudioSource::StopOwnClip() { AudioSystem::Get().StopMain(this); }

bool AudioSource::isPlaying() const { return AudioSystem::Get().IsPlaying(this); }

void AudioSource::PlayOneShot(const AssetPath& oneShot, float volumeScale) {
    if (oneShot.empty()) {
        LogError(Where(*this) + ": PlayOneShot without a clip");
        return;
    }
    PlayOneShot(AudioClip::Get(oneShot), volumeScale);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;  // a missing file was reported when it failed to load
    // A negative scale becomes 0: the one-shot runs silently for its length and isPlaying still
    // counts it.
    AudioSystem::Get().Start(this, oneShot, volumeScale < 0 ? 0 : volumeScale, false, true);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
