// Audio sources, one-shots and the mixer's music and effect groups, with no sound
// device (the model alone) and with SDL's dummy driver (real SDL_mixer channels).
#include <gtest/gtest.h>


#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/internal/MixerLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/TestWorld.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Writes a 16-bit mono WAV of a quiet tone lasting `seconds`.
void WriteWav(const fs::path& file, double seconds, int rate = 8000) {
    auto n = uint32_t(seconds * rate);
    std::vector<int16_t> samples(n);
    for (uint32_t i = 0; i < n; ++i) samples[i] = int16_t((i % 40 < 20) ? 2000 : -2000);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4); u32(36 + n * 2); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(n * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), n * 2);
}

class AudioTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        dir = fs::temp_directory_path() / ("rollivan_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WriteWav(dir / "hit.wav", 0.25);    // 15 frames at 60 fps
        WriteWav(dir / "music.wav", 1.0);
        AudioMixer::ResetAll();
        AudioSystem::Install(AudioDevice::None);
    }
    void TearDown() override {
        WorldTest::TearDown();
        AudioSystem::Shutdown();
        AudioMixer::ResetAll();
        SetLogSink({});
        fs::remove_all(dir);
    }
    AssetPath Clip(const std::string& name) const { return {(dir / name).string()}; }
    AudioSource* Source(const std::string& name, AudioGroup group) {
        auto* s = scene().CreateObject(name)->AddComponent<AudioSource>();
        s->output = group;
        return s;
    }
    const PlayingSound* Find(const std::string& clipName) {
        playing = AudioSystem::Get().Playing();
        for (auto& p : playing)
            if (fs::path(p.clip).filename() == clipName) return &p;
        return nullptr;
    }

    fs::path dir;
    std::vector<PlayingSound> playing;
};

TEST_F(AudioTest, OneShotPlaysAtItsVolumeUntilTheClipEnds) {
    AudioSource* sfx = Source("Ball", AudioGroup::Sfx);
    sfx->PlayOneShot(Clip("hit.wav"), 0.4f);

    const PlayingSound* p = Find("hit.wav");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->oneShot);
    EXPECT_EQ(p->group, AudioGroup::Sfx);
    EXPECT_FLOAT_EQ(p->volume, 0.4f);
    EXPECT_FLOAT_EQ(p->effectiveVolume, 0.4f);
    EXPECT_TRUE(sfx->isPlaying());

    // The source's volume scales its one-shots too.
    sfx->volume = 0.5f;
    EXPECT_FLOAT_EQ(Find("hit.wav")->effectiveVolume, 0.2f);

    // A quarter-second clip lasts 15 frames, in real time even while the game is paused.
    Time::setTimeScale(0);
    Frames(14);
    EXPECT_TRUE(sfx->isPlaying());
    Frames(1);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(Find("hit.wav"), nullptr);
}

TEST_F(AudioTest, APitchedSoundPlaysFasterAndEndsSooner) {
    AudioSystem::Shutdown();
    ASSERT_TRUE(AudioSystem::Install(AudioDevice::Dummy).deviceOpen());
    AudioSource* sfx = Source("Coin", AudioGroup::Sfx);
    sfx->pitch = 1.25f;
    sfx->PlayOneShot(Clip("hit.wav"));
    sfx->pitch = 1;
    sfx->PlayOneShot(Clip("music.wav"));
    ASSERT_NE(Find("hit.wav"), nullptr);
    EXPECT_FLOAT_EQ(Find("hit.wav")->pitch, 1.25f);
    EXPECT_FLOAT_EQ(Find("music.wav")->pitch, 1.0f);

    // On the device the pitched copy is 1/1.25 as long as the clip.
    AudioClip* clip = AudioClip::Get(Clip("hit.wav"));
    ASSERT_NE(clip->chunk(1.25f), nullptr);
    EXPECT_NE(clip->chunk(1.25f), clip->chunk(1.0f));
    EXPECT_EQ(clip->chunk(1.25f), clip->chunk(1.251f));  // one copy per hundredth
    EXPECT_NEAR(double(clip->chunk(1.25f)->alen) / clip->chunk(1.0f)->alen, 0.8, 0.001);

    // 0.25 s at 1.25 times the speed: 0.2 s, 12 frames at 60 fps.
    Frames(11);
    EXPECT_NE(Find("hit.wav"), nullptr);
    Frames(1);
    EXPECT_EQ(Find("hit.wav"), nullptr);
    EXPECT_NE(Find("music.wav"), nullptr);
}

