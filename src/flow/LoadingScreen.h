// Every change of scene goes through here: two cover panels slide in from the sides,
// the requested scene loads behind them, becomes active while still covered, and the
// panels part again. One instance lives for the whole run.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EaseField.h"
#include "engine/data/SceneManager.h"

namespace eng { class Image; }

class LoadingScreen : public eng::Behaviour {
    ROLLIVAN_COMPONENT(LoadingScreen)
public:
    static inline LoadingScreen* loading = nullptr;

    eng::Ref<eng::SceneObject> LoadingBGSag;  // right cover panel
    eng::Ref<eng::SceneObject> LoadingBGSol;  // left cover panel
    float KapanisTime = 1;
    float AcilisTime = 1;
    eng::Ease AcilisEase = eng::Ease::OutQuad;
    eng::Ease KapanisEase = eng::Ease::InQuad;
    std::shared_ptr<eng::AsyncOperation> loadingIslem;
    bool islemTamamsol = false;
    bool islemTamamsag = false;
    eng::Ref<eng::Image> LoadingImageSag;
    eng::Ref<eng::Image> LoadingImageSol;
    bool isLoading = false;

    // Resting places of the panels, off screen, and where they meet.
    static constexpr float kOpenX = 1250;
    static constexpr float kClosedX = 1;

    static void Reflect(eng::FieldTable<LoadingScreen>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts a transition to scene `index`; ignored while one is under way.
    void LoadScene(int index);

private:
    eng::Routine WaitForEffectSceneLoad(int index);
    void TransationEffectBaslat(float EffectTimeValue);
    eng::Routine TransationEffectKapat(float EffectTimeValue);
    void LoadingIslemleriTamamla();
    void SetCovering(bool on);
};
