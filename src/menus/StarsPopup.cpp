/*
 * Runs the rating prompt from sliding in to its own removal. A star press sets `starNumber`, a
 * zero-based index, and enables the send button; sending pays for index 4, stores the `rateYes`
 * flag, opens the store page and closes. RateUIKapat slides the screen away and calls ClosePopup
 * when the slide ends, which destroys the prompt.
 */
#include "menus/StarsPopup.h"

#include <cstdlib>

#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "engine/core/BoundMethods.h"
#include "engine/ui/Button.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "engine/core/TransformTweens.h"
#include "menus/MenuLinks.h"

ROLLIVAN_REGISTER(StarsPopup)

using eng::Ease;

namespace {
const char* kPrompt =
    "<color=#FFFFDE>You can give us 5 stars and get <color=#FFE01A>+5.000 Coin Reward.<color=#FF3737> \u2665";
}

void StarsPopup::Reflect(eng::FieldTable<StarsPopup>& t) {
    t.FIELD(iosAppID)
        .FIELD(googlePlayBundleID)
        .FIELD(amazonApp)
        .FIELD(starsHolder)
        .FIELD(send)
        .FIELD(RateUI)
        .FIELD(FastQuickClip2)
        .FIELD(FastQuickClip1)
        .FIELD(mainBilgi)
        .FIELD(starNumber);
}

void StarsPopup::Start() {
    if (mainBilgi) mainBilgi->text = kPrompt;
    SesCal = gameObject()->GetComponent<eng::AudioSource>();
    // Replaces whatever the scene stored: until a star is pressed, the choice counts as five
    // stars.
    starNumber = 4;
}

bool StarsPopup::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<StarsPopup> kBound[] = {
        {"RateUIAc", &StarsPopup::RateUIAc},
        {"RateUIKapat", &StarsPopup::RateUIKapat},
        {"SendButtonClick", &StarsPopup::SendButtonClick},
        {"ClosePopup", &StarsPopup::ClosePopup},
    };
    return eng::CallBound(*this, kBound, name);
}

bool StarsPopup::InvokeMethodWithArgument(const std::string& name, const eng::MethodArgument& arg) {
    // Returns false for other names and for arguments that are not objects, so the caller can tell
    // that nothing was run.
    if (name != "StarClicked" || arg.kind != eng::MethodArgument::Kind::Object) return false;
    StarClicked(arg.object);
    return true;
}

void StarsPopup::RateUIAc() {
    if (!RateUI) return;
    RateUI->SetActive(true);
    // The callbacks hold a Ref and test it, as the prompt may be destroyed before they run.
    eng::Ref<StarsPopup> self(this);
    eng::tween::LocalMoveY(RateUI.get(), 0, 0.8f).Ease(Ease::OutBounce).OnStart([self] {
        if (self && self->SesCal) self->SesCal->PlayOneShot(self->FastQuickClip1);
    });
}

void StarsPopup::RateUIKapat() {
    if (!RateUI) return;
    eng::Ref<StarsPopup> self(this);
    eng::tween::LocalMoveY(RateUI.get(), 1600, 0.45f)
        .Ease(Ease::InQuint)
        .OnStart([self] {
            if (self && self->SesCal) self->SesCal->PlayOneShot(self->FastQuickClip2);
        })
        .OnComplete([self] {
            if (self) self->ClosePopup();
        });
}

// Star buttons are named "<anything>_<index>"; the filled star is each button's first child.
void StarsPopup::StarClicked(eng::SceneObject* star) {
    if (!star) return;
    auto underscore = star->name.find('_');
    if (underscore == std::string::npos) return;
    // Reads from the first underscore: "Star_3" gives 3, "Big_Star_3" gives 0, since atoi returns
    // 0 for text that does not start with a number.
    starNumber = std::atoi(star->name.c_str() + underscore + 1);
    if (starsHolder) {
        const auto& stars = starsHolder->transform().children();
        // The comparison includes the index itself: 3 fills stars 0 to 3, four in all.
        for (size_t i = 0; i < stars.size(); ++i) {
            const auto& inner = stars[i]->children();
            if (!inner.empty()) inner[0]->gameObject()->SetActive(int(i) <= starNumber);
        }
    }
    if (send) send->interactable = true;
}

void StarsPopup::SendButtonClick() {
    if (starNumber == 4) {
        if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->CoinsEkle(kFiveStarReward);
        // The shop's coin sound joins here once the menu has a shop.
    }
    eng::Store::Get().SetInt(keys::rateYes, 1);
    std::string url = menus::StorePageURL(googlePlayBundleID);
    // Without a page address the prompt still closes, with the reward and the flag kept.
    if (!url.empty()) eng::Services::OpenURL(url);
    RateUIKapat();
}

// The prompt screen is the parent of the prompt's own object.
void StarsPopup::ClosePopup() {
    eng::Transform* parent = gameObject()->transform().parent();
    // Without a parent only the prompt's own object is destroyed.
    eng::Destroy(parent ? parent->gameObject() : gameObject());
}