TEST_F(AudioTest, EachGroupParameterSilencesOnlyItsOwnGroup) {
    AudioSource* music = Source("Music", AudioGroup::Music);
    music->clip = Clip("music.wav");
    music->loop = true;
    music->Play();
    AudioSource* sfx = Source("Effects", AudioGroup::Sfx);
    sfx->PlayOneShot(Clip("hit.wav"), 0.4f);

    AudioMixer mixer;
    struct Case { const char* param; int musicHeard, sfxHeard; };
    for (Case c : {Case{"sfxVol", 1, 0}, Case{"musicVol", 0, 1}}) {
        SCOPED_TRACE(c.param);
        ASSERT_TRUE(mixer.SetFloat(c.param, -80));
        float db = 0;
        EXPECT_TRUE(mixer.GetFloat(c.param, db));
        EXPECT_EQ(db, -80);
        EXPECT_EQ(AudioSystem::Get().AudibleCount(AudioGroup::Music), c.musicHeard);
        EXPECT_EQ(AudioSystem::Get().AudibleCount(AudioGroup::Sfx), c.sfxHeard);
        // Silenced is not stopped: the sound plays on and is heard again at 0 dB.
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(sfx->isPlaying());
        ASSERT_TRUE(mixer.SetFloat(c.param, 0));
        EXPECT_EQ(AudioSystem::Get().AudibleCount(AudioGroup::Music), 1);
        EXPECT_EQ(AudioSystem::Get().AudibleCount(AudioGroup::Sfx), 1);
    }

    // Decibels in between scale the gain; out-of-range values clamp; other names are refused.
    mixer.SetFloat("sfxVol", -6.0206f);
    EXPECT_NEAR(Find("hit.wav")->effectiveVolume, 0.2f, 1e-4f);
    mixer.SetFloat("sfxVol", -200);
    float db = 0;
    mixer.GetFloat("sfxVol", db);
    EXPECT_EQ(db, -80);
    EXPECT_FALSE(mixer.SetFloat("masterVol", 0));
    EXPECT_FALSE(mixer.GetFloat("masterVol", db));
}

TEST_F(AudioTest, DummyDeviceChannelsFollowTheGroups) {
    AudioSystem::Shutdown();
    ASSERT_TRUE(AudioSystem::Install(AudioDevice::Dummy).deviceOpen());

    AudioSource* music = Source("Music", AudioGroup::Music);
    music->clip = Clip("music.wav");
    music->loop = true;
    music->Play();
    Source("Effects", AudioGroup::Sfx)->PlayOneShot(Clip("hit.wav"), 0.4f);
    int musicChannel = Find("music.wav")->channel, sfxChannel = Find("hit.wav")->channel;
    ASSERT_GE(musicChannel, 0);
    ASSERT_GE(sfxChannel, 0);
    EXPECT_TRUE(eng::mixer::Playing(sfxChannel));
    EXPECT_EQ(eng::mixer::Volume(sfxChannel, -1), 51);  // 0.4 of 128

    AudioMixer().SetFloat("sfxVol", -80);
    EXPECT_EQ(eng::mixer::Volume(sfxChannel, -1), 0);
    EXPECT_EQ(eng::mixer::Volume(musicChannel, -1), MIX_MAX_VOLUME);

    music->Stop();
    EXPECT_FALSE(eng::mixer::Playing(musicChannel));
}

TEST_F(AudioTest, SourceLifecycle) {
    AudioSource* s = Source("Door", AudioGroup::Sfx);
    s->clip = Clip("hit.wav");

    // Play restarts the own clip; one-shots on top are separate sounds.
    s->Play();
    Frames(10);
    s->Play();
    s->PlayOneShot(Clip("music.wav"));
    auto sounds = AudioSystem::Get().Playing();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(Find("hit.wav")->time, 0);

    // StopOwnClip ends the own clip only; the one-shot plays on.
    s->StopOwnClip();
    sounds = AudioSystem::Get().Playing();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].clip.find("music.wav"), std::string::npos);
    s->Play();

    // Stop ends the own clip and the one-shots.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioSystem::Get().Playing().empty());

    // A looping own clip never ends by itself.
    s->loop = true;
    s->Play();
    Frames(100);
    EXPECT_TRUE(s->isPlaying());

    // Deactivating the object stops it; play-on-awake starts it again on activation.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(Clip("hit.wav"));  // an inactive source stays silent
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    // Muted sounds play on unheard.
    s->mute = true;
    EXPECT_EQ(Find("hit.wav")->effectiveVolume, 0);
    EXPECT_TRUE(s->isPlaying());

    // Destroying the source ends its sounds.
    Destroy(s->gameObject());
    Frames(1);
    EXPECT_TRUE(AudioSystem::Get().Playing().empty());
}

TEST_F(AudioTest, MissingOrBrokenClipIsReportedByNameAndPlaysNothing) {
    std::ofstream(dir / "broken.wav") << "not a wave file";
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& l) { lines.push_back(l); });

    AudioSource* s = Source("Ball", AudioGroup::Sfx);
    for (const char* name : {"absent.wav", "broken.wav"}) {
        SCOPED_TRACE(name);
        lines.clear();
        s->PlayOneShot(Clip(name), 1);
        EXPECT_FALSE(s->isPlaying());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        // Reported once, not on every play.
        s->PlayOneShot(Clip(name), 1);
        EXPECT_EQ(lines.size(), 1u);
    }
    s->Play();  // no own clip
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
