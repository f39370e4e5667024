/*
 * Takes a captive through two stages that share Timer and isCaptive. Until it is freed, Update
 * only runs Timer down while the help routine loops the bubble. EsirKurtul detaches the ball,
 * makes it a solid moving body and sets isCaptive, which here means freed. From then on Update
 * hops each time Timer runs out, and after the last hop Vanish pays the reward and destroys the
 * object.
 */
#include "objects/CaptiveBall.h"

#include "core/PlayerBilgiler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/LevelManager.h"

ROLLIVAN_REGISTER(CaptiveBall)

namespace {
// Counted from the moment the ball is freed, the hops come at about 0.5, 1.36 and 2.22 s, and it
// vanishes at about 3.08 s.
constexpr float kHopSpeed = 6.3f, kHopEvery = 0.86f, kFirstHop = 0.5f;
constexpr int kHops = 3;

// Writes `text` into the first child of a spawned popup (any component with a string
// field "text"), so the popup may be a UI text or a world text.
void SetPopupText(eng::SceneObject* popup, const std::string& text) {
    eng::Transform* child = popup ? popup->transform().GetChild(0) : nullptr;
    if (!child) return;
    for (auto& c : child->gameObject()->components()) {
        const eng::FieldInfo* f = c->type().fields->Find("text");
        // The kind is checked before the cast, which is valid only for a field that really holds a
        // string.
        if (f && f->kind == eng::FieldKind::String) *static_cast<std::string*>(f->access(c.get())) = text;
    }
}
}  // namespace

void CaptiveBall::Reflect(eng::FieldTable<CaptiveBall>& t) {
    t.FIELD(CherryClip)
        .FIELD(Canvas)
        .FIELD(HelpImage)
        .FIELD(isCaptive)
        .FIELD(DestroyEffect)
        .FIELD(CoinTxt)
        .FIELD(Timer)
        .FIELD(ziplamaadet);
}

void CaptiveBall::Start() {
    Rb = GetComponent<eng::Rigidbody>();
    Coll = GetComponent<eng::Collider>();
    Animator = GetComponent<eng::Animator>();
    SesCal = GetComponent<eng::AudioSource>();
    StartRoutine(CaptiveHelp());
}

// The bubble and its text fade together.
void CaptiveBall::FadeHelp(float alpha, float seconds) {
    if (!HelpImage) return;
    std::vector<eng::SpriteRenderer*> parts{HelpImage->GetComponent<eng::SpriteRenderer>()};
    if (eng::Transform* text = HelpImage->transform().GetChild(0)) parts.push_back(text->gameObject()->GetComponent<eng::SpriteRenderer>());
    for (eng::SpriteRenderer* s : parts) {
        if (!s) continue;
        // The lambdas hold a raw pointer, so the tween is tied to the renderer's lifetime.
        eng::tween::To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, seconds)
            .Link(s->lifetime());
    }
}

// Runs as long as the captive lives; once freed it goes on unseen, its bubble switched off.
eng::Routine CaptiveBall::CaptiveHelp() {
    for (;;) {
        if (Animator) Animator->SetBool("isSad", true);
        FadeHelp(1, 0.5f);
        co_await eng::NextFrame();
        // The punch loops without end, so the flag keeps later rounds, about 14 s apart, from
        // stacking another one on the bubble.
        if (!punching_ && HelpImage) {
            punching_ = true;
            eng::tween::PunchScale(HelpImage.get(), {0.037f, 0.037f, 0.037f}, 1.8f, 4, 0.488f)
                .Loops(-1, eng::LoopType::Yoyo)
                .Ease(eng::Ease::InOutQuad)
                .Link(HelpImage->lifetime());
        }
        co_await eng::Wait(10);
        FadeHelp(0, 0.55f);
        co_await eng::Wait(4);
    }
}

eng::Routine CaptiveBall::EsirKurtul() {
    eng::Ref<CaptiveBall> self(this);
    // Leaves its parent first, so that the cage destroying itself later cannot take the ball
    // along.
    transform()->SetParent(nullptr, true);
    if (Canvas) Canvas->SetActive(false);
    if (Animator) {
        Animator->SetBool("isSad", false);
        Animator->SetBool("isCherry", true);
    }
    if (SesCal && !CherryClip.empty()) SesCal->PlayOneShot(CherryClip);
    co_await eng::Wait(0.1);
    // The ball may have been destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
    // Replaces whatever is left of the starting 3 s, so the first hop always comes the same time
    // after release.
    Timer = kFirstHop;
    if (Coll) Coll->setIsTrigger(false);
    if (Rb) Rb->setSimulated(true);
    isCaptive = true;
}

void CaptiveBall::Update() {
    if (Timer > 0) {
        Timer -= eng::Time::deltaTime();
        return;
    }
    if (!isCaptive) return;
    if (ziplamaadet < kHops) Hop();
    else Vanish();
}

void CaptiveBall::Hop() {
    ++ziplamaadet;
    // The velocity is set, not added, so each hop rises equally fast whatever the fall before it,
    // and goes straight up.
    if (Rb) Rb->setVelocity({0, kHopSpeed});
    Timer = kHopEvery;
}

void CaptiveBall::Vanish() {
    eng::Scene& scene = eng::Scene::Current();
    eng::Vec3 at = transform()->position();
    if (!DestroyEffect.empty()) scene.Instantiate(DestroyEffect.path, at, 0);
    if (!CoinTxt.empty()) SetPopupText(scene.Instantiate(CoinTxt.path, at, 0), "+" + std::to_string(kReward));
    if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->bolumdetoplanancoin += kReward;
    if (LevelManager::level) LevelManager::level->captiveBall -= 1;
    isCaptive = false;  // gone: never counted twice
    eng::Destroy(gameObject());
}
