#include "menus/BuyButtonBall.h"

#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "menus/BallsShop.h"
#include "menus/GetAdsButton.h"

ROLLIVAN_REGISTER(BuyButtonBall)

using eng::Store;

void BuyButtonBall::Reflect(eng::FieldTable<BuyButtonBall>& t) {
    t.FIELD(ballID)
        .FIELD(coinicon)
        .FIELD(selecticon)
        .FIELD(priceText)
        .FIELD(selectText)
        .FIELD(positiveclip)
        .FIELD(negativeclip)
        .FIELD(selectclip);
}

bool BuyButtonBall::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<BuyButtonBall> kBound[] = {
        {"BallBuy", &BuyButtonBall::BallBuy},
    };
    return eng::CallBound(*this, kBound, name);
}

void BuyButtonBall::ShowSelect() {
    if (coinicon) coinicon->SetActive(false);
    if (priceText) priceText->gameObject()->SetActive(false);
    if (selectText) {
        selectText->gameObject()->SetActive(true);
        selectText->text = "SELECT";
    }
}

void BuyButtonBall::ShowSelected(bool on) {
    if (selecticon) selecticon->SetActive(on);
}

// Buys the skin when it is for sale and affordable, then selects it if it is owned. A
// press on a skin that cannot be paid changes nothing, the current selection included.
void BuyButtonBall::BallBuy() {
    BallsShop* shop = BallsShop::BallShop;
    if (!shop) return;
    int index = shop->IndexOf(ballID);
    if (index < 0) return;
    Ball& ball = shop->ballList[size_t(index)];
    if (!ball.isPurchased) {
        if (shop->Coins() < ball.ballprice) {
            shop->Play(negativeclip);
            WarningManager::Show("Insufficient coin!", 0.8f);
            return;
        }
        shop->Play(positiveclip);
        Purchase(ball);
    }
    // The skin is owned now: it becomes the selected one.
    shop->ClearSelectionMarks();
    shop->Play(selectclip);
    shop->EndFreeTries();
    shop->MarkSelected(size_t(index));
}

// The coins and the ownership reach the store in one commit: a game killed half way
// through keeps either both or neither.
void BuyButtonBall::Purchase(Ball& ball) {
    BallsShop* shop = BallsShop::BallShop;
    Store& s = Store::Get();
    s.Transaction([&] {
        if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->CoinsAzalt(ball.ballprice);
        else s.AddInt(keys::Coins, -ball.ballprice);
        if (betweenCoinsAndOwnership) betweenCoinsAndOwnership();
        s.SetString(ball.ballismi, keys::isbuying);
        shop->EndFreeTries();
        s.SetInt(keys::selectedball, ball.ballid);
    });
    ball.isPurchased = true;
    ShowSelect();
    if (GetAdsButton* ads = shop->AdsButtonAt(size_t(shop->IndexOf(ball.ballid)))) ads->ButtonUpdateGetAdsCoin();
}
