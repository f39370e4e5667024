/*
 * Runs a shop row's video button in two modes, a free try of ballID or a coin reward. The two
 * ButtonUpdate methods set the mode flags and dress the row to match, and a press reads those
 * flags to choose which video to ask for. When a skin has been earned, IsSetRewardedBall moves the
 * selection and the free-try mark, keeping the store and BallsShop's list in step. The shop
 * objects are reached through static pointers that may be null, so they are tested before use.
 */
#include "menus/GetAdsButton.h"

#include "core/RewardKind.h"
#include "core/RewardedVideoRequest.h"
#include "core/StoreKeys.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "menus/BallsShop.h"
#include "menus/BuyButtonBall.h"
#include "menus/ShopMenu.h"

ROLLIVAN_REGISTER(GetAdsButton)

using eng::Store;

namespace {
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GetAdsButton::Reflect(eng::FieldTable<GetAdsButton>& t) {
    t.FIELD(ballID)
        .FIELD(adsImage)
        .FIELD(adsImage2)
        .FIELD(coinImage)
        .FIELD(isFreeTry)
        .FIELD(isGetCoin)
        .FIELD(buttonText)
        .FIELD(buttontxtposition)
        .FIELD(positiveclip)
        .FIELD(selectclip);
}

bool GetAdsButton::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<GetAdsButton> kBound[] = {
        {"GetFreeTryAndGetCoin", &GetAdsButton::GetFreeTryAndGetCoin},
    };
    return eng::CallBound(*this, kBound, name);
}

// Asks for the video of the button's mode. Without a video service nothing can be shown,
// and the shop says the video was not completed.
void GetAdsButton::GetFreeTryAndGetCoin() {
    BallsShop* list = BallsShop::BallShop;
    if (list) list->Play(selectclip);
    bool asked = false;
    if (isFreeTry) {
        // Set before the video is asked for, so the shop already knows the ball whenever the
        // result arrives.
        if (ShopMenu::shop) ShopMenu::shop->freeTryBallID = ballID;
        asked = RewardedVideoRequest::ShowForBall(RewardKind::FreeTrySkin, ballID);
    } else if (isGetCoin) {
        asked = RewardedVideoRequest::Show(RewardKind::ShopCoins);
    } else {
        // With neither flag set no video was asked for; leaving here keeps the shop from reporting
        // one as unfinished.
        return;
    }
    if (!asked && ShopMenu::shop) ShopMenu::shop->VideoClosedUnearned();
}

void GetAdsButton::ButtonUpdateGetAdsCoin() {
    isFreeTry = false;
    isGetCoin = true;
    if (buttonText) {
        // The rest place is saved once, before the first move. Saving it again on a second call
        // would record the shifted place, and ButtonUpdateFreeTry would then put the text back
        // there.
        if (!hasTextRest_) textRest_ = buttonText->transform()->localPosition(), hasTextRest_ = true;
        if (buttontxtposition) {
            // Beside the text the marker's local place holds before the row is laid out.
            eng::Transform& marker = buttontxtposition->transform();
            // Local places can be copied only under a shared parent; under different parents the
            // world position is what names the same spot.
            if (marker.parent() == buttonText->transform()->parent()) buttonText->transform()->setLocalPosition(marker.localPosition());
            else buttonText->transform()->setPosition(marker.position());
        }
        buttonText->text = "+2500";
    }
    Show(adsImage, false);
    Show(adsImage2, true);
    Show(coinImage, true);
}

// The free-try mode the template starts in.
void GetAdsButton::ButtonUpdateFreeTry() {
    isFreeTry = true;
    isGetCoin = false;
    if (buttonText) {
        // Without a saved place the coin mode never moved the text, so there is nothing to
        // restore.
        if (hasTextRest_) buttonText->transform()->setLocalPosition(textRest_);
        buttonText->text = "FREE TRY";
    }
    Show(adsImage, true);
    Show(adsImage2, false);
    Show(coinImage, false);
}

// The rewarded skin goes on free try and is selected; an earlier free try ends.
void GetAdsButton::IsSetRewardedBall(int rewardedBallID) {
    BallsShop* list = BallsShop::BallShop;
    if (!list) return;
    Store& s = Store::Get();
    for (size_t i = 0; i < list->ballList.size(); ++i) {
        Ball& b = list->ballList[i];
        if (b.ballActive) {
            if (BuyButtonBall* buy = list->BuyButtonAt(i)) buy->ShowSelected(false);
            b.ballActive = false;
        }
        // Must come before the id test below. If the rewarded skin is already on free try, its old
        // try ends first and the new mark is written after it; the other way round the fresh mark
        // would be ended at once.
        if (s.GetString(b.ballismi) == keys::isfreetry) list->EndFreeTry(i);
        if (b.ballid == rewardedBallID) {
            list->Play(positiveclip);
            s.SetString(b.ballismi, keys::isfreetry);
            list->MarkSelected(i);
        }
    }
}
