/*
 * Drives the main menu from stored progress. Awake writes the level caption and places the
 * selected ball; Start publishes the static pointer, registers for video rewards and starts the
 * entrance and ball-righting routines; Update refreshes the coin and health texts. Button presses
 * arrive by name through InvokeMethod and open tweened panels, ask for videos or hand a level to
 * LoadingScreen. A skip-level reward comes in through the isOdul flag, which Update turns into a
 * routine that grants it at the end of the frame.
 */
#include "menus/MainMenuGui.h"

#include "core/LevelKinds.h"
#include "core/PlayerBilgiler.h"
#include "core/RewardedVideoRequest.h"
#include "core/StoredValues.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/core/BoundMethods.h"
#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Slider.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "flow/LevelRules.h"
#include "flow/LoadingScreen.h"
#include "menus/MenuBall.h"
#include "menus/MenuLinks.h"
#include "menus/MuzikCalar.h"
#include "menus/StarsPopup.h"

ROLLIVAN_REGISTER(MainMenuGui)

using eng::Ease;
using eng::Store;

namespace {

constexpr float kOffDb = eng::AudioMixer::kSilentDb;
constexpr float kSpinWheelButtonScale = 0.56f;
constexpr const char* kLastLevelWarning =
    "You have reached the last level. Congratulations! New levels are coming soon.";

// Levels are numbered by scene index, which starts at 0, so a build of 101 scenes ends at level
// 100.
int LastLevel() { return eng::SceneManager::sceneCountInBuildSettings() - 1; }

// The live player object is preferred; the store answers while that object does not exist.
int CurrentLevel() {
    if (PlayerBilgiler::playerbilgisi) return PlayerBilgiler::playerbilgisi->currentLevel;
    return stored::CurrentLevel();
}

}  // namespace

void MainMenuGui::Reflect(eng::FieldTable<MainMenuGui>& t) {
    t.FIELD(LevelTxt)
        .FIELD(CointTxt)
        .FIELD(ShopCoinTxt)
        .FIELD(HealthCTxt)
        .FIELD(Buttons)
        .FIELD(AdsButtonPosition)
        .FIELD(FastQuickClip1)
        .FIELD(FastQuickClip2)
        .FIELD(StarSystemSlider)
        .FIELD(coins)
        .FIELD(ShopMenuTransform)
        .FIELD(GameResetTransform)
        .FIELD(Balls)
        .FIELD(MainMenuBallTransform)
        .FIELD(currentBall)
        .FIELD(isOdul)
        .FIELD(gameResetCount)
        .FIELD(rateCounter)
        .FIELD(RateScreen)
        .FIELD(SpinWheelButton)
        .FIELD(LevelMapTransform)
        .FIELD(StarSystem)
        .FIELD(QuellixURL);
}

bool MainMenuGui::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<MainMenuGui> kBound[] = {
        {"OyunaBasla", &MainMenuGui::OyunaBasla},
        {"LevelMapActive", &MainMenuGui::LevelMapActive},
        {"LevelMapKapat", &MainMenuGui::LevelMapKapat},
        {"ShopMenuAc", &MainMenuGui::ShopMenuAc},
        {"ShopKapat", &MainMenuGui::ShopKapat},
        {"GameResetScreenAc", &MainMenuGui::GameResetScreenAc},
        {"GameResetScreenKapat", &MainMenuGui::GameResetScreenKapat},
        {"OyunuSifirla", &MainMenuGui::OyunuSifirla},
        {"QuellixClick", &MainMenuGui::QuellixClick},
        {"FastQuick1Cal", &MainMenuGui::FastQuick1Cal},
        {"FastQuick2Cal", &MainMenuGui::FastQuick2Cal},
        {"StarSystemSliderSet", &MainMenuGui::StarSystemSliderSet},
        {"UpdateBallRotation", &MainMenuGui::UpdateBallRotation},
        {"SettingsUpdate", &MainMenuGui::SettingsUpdate},
        {"FreeCoinAds", &MainMenuGui::FreeCoinAds},
        {"FreeHealthAds", &MainMenuGui::FreeHealthAds},
        {"SkipLevelIcinReklamGoster", &MainMenuGui::SkipLevelIcinReklamGoster},
    };
    return eng::CallBound(*this, kBound, name);
}

