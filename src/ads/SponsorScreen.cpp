#include "ads/SponsorScreen.h"

#include <cmath>

#include "core/StoreKeys.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/Store.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ROLLIVAN_REGISTER(SponsorScreen)

namespace {

// The trailer's lines, one every few seconds: the game advertises itself.
constexpr const char* kCaptions[] = {
    "ROLL, JUMP AND STOMP!",
    "FREE EVERY CAPTIVE BALL",
    "COLLECT ALL THE STARS",
    "NEW BALLS WAIT IN THE SHOP",
};
constexpr double kCaptionSeconds = 2.5;
constexpr float kBallRadius = 70;      // canvas units, the trailer ball's drawn radius
constexpr float kBallTravel = 430;     // how far either side of the card's middle it rolls
constexpr float kBallRestY = -150;
constexpr float kBounceHeight = 55;
constexpr float kVideoMusicDuckDb = eng::AudioMixer::kSilentDb;  // the music while a video shows

double Now() { return eng::Time::realtimeSinceStartup(); }

}  // namespace

void SponsorScreen::Reflect(eng::FieldTable<SponsorScreen>& t) {
    t.FIELD(CountdownTxt)
        .FIELD(CountdownBar)
        .FIELD(TrailerBall)
        .FIELD(TrailerCaption)
        .FIELD(TrailerCoin)
        .FIELD(Balls)
        .FIELD(videoSeconds)
        .FIELD(closeAfterRewardSeconds)
        .FIELD(isRewarded);
}

bool SponsorScreen::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<SponsorScreen> kBound[] = {{"Close", &SponsorScreen::Close}};
    return eng::CallBound(*this, kBound, name);
}

std::string SponsorScreen::CountdownText(double secondsLeft) {
    if (secondsLeft <= 0) return "Reward earned!";
    return "Reward in " + std::to_string(int(std::ceil(secondsLeft - 1e-9)));
}

void SponsorScreen::Open(double seconds, double closeAfterReward, std::function<void()> onEarned,
                         std::function<void()> onClosed) {
    videoSeconds = float(seconds);
    closeAfterRewardSeconds = float(closeAfterReward);
    onEarned_ = std::move(onEarned);
    onClosed_ = std::move(onClosed);
    openedAt_ = Now();
    open_ = true;
    isRewarded = false;
    HoldGameTime();
    DuckMusic();
    DressTrailerBall();
    Update();
}

// The trailer rolls the player's own ball: the selected skin's body, cheeks, shine and
// detail replace Pellino's on the card; the face is every skin's. An unknown id shows skin 0.
void SponsorScreen::DressTrailerBall() {
    if (!TrailerBall || Balls.empty()) return;
    int id = eng::Store::Get().GetInt(keys::selectedball);
    if (id < 0 || id >= int(Balls.size())) id = 0;
    std::string error;
    const eng::SceneObject* skin = eng::Prefabs::Get(Balls[id].path, &error);
    if (!skin) {
        eng::LogError(Balls[id].path + ": " + error);
        return;
    }
    for (const char* piece : {"Body", "Cheeks", "Shine", "Detail"}) {
        eng::Transform* shown = TrailerBall->transform().Find(piece);
        auto* image = shown ? shown->gameObject()->GetComponent<eng::Image>() : nullptr;
        if (!image) continue;
        const eng::Transform* worn = skin->transform().Find(std::string("Figure/") + piece);
        auto* art = worn ? worn->gameObject()->GetComponent<eng::SpriteRenderer>() : nullptr;
        if (art) {
            image->sprite = art->sprite;
            image->color = art->color;
        }
        shown->gameObject()->SetActive(art && !art->sprite.empty());
    }
}

void SponsorScreen::Update() {
    if (!open_) return;
    const double t = Now() - openedAt_;
    const double left = videoSeconds - t;
    if (!isRewarded && left <= 0) Earn();
    if (!open_) return;
    if (CountdownTxt) CountdownTxt->text = CountdownText(left);
    if (CountdownBar) CountdownBar->fillAmount = eng::Clamp01(float(t / videoSeconds));
    AnimateTrailer(t);
    if (isRewarded && Now() - earnedAt_ >= closeAfterRewardSeconds) Close();
}

void SponsorScreen::Earn() {
    isRewarded = true;
    earnedAt_ = Now();
    auto earned = onEarned_;
    if (earned) earned();
}

void SponsorScreen::Close() {
    if (!open_) return;
    open_ = false;
    ReleaseGameTime();
    RestoreMusic();
    eng::Destroy(gameObject());
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    onEarned_ = nullptr;
    if (closed) closed();
}

void SponsorScreen::Abandon() {
    open_ = false;
    onClosed_ = nullptr;
    onEarned_ = nullptr;
    ReleaseGameTime();
    RestoreMusic();
    if (!IsDestroyed()) eng::Destroy(gameObject());
}

void SponsorScreen::OnDestroy() {
    // Whatever took the screen away, the game beneath must not stay frozen or silent.
    open_ = false;
    ReleaseGameTime();
    RestoreMusic();
}

// The video has the speakers: the game's music is cut (not the player's music setting,
// which stays as stored) and comes back as it was when the screen goes.
void SponsorScreen::DuckMusic() {
    if (duckingMusic_) return;
    duckingMusic_ = true;
    eng::AudioMixer::SetMusicDuck(kVideoMusicDuckDb);
}

void SponsorScreen::RestoreMusic() {
    if (!duckingMusic_) return;
    duckingMusic_ = false;
    eng::AudioMixer::SetMusicDuck(0);
}

void SponsorScreen::HoldGameTime() {
    if (holdingTime_) return;
    holdingTime_ = true;
    heldTimeScale_ = eng::Time::timeScale();
    eng::Time::setTimeScale(0);
}

void SponsorScreen::ReleaseGameTime() {
    if (!holdingTime_) return;
    holdingTime_ = false;
    eng::Time::setTimeScale(heldTimeScale_);
}

// The ball rolls to and fro over the hills with a hop, the coin spins and the caption
// changes every few seconds.
void SponsorScreen::AnimateTrailer(double t) {
    if (TrailerBall) {
        float x = kBallTravel * float(std::sin(t * 0.9));
        float hop = kBounceHeight * float(std::fabs(std::sin(t * 2.6)));
        if (auto* rect = TrailerBall->GetComponent<eng::RectTransform>()) rect->setAnchoredPosition({x, kBallRestY + hop});
        // Rolling without slipping: the turn follows the distance travelled.
        TrailerBall->transform().setLocalRotation(-x / kBallRadius * 57.29578f);
    }
    if (TrailerCoin) {
        float spin = float(std::cos(t * 4.0));
        TrailerCoin->transform().setLocalScale({spin, 1, 1});
    }
    if (TrailerCaption) {
        size_t n = sizeof(kCaptions) / sizeof(kCaptions[0]);
        size_t i = size_t(t / kCaptionSeconds) % n;
        TrailerCaption->text = kCaptions[i];
        // Each new line pops in.
        double into = std::fmod(t, kCaptionSeconds);
        float pop = into < 0.25 ? float(0.8 + 0.8 * into) : 1.0f;
        TrailerCaption->gameObject()->transform().setLocalScale({pop, pop, 1});
    }
}
