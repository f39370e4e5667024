// The local network's video: a full-screen sponsor screen for the game's own levels and
// ball skins. An animated trailer card plays while a countdown runs; the reward is earned
// only when it reaches zero. The close button works at once: closing early is the
// unearned path. The game beneath is held still (time scale 0) and its music silenced
// while the screen is up, as a phone holds an app behind a full-screen ad; real time
// drives the screen.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class SponsorScreen : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SponsorScreen)
public:
    eng::Ref<eng::Text> CountdownTxt;
    eng::Ref<eng::Image> CountdownBar;  // a filled image running from empty to full
    eng::Ref<eng::SceneObject> TrailerBall;
    eng::Ref<eng::Text> TrailerCaption;
    eng::Ref<eng::SceneObject> TrailerCoin;
    std::vector<eng::AssetPath> Balls;  // the skins' templates by id: the trailer rolls the selected one
    float videoSeconds = 8;
    float closeAfterRewardSeconds = 4;
    bool isRewarded = false;

    static void Reflect(eng::FieldTable<SponsorScreen>& t);
    void Update() override;
    void OnDestroy() override;
    bool InvokeMethod(const std::string& name) override;

    // Starts the countdown; the video hears of the reward and of the close.
    void Open(double seconds, double closeAfterReward, std::function<void()> onEarned, std::function<void()> onClosed);
    // The close button: before the end of the countdown nothing is earned.
    void Close();
    // The video went away without an answer: the screen goes, telling no one.
    void Abandon();

    // The countdown's words: "Reward in 5", then "Reward earned!".
    static std::string CountdownText(double secondsLeft);

private:
    void Earn();
    void AnimateTrailer(double t);
    void DressTrailerBall();
    void HoldGameTime();
    void ReleaseGameTime();
    void DuckMusic();
    void RestoreMusic();

    std::function<void()> onEarned_, onClosed_;
    double openedAt_ = 0, earnedAt_ = 0;
    bool open_ = false;
    bool holdingTime_ = false;
    bool duckingMusic_ = false;
    float heldTimeScale_ = 1;
};