// ---- creation -------------------------------------------------------------------

void MainMenuGui::Awake() {
    OyunBaslangiciAtamlari();
    Store& s = Store::Get();
    // A new player starts with 3 health. One who comes back with none is given 1, so the menu
    // opens with at least one to play with.
    if (!s.HasKey(keys::HealthCount)) s.SetInt(keys::HealthCount, 3);
    else if (s.GetInt(keys::HealthCount) <= 0) s.SetInt(keys::HealthCount, 1);
    // Read the progress a moment later, once PlayerBilgiler has loaded it.
    StartRoutine(CallLater(0.03f, &MainMenuGui::StarSystemSliderSet));
    CreateMenuBall();
}

void MainMenuGui::OyunBaslangiciAtamlari() {
    if (!LevelTxt) return;
    Store& s = Store::Get();
    // Without a stored level the caption is fixed, and the boss colour and the past-the-end test
    // are not needed.
    if (!s.HasKey(keys::currentLevel)) {
        LevelTxt->text = "LEVEL 1";
        return;
    }
    int n = stored::LevelReached();
    LevelTxt->text = flow::LevelLabelCaption(n);
    if (levels::IsBossLevel(n)) LevelTxt->color = eng::Color{1, 0, 0, 1};
    // Past the last scene there is no level left to name, so the caption is hidden.
    if (n > LastLevel()) LevelTxt->setEnabled(false);
}

void MainMenuGui::CreateMenuBall() {
    if (Balls.empty() || !MainMenuBallTransform) return;
    int id = Store::Get().GetInt(keys::selectedball, 0);
    // The stored index is checked against the list, since 12 with ten balls would read past its
    // end. An index outside the list falls back to ball 0.
    if (id < 0 || size_t(id) >= Balls.size()) id = 0;
    if (eng::SceneObject* ball = menus::PlaceMenuBall(Balls[size_t(id)], MainMenuBallTransform.get())) currentBall = ball;
}

// ---- first frame ----------------------------------------------------------------

void MainMenuGui::Start() {
    if (stored::LevelReached() == 41 && StarSystem) StarSystem->SetActive(false);
    RateCountAtama();
    // Puts time back to normal speed in case it was left stopped or slowed.
    eng::Time::setTimeScale(1);
    gameResetCount = 0;
    mainmen = this;
    VideoRequester::Register(VideoRequesterRole::MainMenu, this);
    // SesCal is not among the reflected fields, so it is looked up here. On an object without an
    // AudioSource it stays null and both panel sounds are skipped.
    SesCal = gameObject()->GetComponent<eng::AudioSource>();
    StartRoutine(ButtonStartScale());
    StartRoutine(CallRepeating(1.65f, 6.5f, &MainMenuGui::UpdateBallRotation));
    SettingsUpdate();
    if (MuzikCalar::instance) MuzikCalar::instance->BossMuzikAciksaKapat();
}

void MainMenuGui::OnDestroy() {
    // The pointer is cleared only by the menu it names. If a newer menu has already started, the
    // old one's destruction must not wipe out its entry.
    if (mainmen == this) mainmen = nullptr;
    VideoRequester::Unregister(VideoRequesterRole::MainMenu, this);
}

