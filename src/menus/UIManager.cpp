#include "menus/UIManager.h"

#include "core/RewardedVideoRequest.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/data/Store.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "menus/MainMenuGui.h"
#include "menus/SpinWheel.h"

ROLLIVAN_REGISTER(UIManager)

using eng::Ease;
using eng::Store;

namespace {

constexpr const char* kNotComplete = "Rewarded video is not complete.";
constexpr float kNoticeSeconds = 1.4f;
constexpr float kArrowScale = 1.15f;

const std::string& SpinKey() {
    static const std::string key = keys::Odul(RewardKind::WheelSpin);
    return key;
}

bool WheelSpinning() {
    SpinWheel* wheel = SpinWheel::Instance();
    return wheel && wheel->spinning;
}

}  // namespace

void UIManager::Reflect(eng::FieldTable<UIManager>& t) {
    t.FIELD(GiftScreen).FIELD(SpinArrow).FIELD(SpinButtonUI).FIELD(spinTurnType).FIELD(isActiveSpinRewarded).FIELD(spinBtnPaid);
}

bool UIManager::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<UIManager> kBound[] = {
        {"GiftScreenAc", &UIManager::GiftScreenAc},
        {"GiftScreenKapat", &UIManager::GiftScreenKapat},
        {"SpinIcinReklamGoster", &UIManager::SpinIcinReklamGoster},
        {"SpinArrowActive", &UIManager::SpinArrowActive},
        {"SpinArrowPasif", &UIManager::SpinArrowPasif},
        {"SpinCompleted", &UIManager::SpinCompleted},
        {"SetTurnType", &UIManager::SetTurnType},
    };
    return eng::CallBound(*this, kBound, name);
}

UIManager* UIManager::Instance() {
    if (!instance_) instance_ = eng::FindObjectOfType<UIManager>();
    return instance_.get();
}

// Before the first spin ever only the free button shows; from then on the video buttons.
void UIManager::Awake() {
    VideoRequester::Register(VideoRequesterRole::Wheel, this);
    SetTurnType();
    if (spinBtnPaid) spinBtnPaid->gameObject()->SetActive(true);
    ShowSpinButtons(Store::Get().HasKey(SpinKey()));
}

void UIManager::OnDestroy() {
    VideoRequester::Unregister(VideoRequesterRole::Wheel, this);
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::SetTurnType() { spinTurnType = TurnType::Rewarded; }

void UIManager::ShowSpinButtons(bool videoSpins) {
    for (size_t i = 0; i < SpinButtonUI.size(); ++i)
        if (SpinButtonUI[i]) SpinButtonUI[i]->SetActive(i < 2 ? videoSpins : !videoSpins);
}

void UIManager::Update() {
    if (isActiveSpinRewarded) {
        StartRoutine(OdulKontrol());
        isActiveSpinRewarded = false;
    }
    if (eng::Input::GetKeyDown(kFreeSpinKey)) {
        Store::Get().SetInt(SpinKey(), 1);
        isActiveSpinRewarded = true;
    }
}

// ---- spins --------------------------------------------------------------------------------

void UIManager::SpinIcinReklamGoster() {
    // One spin at a time: a press while the wheel turns could only waste its spin.
    if (WheelSpinning()) return;
    Store& s = Store::Get();
    if (s.HasKey(SpinKey())) {
        // No service could show one: the player is told as for a video closed early.
        if (!RewardedVideoRequest::Show(RewardKind::WheelSpin)) VideoClosedUnearned();
        return;
    }
    // The first spin ever is free; the buttons turn to video spins for the next ones.
    s.SetInt(SpinKey(), 1);
    isActiveSpinRewarded = true;
    ShowSpinButtons(true);
}

// An earned spin, granted once the frame's updates are done. A spin earned while the wheel
// still turns (the keyboard's free spin) waits for it to stop instead of being lost.
eng::Routine UIManager::OdulKontrol() {
    co_await eng::EndOfFrame();
    Store& s = Store::Get();
    if (s.GetInt(SpinKey()) != 1) co_return;
    if (WheelSpinning()) co_await eng::WaitUntil([] { return !WheelSpinning(); });
    s.SetInt(SpinKey(), 0);
    if (spinBtnPaid) spinBtnPaid->interactable = false;
    if (SpinWheel* wheel = SpinWheel::Instance()) wheel->StartSpin();
}

void UIManager::SpinCompleted() {
    if (spinBtnPaid) spinBtnPaid->interactable = true;
}

// The shop, when the menu has one, tells the player (the ad service tells it of an early
// close; a video that could not be asked for is passed on to it here).
void UIManager::VideoClosedUnearned() {
    if (VideoRequester* shop = VideoRequester::Find(VideoRequesterRole::Shop)) {
        shop->VideoClosedUnearned();
        return;
    }
    if (WarningManager::warning) WarningManager::warning->EkranaUyariBas(kNotComplete, kNoticeSeconds);
}

// ---- the gift screen ----------------------------------------------------------------------

void UIManager::GiftScreenAc() {
    if (!GiftScreen) return;
    eng::Ref<UIManager> self(this);
    eng::tween::LocalMoveY(GiftScreen.get(), kShownY, 0.75f)
        .Ease(Ease::OutBounce)
        .OnStart([] {
            if (MainMenuGui::mainmen) MainMenuGui::mainmen->FastQuick1Cal();
        })
        .OnComplete([self] {
            if (self) self->SpinArrowActive();
        });
}

void UIManager::GiftScreenKapat() {
    if (!GiftScreen) return;
    eng::Ref<UIManager> self(this);
    eng::tween::LocalMoveY(GiftScreen.get(), kHiddenY, 0.4f).Ease(Ease::InQuint).OnStart([self] {
        if (MainMenuGui::mainmen) MainMenuGui::mainmen->FastQuick2Cal();
        if (self) self->SpinArrowPasif();
    });
}

void UIManager::SpinArrowActive() {
    if (SpinArrow) eng::tween::ScaleTo(SpinArrow.get(), kArrowScale, 0.38f);
}

void UIManager::SpinArrowPasif() {
    if (SpinArrow) eng::tween::ScaleTo(SpinArrow.get(), 0, 0.125f);
}
