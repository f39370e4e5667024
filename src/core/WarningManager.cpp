/*
 * Shows one message at a time: EkranaUyariBas starts UyariRoutine, which drops the banner in,
 * waits and hands over to SlideOut, whose completion callback hides it. isWarningActive stays set
 * through the slide-out, so a message asked for during it is dropped too. timer does not count
 * down: it holds the display time until the wait ends and is then set to 0, which is how Update
 * recognises a slide-out that has not finished.
 */
#include "core/WarningManager.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

using eng::Ease;

ROLLIVAN_REGISTER(WarningManager)

void WarningManager::Reflect(eng::FieldTable<WarningManager>& t) {
    t.FIELD(WarningTxt)
        .FIELD(WarningUI)
        .FIELD(SesCal)
        .FIELD(FastTransation1)
        .FIELD(FastTransation2)
        .FIELD(isWarningActive)
        .FIELD(timer);
}

void WarningManager::Start() {
    // The first banner lives on; a copy met in a later scene removes itself.
    if (warning && warning != this && !warning->IsDestroyed()) {
        eng::Destroy(gameObject());
        return;
    }
    warning = this;
    eng::Scene::Current().DontDestroyOnLoad(gameObject());
    // A banner that the scene starts with active is slid away.
    if (WarningUI && WarningUI->activeSelf()) SlideOut(&WarningManager::WarningKapat);
}

void WarningManager::OnDestroy() {
    // A duplicate removing itself must not clear the pointer to the surviving banner.
    if (warning == this) warning = nullptr;
}

void WarningManager::Update() {
    // Safety net: a slide-out that began but never finished is run again.
    if (eng::Time::frameCount() % 500 == 0 && isWarningActive && timer < 0.05f) SlideOut(&WarningManager::WarningKapat);
}

void WarningManager::EkranaUyariBas(const std::string& uyari, float time) {
    if (isWarningActive) return;  // busy: the message is dropped, not queued
    StartRoutine(UyariRoutine(uyari, time));
}

void WarningManager::Show(const std::string& uyari, float time) {
    WarningManager* w = warning;
    if (!w) w = eng::FindObjectOfType<WarningManager>();
    if (w) w->EkranaUyariBas(uyari, time);
}

// The text is taken by value because the coroutine outlives the caller's string.
eng::Routine WarningManager::UyariRoutine(std::string uyari, float time) {
    // Leaving before the flag is set keeps a missing banner from blocking later messages.
    if (isWarningActive || !WarningUI) co_return;
    isWarningActive = true;
    timer = time;
    WarningUI->SetActive(true);
    if (WarningTxt) WarningTxt->text = uyari;
    co_await eng::Wait(0.1);

    Play(FastTransation1);
    // The object may have been destroyed during the wait, so it is fetched again.
    eng::SceneObject* ui = WarningUI.get();
    if (!ui) {
        isWarningActive = false;  // the banner's pieces are gone: nothing to show
        co_return;
    }
    eng::Transform* t = &ui->transform();
    eng::tween::To([t] { return t->localPosition().y; },
                   [t](float y) { auto p = t->localPosition(); p.y = y; t->setLocalPosition(p); }, kShownY, 0.45f)
        .Ease(Ease::OutBounce)
        .Link(ui->lifetime())
        .Target(ui);
    // This wait runs alongside the 0.45 s drop, so a time of 2 leaves the banner at rest for about
    // 1.55 s.
    co_await eng::Wait(time);

    timer = 0;
    SlideOut(&WarningManager::WarningIslemBitir);
}

void WarningManager::SlideOut(void (WarningManager::*done)()) {
    if (!WarningUI) return;
    eng::SceneObject* ui = WarningUI.get();
    eng::Transform* t = &ui->transform();
    // The callbacks test this weak token before touching the manager, which may be destroyed while
    // the banner is still sliding.
    std::weak_ptr<void> me = lifetime();
    eng::tween::To([t] { return t->localPosition().y; },
                   [t](float y) { auto p = t->localPosition(); p.y = y; t->setLocalPosition(p); }, kHiddenY, 0.6f)
        .Ease(Ease::InOutBack)
        .Unscaled()
        .Link(ui->lifetime())
        .Target(ui)
        .OnStart([this, me] { if (!me.expired()) Play(FastTransation2); })
        .OnComplete([this, me, done] { if (!me.expired()) (this->*done)(); });
}

void WarningManager::WarningKapat() {
    if (WarningUI) WarningUI->SetActive(false);
    isWarningActive = false;
}

void WarningManager::WarningIslemBitir() {
    if (WarningUI) WarningUI->SetActive(false);
    isWarningActive = false;
}

void WarningManager::Play(const eng::AssetPath& clip) {
    if (SesCal && !clip.empty()) SesCal->PlayOneShot(clip);
}