// Counts menu starts and asks for a rating on the sixth, unless rateYes is stored. The count is
// read before it is raised: the first start stores 1, the second reads 1 and stores 2, and the
// sixth reads 5, which opens the prompt and sets the stored count to 0. The next start then reads
// 0, so six more are needed before the prompt returns.
void MainMenuGui::RateCountAtama() {
    Store& s = Store::Get();
    if (s.HasKey(keys::rateCount)) {
        rateCounter = stored::Count(keys::rateCount);
        s.AddInt(keys::rateCount, 1, 0);
    } else {
        s.SetInt(keys::rateCount, 1);
    }
    if (rateCounter >= 5 && !s.HasKey(keys::rateYes)) {
        rateCounter = 0;
        s.SetInt(keys::rateCount, 0);
        if (RateScreen) RateScreen->SetActive(true);
        if (auto* popup = eng::Scene::Current().FindObjectOfType<StarsPopup>()) popup->RateUIAc();
    }
}

// A switch that was never stored leaves its mixer volume alone. A stored 1 applies the saved
// volume, and any other value silences the group. The saved volume itself is not changed, so
// switching on again brings back the old loudness.
void MainMenuGui::SettingsUpdate() {
    Store& s = Store::Get();
    if (s.HasKey(keys::MusicOnOff)) AudioMix.SetFloat("musicVol", s.GetInt(keys::MusicOnOff) == 1 ? stored::Volume(keys::musicVolume) : kOffDb);
    if (s.HasKey(keys::SoundOnOff)) AudioMix.SetFloat("sfxVol", s.GetInt(keys::SoundOnOff) == 1 ? stored::Volume(keys::sfxVolume) : kOffDb);
}

// ---- each frame -----------------------------------------------------------------

void MainMenuGui::Update() {
    if (PlayerBilgiler::playerbilgisi) {
        coins = flow::FormatCoinBalance(PlayerBilgiler::playerbilgisi->Coins);
        if (CointTxt) CointTxt->text = coins;
        if (ShopCoinTxt) ShopCoinTxt->text = coins;
    }
    if (HealthCTxt) HealthCTxt->text = "x " + std::to_string(stored::Count(keys::HealthCount));
    // The flag is dropped in the frame that sees it, so one reward starts one routine even though
    // the grant waits for the end of the frame.
    if (isOdul) {
        StartRoutine(OdulKontrol());
        isOdul = false;
    }
}

// A skip-level video earned in the menu: granted once the frame's updates are done.
eng::Routine MainMenuGui::OdulKontrol() {
    co_await eng::EndOfFrame();
    Store& s = Store::Get();
    // The flag only prompts this check; the stored mark decides the grant. It is cleared before
    // SkipLevel runs, so a later check cannot pay the same reward again.
    if (s.GetInt(keys::Odul(RewardKind::MenuSkipLevel)) == 1) {
        s.SetInt(keys::Odul(RewardKind::MenuSkipLevel), 0);
        if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->SkipLevel();
    }
}

// Coins and health are granted by the shop's reward check, the skip by the menu's own.
// Without an ad service nothing can be earned, and nothing happens.
void MainMenuGui::FreeCoinAds() { RewardedVideoRequest::Show(RewardKind::MenuCoins); }
void MainMenuGui::FreeHealthAds() { RewardedVideoRequest::Show(RewardKind::MenuHealth); }
void MainMenuGui::SkipLevelIcinReklamGoster() { RewardedVideoRequest::Show(RewardKind::MenuSkipLevel); }

// ---- play and reset -------------------------------------------------------------

void MainMenuGui::OyunaBasla() {
    int n = CurrentLevel();
    if (n > LastLevel()) {
        // Past the last level, the first five presses show the warning and raise the count from 0
        // to 5; the sixth opens the reset screen. Closing that screen sets the count to 0, so five
        // more warnings come before it opens again.
        if (gameResetCount > 4) {
            GameResetScreenAc();
        } else {
            ++gameResetCount;
            if (WarningManager::warning) WarningManager::warning->EkranaUyariBas(kLastLevelWarning, 2.25f);
        }
        return;
    }
    // Levels begin at 1, so a player whose level is still 0 is sent to the first one.
    if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(n == 0 ? 1 : n);
}

