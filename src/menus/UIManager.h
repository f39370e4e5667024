// The reward wheel's gift screen and its spin buttons. The first spin ever is free; every
// later one is bought with a rewarded video, whose reward check spins the wheel. The ad
// service finds this screen by its role (the wheel) and raises `isActiveSpinRewarded`.
#pragma once
#include <vector>

#include "core/VideoRequester.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "menus/TurnType.h"

namespace eng { class Button; }

class UIManager : public eng::Behaviour, public VideoRequester {
    ROLLIVAN_COMPONENT(UIManager)
public:
    static constexpr int kFreeSpinKey = 99;  // C: a free spin on a keyboard
    static constexpr float kShownY = 32;
    static constexpr float kHiddenY = 1700;

    eng::Ref<eng::SceneObject> GiftScreen;
    eng::Ref<eng::SceneObject> SpinArrow;
    // 0 and 1: the video spin buttons; 2: the free first-spin button.
    std::vector<eng::Ref<eng::SceneObject>> SpinButtonUI;
    TurnType spinTurnType = TurnType::Rewarded;
    bool isActiveSpinRewarded = false;
    eng::Ref<eng::Button> spinBtnPaid;

    // The gift screen of the open scene, found on first use.
    static UIManager* Instance();

    static void Reflect(eng::FieldTable<UIManager>& t);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool InvokeMethod(const std::string& name) override;

    void GiftScreenAc();
    void GiftScreenKapat();
    void SpinIcinReklamGoster();
    void SpinArrowActive();
    void SpinArrowPasif();
    void SpinCompleted();
    void SetTurnType();

    // The ad service's side.
    bool VideoRewardFlag() const override { return isActiveSpinRewarded; }
    void SetVideoRewardFlag(bool earned) override { isActiveSpinRewarded = earned; }
    void VideoClosedUnearned() override;

private:
    void ShowSpinButtons(bool videoSpins);
    eng::Routine OdulKontrol();

    static inline eng::Ref<UIManager> instance_;
};
