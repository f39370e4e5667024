#include "flow/LoadingScreen.h"

#include "core/SceneLoadRequest.h"
#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"

ROLLIVAN_REGISTER(LoadingScreen)

void LoadingScreen::Reflect(eng::FieldTable<LoadingScreen>& t) {
    t.FIELD(LoadingBGSag)
        .FIELD(LoadingBGSol)
        .FIELD(KapanisTime)
        .FIELD(AcilisTime)
        .FIELD(AcilisEase)
        .FIELD(KapanisEase)
        .FIELD(islemTamamsol)
        .FIELD(islemTamamsag)
        .FIELD(LoadingImageSag)
        .FIELD(LoadingImageSol)
        .FIELD(isLoading);
}

void LoadingScreen::Awake() { eng::Time::setTargetFrameRate(60); }

void LoadingScreen::Start() {
    // The first loading screen lives on; a copy met in a later scene removes itself.
    if (loading && loading != this && !loading->IsDestroyed()) {
        eng::Destroy(gameObject());
        return;
    }
    loading = this;
    eng::Scene::Current().DontDestroyOnLoad(gameObject());
    // Lower layers (the store's level skip) ask for scene changes through this hook.
    SceneLoadRequest::SetHandler([](int index) {
        if (loading) loading->LoadScene(index);
    });
}

void LoadingScreen::OnDestroy() {
    if (loading != this) return;
    loading = nullptr;
    SceneLoadRequest::ClearHandler();
}

void LoadingScreen::LoadScene(int index) {
    eng::LogDebug("loada girdi");
    if (isLoading) return;  // one transition at a time; the request is dropped
    StartRoutine(WaitForEffectSceneLoad(index));
}

eng::Routine LoadingScreen::WaitForEffectSceneLoad(int index) {
    eng::Time::setTimeScale(1);  // a paused game is resumed
    isLoading = true;
    loadingIslem.reset();
    TransationEffectBaslat(AcilisTime);
    // The transition waits on real time, as its slides run: a pause that slips in while
    // the cover moves must not freeze the screen under it.
    co_await eng::WaitRealtime(1.12);

    auto op = eng::SceneManager::LoadSceneAsync(index);
    op->allowSceneActivation = false;
    loadingIslem = op;
    // A named awaiter: this compiler destroys a temporary one in a co_await twice, which
    // would drop the captured handle's count once too often.
    auto loaded = eng::WaitUntil([op] { return op->isDone; });
    co_await loaded;
    if (!op->error.empty()) eng::LogError("loading scene " + std::to_string(index) + " failed: " + op->error);
}

void LoadingScreen::TransationEffectBaslat(float EffectTimeValue) {
    SetCovering(true);
    islemTamamsol = islemTamamsag = false;
    std::weak_ptr<void> me = lifetime();
    if (LoadingBGSol)
        eng::tween::LocalMoveX(LoadingBGSol.get(), kClosedX, EffectTimeValue)
            .Ease(AcilisEase)
            .Unscaled()
            .OnComplete([this, me] { if (!me.expired()) islemTamamsol = true; });
    else
        islemTamamsol = true;
    if (LoadingBGSag)
        eng::tween::LocalMoveX(LoadingBGSag.get(), -kClosedX, EffectTimeValue)
            .Ease(AcilisEase)
            .Unscaled()
            .OnComplete([this, me] { if (!me.expired()) islemTamamsag = true; });
    else
        islemTamamsag = true;
}

void LoadingScreen::Update() {
    if (islemTamamsol && islemTamamsag) {
        islemTamamsol = islemTamamsag = false;
        StartRoutine(TransationEffectKapat(KapanisTime));
    }
}

eng::Routine LoadingScreen::TransationEffectKapat(float EffectTimeValue) {
    co_await eng::WaitRealtime(0.05);
    // A slide-in shorter than the load's 1.12 s start would get here before the load
    // exists; activation is released once both have happened.
    auto loadExists = eng::WaitUntil([this] { return loadingIslem != nullptr || !isLoading; });
    co_await loadExists;
    if (loadingIslem) loadingIslem->allowSceneActivation = true;
    co_await eng::WaitRealtime(0.95);

    std::weak_ptr<void> me = lifetime();
    if (LoadingBGSag) eng::tween::LocalMoveX(LoadingBGSag.get(), kOpenX, EffectTimeValue).Ease(KapanisEase).Unscaled();
    if (LoadingBGSol)
        eng::tween::LocalMoveX(LoadingBGSol.get(), -kOpenX, EffectTimeValue)
            .Ease(KapanisEase)
            .Unscaled()
            .OnComplete([this, me] { if (!me.expired()) LoadingIslemleriTamamla(); });
    else
        LoadingIslemleriTamamla();
}

void LoadingScreen::LoadingIslemleriTamamla() {
    SetCovering(false);
    isLoading = false;
}

// Shows the panels and lets their images swallow touches, or hides both.
void LoadingScreen::SetCovering(bool on) {
    for (auto* panel : {LoadingBGSag.get(), LoadingBGSol.get()})
        if (panel) panel->SetActive(on);
    for (auto* image : {LoadingImageSag.get(), LoadingImageSol.get()})
        if (image) image->raycastTarget = on;
}
