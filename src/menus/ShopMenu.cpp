/*
 * Pays out rewards for watched videos and resets the ball screen. The menu registers itself as the
 * shop's video requester; when isOdul or isOdulPasif is raised, Update starts the routine that
 * pays or the one that reports an unfinished video. The paying routine reads the earned flags from
 * the store, clears them and grants a single reward, with a free ball trial going through the
 * buttons of BallsShop.
 */
#include "menus/ShopMenu.h"

#include "core/PlayerBilgiler.h"
#include "core/RewardKind.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/BallsShop.h"
#include "menus/GetAdsButton.h"

ROLLIVAN_REGISTER(ShopMenu)

using eng::Store;

namespace {

// The banner texts below spell these amounts out, so a changed number needs its text changed as
// well.
constexpr int kShopVideoCoins = 2500;
constexpr int kMenuVideoCoins = 1000;
constexpr int kMenuVideoHealth = 2;

// The kinds this check grants, in the order it looks at them.
constexpr RewardKind kShopRewards[] = {RewardKind::ShopCoins, RewardKind::FreeTrySkin, RewardKind::MenuHealth,
                                       RewardKind::MenuCoins};

void Banner(const std::string& text, float seconds) { WarningManager::Show(text, seconds); }

void PlayOnShop(const eng::AssetPath& clip) {
    if (BallsShop::BallShop) BallsShop::BallShop->Play(clip);
}

}  // namespace

void ShopMenu::Reflect(eng::FieldTable<ShopMenu>& t) {
    t.FIELD(CoinClip)
        .FIELD(OlumluSes)
        .FIELD(BallsButton)
        .FIELD(balltxt)
        .FIELD(BallsView)
        .FIELD(ballContent)
        .FIELD(isOdul)
        .FIELD(isOdulPasif)
        .FIELD(freeTryBallID);
}

bool ShopMenu::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<ShopMenu> kBound[] = {
        {"BallsScreenAc", &ShopMenu::BallsScreenAc},
    };
    return eng::CallBound(*this, kBound, name);
}

void ShopMenu::Start() {
    shop = this;
    VideoRequester::Register(VideoRequesterRole::Shop, this);
}

void ShopMenu::OnDestroy() {
    VideoRequester::Unregister(VideoRequesterRole::Shop, this);
    // Another menu may already have taken the pointer, and must keep it.
    if (shop == this) shop = nullptr;
}

void ShopMenu::Update() {
    if (isOdul) {
        // The flag is dropped in the same update, so one raise starts one routine, which waits for
        // the end of the frame before it reads the store.
        StartRoutine(ControlAndGetOdul());
        isOdul = false;
    }
    if (isOdulPasif) {
        StartRoutine(OdulKapatildi());
        isOdulPasif = false;
    }
}

// Grants the first earned reward of the shop's kinds, once the frame's updates are done.
eng::Routine ShopMenu::ControlAndGetOdul() {
    co_await eng::EndOfFrame();
    Store& s = Store::Get();
    RewardKind earned{};
    bool any = false;
    for (RewardKind k : kShopRewards)
        if (s.GetInt(keys::Odul(k)) == 1) {
            earned = k;
            any = true;
            break;
        }
    if (!any) co_return;
    // Clears every kind numbered from ShopCoins to MenuCoins, not just the one found, so one check
    // pays at most one reward and leaves none of them pending. It runs before the grant, so the
    // same flag cannot pay again. New kinds numbered inside this range would be cleared here too.
    for (int n = RewardNumber(RewardKind::ShopCoins); n <= RewardNumber(RewardKind::MenuCoins); ++n)
        s.SetInt(keys::Odul(static_cast<RewardKind>(n)), 0);
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    switch (earned) {
        case RewardKind::ShopCoins:
            if (pb) pb->CoinsEkle(kShopVideoCoins);
            Banner("Your reward is 2500 Coin added.", 1.5f);
            PlayOnShop(CoinClip);
            break;
        case RewardKind::FreeTrySkin:
            GrantFreeTry(freeTryBallID);
            break;
        case RewardKind::MenuHealth:
            PlayOnShop(OlumluSes);
            if (pb) pb->HealthEkle(kMenuVideoHealth);
            Banner("Congratulations! Your reward is +2 Health added.", 1.85f);
            break;
        case RewardKind::MenuCoins:
            PlayOnShop(CoinClip);
            if (pb) pb->CoinsEkle(kMenuVideoCoins);
            Banner("Congratulations! Your reward is +1000 Coin added.", 1.85f);
            break;
        default:
            break;
    }
}

void ShopMenu::GrantFreeTry(int ballID) {
    BallsShop* list = BallsShop::BallShop;
    if (!list) return;
    // There is no break after a match, so each button with this ball is updated; null entries are
    // skipped.
    for (size_t i = 0; i < list->AdsButonList.size(); ++i) {
        GetAdsButton* b = list->AdsButtonAt(i);
        if (!b || b->ballID != ballID) continue;
        b->IsSetRewardedBall(ballID);
        b->ButtonUpdateGetAdsCoin();
    }
}

eng::Routine ShopMenu::OdulKapatildi() {
    co_await eng::EndOfFrame();
    Banner("Rewarded video is not complete.", 1.4f);
}

void ShopMenu::BallsScreenAc() {
    if (ballContent) {
        eng::Vec3 p = ballContent->transform().localPosition();
        // Puts the list back at its horizontal start while keeping its height and depth.
        ballContent->transform().setLocalPosition({0, p.y, p.z});
    }
    if (BallsView) BallsView->transform().setLocalPosition({0, 0, 0});
    if (balltxt) balltxt->color = eng::Color{1, 1, 1, 1};
    if (BallsButton) BallsButton->color = eng::Color{1, 1, 1, 1};
}