void MainMenuGui::GameResetScreenAc() {
    if (!GameResetTransform) return;
    GameResetTransform->SetActive(true);
    // The tween's callback can run after this call has returned, so it holds a Ref and tests it
    // instead of relying on a raw this.
    eng::Ref<MainMenuGui> self(this);
    eng::tween::LocalMoveY(GameResetTransform.get(), 0, 0.8f).Ease(Ease::OutBounce).OnStart([self] {
        if (self) self->FastQuick1Cal();
    });
}

void MainMenuGui::GameResetScreenKapat() {
    gameResetCount = 0;
    if (!GameResetTransform) return;
    eng::Ref<MainMenuGui> self(this);
    // The screen is captured separately from the menu, so it can be switched off at the end even
    // if the menu is gone by then. Switching it off before the slide completes would hide the
    // movement.
    eng::Ref<eng::SceneObject> screen = GameResetTransform;
    eng::tween::LocalMoveY(GameResetTransform.get(), 1400, 0.45f)
        .Ease(Ease::InQuint)
        .OnStart([self] {
            if (self) self->FastQuick2Cal();
        })
        .OnComplete([screen] {
            if (screen) screen->SetActive(false);
        });
}

void MainMenuGui::OyunuSifirla() {
    // Only the level key is deleted here; coins, skins and settings keep their keys. A menu that
    // wakes without this key captions itself LEVEL 1.
    Store::Get().DeleteKey(keys::currentLevel);
    if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(0);
}

// ---- panels ---------------------------------------------------------------------

void MainMenuGui::ShopMenuAc() {
    if (!ShopMenuTransform) return;
    ShopMenuTransform->SetActive(true);
    eng::Ref<MainMenuGui> self(this);
    eng::tween::LocalMoveY(ShopMenuTransform.get(), 0, 0.8f).Ease(Ease::OutBounce).OnStart([self] {
        if (self) self->FastQuick1Cal();
    });
}

void MainMenuGui::ShopKapat() {
    if (!ShopMenuTransform) return;
    eng::Ref<MainMenuGui> self(this);
    // Unlike the reset screen and the level map, the shop is only slid away and is not
    // deactivated, so whatever runs on it goes on while it is closed.
    eng::tween::LocalMoveY(ShopMenuTransform.get(), 1500, 0.4f).Ease(Ease::InQuint).OnStart([self] {
        if (self) self->FastQuick2Cal();
    });
}

void MainMenuGui::LevelMapActive() {
    if (!LevelMapTransform) return;
    LevelMapTransform->SetActive(true);
    // Grows from the scale the map has at that moment, which is 0 after LevelMapKapat, and
    // overshoots slightly before it settles at 1.
    eng::tween::ScaleTo(LevelMapTransform.get(), 1, 0.36f).Ease(Ease::OutBack);
}

void MainMenuGui::LevelMapKapat() {
    if (!LevelMapTransform) return;
    eng::Ref<eng::SceneObject> map = LevelMapTransform;
    eng::tween::ScaleTo(LevelMapTransform.get(), 0, 0.2f).Ease(Ease::InQuint).OnComplete([map] {
        if (map) map->SetActive(false);
    });
}

void MainMenuGui::QuellixClick() {
    // An address set on the component wins over the one from the links data; if both are empty the
    // click does nothing.
    std::string url = QuellixURL.empty() ? menus::SiblingGameURL() : QuellixURL;
    if (!url.empty()) eng::Services::OpenURL(url);
}

void MainMenuGui::FastQuick1Cal() {
    if (SesCal) SesCal->PlayOneShot(FastQuickClip1);
}

void MainMenuGui::FastQuick2Cal() {
    if (SesCal) SesCal->PlayOneShot(FastQuickClip2);
}

// ---- progress bar, entrance, righting the ball ----------------------------------

int MainMenuGui::ProgressMilestone(int level) {
    // Returns the first milestone at or above the level, so the list has to be in ascending order
    // for that to be the nearest. With milestones 5 and 10, level 5 gives 5 and level 6 gives 10.
    // Beyond the last milestone the result is 0.
    for (int m : levels::Milestones())
        if (level <= m) return m;
    return 0;
}

void MainMenuGui::StarSystemSliderSet() {
    int m = ProgressMilestone(stored::LevelReached());
    // 0 means no milestone lies ahead. Leaving here keeps the bar as it is and avoids a division
    // by zero.
    if (m == 0 || !StarSystemSlider) return;
    // The share is measured from level 0, not from the previous milestone: level 6 on the way to
    // 10 gives 0.6.
    StarSystemSlider->setValue(float(stored::LevelReached()) / float(m));
}

// The wheel's gift button rests smaller than the others; it pops in with them to its own size.
float MainMenuGui::EntranceScale(const eng::SceneObject* button) const {
    return button == SpinWheelButton.get() ? kSpinWheelButtonScale : 1.0f;
}

eng::Routine MainMenuGui::ButtonStartScale() {
    // The last two buttons are left out of this pop-in. The bound is written as i + 2 because the
    // size is unsigned, and size() - 2 would wrap to a huge number for a list of fewer than two.
    // The wait in each pass starts one button per frame, which staggers them.
    for (size_t i = 0; i + 2 < Buttons.size(); ++i) {
        if (Buttons[i]) eng::tween::ScaleTo(Buttons[i].get(), EntranceScale(Buttons[i].get()), 0.8f).Ease(Ease::OutBack);
        co_await eng::EndOfFrame();
    }
    if (LevelTxt) eng::tween::ScaleTo(LevelTxt->gameObject(), 1, 1.0f).Ease(Ease::OutExpo);
    co_await eng::Wait(0.25);
    for (size_t k = 0; k < 2; ++k) {
        // Buttons 3 and 4 slide to positions 0 and 1. Both lists are checked, so a shorter one
        // merely skips the slide.
        size_t b = 3 + k;
        if (b < Buttons.size() && k < AdsButtonPosition.size() && Buttons[b] && AdsButtonPosition[k]) {
            eng::tween::Move(Buttons[b].get(), AdsButtonPosition[k]->transform().position(), 1.0f).Ease(Ease::OutBack);
        }
    }
}

void MainMenuGui::UpdateBallRotation() {
    if (!MainMenuBallTransform || MainMenuBallTransform->transform().children().empty() || !currentBall) return;
    // A ball that already stands upright needs no tween.
    if (currentBall->transform().rotation() == 0) return;
    // The ball is a live body: turn it through its rigid body so physics keeps the pose.
    eng::Ref<eng::SceneObject> ball = currentBall;
    eng::Ref<eng::Rigidbody> rb(ball->GetComponent<eng::Rigidbody>());
    // The body is tested at every step: if it goes away during the tween the ball's transform
    // takes over, and if both are gone the getter gives 0 and the setter does nothing.
    auto get = [ball, rb] { return rb ? rb->rotation() : ball ? ball->transform().rotation() : 0.0f; };
    auto set = [ball, rb](float r) {
        if (rb) {
            rb->setRotation(r);
            // Clearing the spin at each step keeps the body from turning on its own against the
            // tween.
            rb->setAngularVelocity(0);
        } else if (ball) {
            ball->transform().setRotation(r);
        }
    };
    // The turn goes the shorter way round: a ball at 350 degrees moves 10 degrees on to upright,
    // not 350 back.
    eng::tween::To(get, set, 0.0f, 0.7f)
        .ShortestRotation()
        .Target(ball.get())
        .Link(ball->lifetime());
}

eng::Routine MainMenuGui::CallLater(float seconds, void (MainMenuGui::*fn)()) {
    co_await eng::Wait(seconds);
    (this->*fn)();
}

// Has no end of its own and runs as long as the engine keeps the routine. The first call also
// waits: with 1.65 and 6.5 the calls come at about 1.65, 8.15 and 14.65 seconds.
eng::Routine MainMenuGui::CallRepeating(float first, float every, void (MainMenuGui::*fn)()) {
    co_await eng::Wait(first);
    for (;;) {
        (this->*fn)();
        co_await eng::Wait(every);
    }
}
