/*
 * Builds the ball shop's rows from ballList and keeps their buttons in step with the store, the
 * level reached and the coin balance. The store holds one string per skin name, either bought or
 * on free try, plus the id of the selected skin; the flags in ballList are copies of it, refreshed
 * when a row is prepared. Rows are built a moment after Start, and from then on Update watches the
 * balance. Selecting a skin goes through ClearSelectionMarks and then MarkSelected, which also
 * saves the choice and swaps the ball on the menu.
 */
#include "menus/BallsShop.h"

#include <cctype>

#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "core/StoredValues.h"
#include "effects/EntityRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Prefabs.h"
#include "engine/data/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/LevelRules.h"
#include "menus/BuyButtonBall.h"
#include "menus/GetAdsButton.h"
#include "menus/MainMenuGui.h"
#include "menus/MenuBall.h"
#include "menus/ShopBallPreview.h"
#include "menus/ballOgeTutucu.h"
#include "player/PlayerAnimatorManager.h"

ROLLIVAN_REGISTER(BallsShop)

using eng::SceneObject;
using eng::Store;

namespace {

constexpr float kPreviewScale = 230;
constexpr int kPreviewOrder = 51;
// A preview only stands and pulls faces: nothing of a live ball runs on it.
const std::vector<std::string> kPreviewStripped = {"Player", "PlayerHealth", "CheckPoint", "VibrateManager",
                                                   "CameraFollow", "CameraAddDelTarget", "Rigidbody",
                                                   "CircleCollider"};

// Accepts an empty reference, so a row template may lack some of these parts.
void Show(const eng::Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// The store name as a caption: "BeachBall" reads "BEACH BALL".
std::string Caption(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // The first letter gets no space, so the caption never starts with one. The casts matter
        // because isupper and toupper are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) out += ' ';
        out += char(std::toupper(static_cast<unsigned char>(name[i])));
    }
    return out;
}

// "{0:0,0}": group separators and at least two digits.
std::string PriceText(int price) { return flow::FormatCoinBalance(price).substr(1); }

}  // namespace

void BallsShop::Reflect(eng::FieldTable<BallsShop>& t) {
    t.FIELD(ballList)
        .FIELD(ballOgeTutucuPrefab)
        .FIELD(ballpanel)
        .FIELD(MainMenuBallPosition)
        .FIELD(sescal)
        .FIELD(BuyButonList)
        .FIELD(AdsButonList)
        .FIELD(UnlockButton)
        .FIELD(price);
}

// The default skin is owned from the very first start.
void BallsShop::Awake() {
    Store& s = Store::Get();
    // Either key alone shows that the store has been used before, and then nothing is overwritten.
    if (!s.HasKey(keys::selectedball) && !s.HasKey(keys::Pellino)) {
        s.SetInt(keys::selectedball, 0);
        s.SetString(keys::Pellino, keys::isbuying);
    }
}

void BallsShop::Start() {
    BallShop = this;
    StartRoutine(BuildAfterStart());
}

void BallsShop::OnDestroy() {
    // Clears the shared pointer only if it is still this shop's, so a shop that has started since
    // keeps its own.
    if (BallShop == this) BallShop = nullptr;
}

// A moment after the menu starts, once the progress store is read.
eng::Routine BallsShop::BuildAfterStart() {
    co_await eng::Wait(0.25);
    ballListprint();
}

void BallsShop::Update() {
    // A negative shownCoins_ keeps this idle; RefreshAffordability stores the balance it worked
    // with, so the rows are gone through again only when the coins change.
    if (shownCoins_ >= 0 && Coins() != shownCoins_) RefreshAffordability();
}

// ---- building the list --------------------------------------------------------------------

void BallsShop::ballListprint() {
    // These three lists run parallel to ballList, so one index finds a skin and its buttons. They
    // are emptied before the rows are rebuilt, or old entries would shift the new ones.
    BuyButonList.clear();
    AdsButonList.clear();
    UnlockButton.clear();
    if (!ballpanel) return;
    for (eng::Transform* child : ballpanel->transform().children()) eng::Destroy(child->gameObject());
    std::string error;
    const SceneObject* rowTemplate = eng::Prefabs::Get(ballOgeTutucuPrefab.path, &error);
    if (!rowTemplate) {
        eng::LogError("ball shop: no row template " + ballOgeTutucuPrefab.path + (error.empty() ? "" : ": " + error));
        return;
    }
    for (size_t i = 0; i < ballList.size(); ++i) {
        SceneObject* row = eng::Scene::Current().Instantiate(*rowTemplate, &ballpanel->transform());
        PrepareRow(i, row);
    }
    RefreshAffordability();
}

void BallsShop::PrepareRow(size_t index, SceneObject* row) {
    Ball& b = ballList[index];
    Store& s = Store::Get();
    auto* oge = row->GetComponent<ballOgeTutucu>();
    if (!oge) {
        eng::LogError("ball shop: the row template " + ballOgeTutucuPrefab.path + " has no ballOgeTutucu");
        return;
    }
    if (oge->ogeismi) oge->ogeismi->text = Caption(b.ballismi);
    price = PriceText(b.ballprice);
    if (oge->ogeprice) oge->ogeprice->text = price;
    PlacePreview(b, row);

    oge->ogeID = b.ballid;
    BuyButonList.push_back(oge->buybuton);
    AdsButonList.push_back(oge->adsgetbutton);
    UnlockButton.push_back(oge->unlocklevelbutton);
    // The lookups by index work only now that this row's buttons are in the lists.
    BuyButtonBall* buy = BuyButtonAt(index);
    GetAdsButton* ads = AdsButtonAt(index);
    if (buy) buy->ballID = b.ballid;
    if (ads) ads->ballID = b.ballid;

    const std::string owned = s.GetString(b.ballismi);
    // A skin priced 0 gets the select button even with no store entry, but isPurchased below still
    // follows the store alone.
    if (b.ballprice == 0 && buy) buy->ShowSelect();
    b.isPurchased = owned == keys::isbuying;
    if (b.isPurchased && buy) buy->ShowSelect();

    b.ballActive = s.GetInt(keys::selectedball) == b.ballid;
    Show(oge->selectBallIcon, b.ballActive);

    if (!b.isPurchased) ShowSaleButtons(index);
    else Show(oge->unlocklevelbutton, false);

    // Owned or on free try; any other stored value (an edited save) counts as for sale.
    bool hasKey = b.isPurchased || owned == keys::isfreetry;
    // An owned skin that needs level 10 at level 7 has its key but is locked, so it gets the
    // free-try form; at level 10 it gets the coin form. A skin on free try that is also selected
    // gets the coin form even while locked.
    bool coinMode = (hasKey && !IsLevelLocked(b)) || (owned == keys::isfreetry && b.ballActive);
    if (ads) coinMode ? ads->ButtonUpdateGetAdsCoin() : ads->ButtonUpdateFreeTry();
    if (oge->unlocklvltxt) oge->unlocklvltxt->text = "Unlock at level " + std::to_string(b.requiredLevel);
}

// The preview is a still copy of the skin's template standing in the row, drawn by the
// row inside the list's window.
void BallsShop::PlacePreview(const Ball& b, SceneObject* row) {
    auto* oge = row->GetComponent<ballOgeTutucu>();
    if (!oge || !oge->ballTransformParent) return;
    std::string error;
    const SceneObject* proto = eng::Prefabs::Get(b.objectBall.path, &error);
    if (!proto) {
        eng::LogError("ball shop: skin " + b.ballismi + " has no template " + b.objectBall.path +
                      (error.empty() ? "" : ": " + error));
        return;
    }
    auto copy = eng::CloneObjectTree(*proto);
    copy->StripComponents(kPreviewStripped);  // before anything on it wakes
    copy->tag = "Untagged";
    eng::Transform& parent = oge->ballTransformParent->transform();
    copy->transform().SetParent(&parent, false);
    eng::Transform* at = oge->ballTransformPosition ? &oge->ballTransformPosition->transform() : &parent;
    // Without a marker the copy sits at the parent's origin; the parent's own local position would
    // shift it a second time. A marker's local position is used as it is, which fits a marker
    // placed directly under the parent.
    copy->transform().setLocalPosition(at == &parent ? eng::Vec3{} : at->localPosition());
    copy->transform().setRotation(0);
    copy->transform().setLocalScale({kPreviewScale, kPreviewScale, kPreviewScale});
    SceneObject* ball = eng::Scene::Current().Adopt(std::move(copy), &parent);
    if (auto* r = ball->GetComponent<EntityRenderer>()) {
        r->RefreshRenders();
        r->SortingOrder(kPreviewOrder);
        r->ShopIcinMaskele();
    }
    // The preview component sits on the row's parent object, not on the ball, and is added if the
    // template has none.
    auto* preview = oge->ballTransformParent->GetComponent<ShopBallPreview>();
    if (!preview) preview = oge->ballTransformParent->AddComponent<ShopBallPreview>();
    preview->Adopt(ball);
}

// A skin for sale can be bought once the balance reaches its price; the buttons follow
// the balance while the menu is open (a video's coins, say).
void BallsShop::RefreshAffordability() {
    // With 499 coins a skin priced 500 has its button off, with 500 on; an owned skin's button
    // stays on at any balance. The loop stops at the shorter list, as there may be no rows yet.
    int coins = Coins();
    for (size_t i = 0; i < ballList.size() && i < BuyButonList.size(); ++i) {
        if (!BuyButonList[i]) continue;
        if (auto* button = BuyButonList[i]->GetComponent<eng::Button>())
            button->interactable = ballList[i].isPurchased || ballList[i].ballprice <= coins;
    }
    shownCoins_ = coins;
}

// ---- the rows' shared rules -----------------------------------------------------------------

Ball* BallsShop::FindBall(int ballID) {
    // The pointer leads into ballList itself, so it holds only until that vector is resized.
    int i = IndexOf(ballID);
    return i < 0 ? nullptr : &ballList[size_t(i)];
}

// Ids need not match positions in the list, hence the search; the first match wins and -1 means
// none.
int BallsShop::IndexOf(int ballID) const {
    for (size_t i = 0; i < ballList.size(); ++i)
        if (ballList[i].ballid == ballID) return int(i);
    return -1;
}

// Null for an index past the end, an empty reference or a missing component, so callers test the
// result. AdsButtonAt does the same.
BuyButtonBall* BallsShop::BuyButtonAt(size_t index) const {
    return index < BuyButonList.size() && BuyButonList[index] ? BuyButonList[index]->GetComponent<BuyButtonBall>()
                                                               : nullptr;
}

GetAdsButton* BallsShop::AdsButtonAt(size_t index) const {
    return index < AdsButonList.size() && AdsButonList[index] ? AdsButonList[index]->GetComponent<GetAdsButton>()
                                                               : nullptr;
}

bool BallsShop::IsLevelLocked(const Ball& b) {
    // Reaching the level is enough: for a required level of 10, level 9 is locked and 10 is open.
    return b.isLevelRequired && stored::LevelReached() < b.requiredLevel;
}

void BallsShop::ShowSaleButtons(size_t index) {
    if (index >= ballList.size()) return;
    const Ball& b = ballList[index];
    bool locked = IsLevelLocked(b);
    if (index < UnlockButton.size()) Show(UnlockButton[index], locked);
    // The buy button is shown or hidden only for skins with a level requirement; for others it
    // stays as it is.
    if (b.isLevelRequired && index < BuyButonList.size()) Show(BuyButonList[index], !locked);
}

// Takes the marks off the rows but leaves the stored selection alone; MarkSelected overwrites
// that.
void BallsShop::ClearSelectionMarks() {
    for (size_t i = 0; i < ballList.size(); ++i) {
        if (!ballList[i].ballActive) continue;
        if (BuyButtonBall* buy = BuyButtonAt(i)) buy->ShowSelected(false);
        ballList[i].ballActive = false;
    }
}

// Does not unmark the previous skin, so ClearSelectionMarks has to run first or two rows show as
// selected.
void BallsShop::MarkSelected(size_t index) {
    if (index >= ballList.size()) return;
    Ball& b = ballList[index];
    b.ballActive = true;
    if (BuyButtonBall* buy = BuyButtonAt(index)) buy->ShowSelected(true);
    Store::Get().SetInt(keys::selectedball, b.ballid);
    MainMenuBallUpdate(b.ballid);
}

// Going by the stored string leaves bought skins alone, which EndFreeTry would not do by itself.
void BallsShop::EndFreeTries() {
    Store& s = Store::Get();
    for (size_t i = 0; i < ballList.size(); ++i)
        if (s.GetString(ballList[i].ballismi) == keys::isfreetry) EndFreeTry(i);
}

void BallsShop::EndFreeTry(size_t index) {
    if (index >= ballList.size()) return;
    // Deletes whatever is stored under the name, a purchase included, so call this only for a skin
    // known to be on free try.
    Store::Get().DeleteKey(ballList[index].ballismi);
    ShowSaleButtons(index);
    if (GetAdsButton* ads = AdsButtonAt(index); ads && !ballList[index].isPurchased) ads->ButtonUpdateFreeTry();
}

void BallsShop::Play(const eng::AssetPath& clip) {
    if (sescal && !clip.empty()) sescal->PlayOneShot(clip);
}

int BallsShop::Coins() const {
    // The live balance counts while its object exists; otherwise the stored one stands in.
    return PlayerBilgiler::playerbilgisi ? PlayerBilgiler::playerbilgisi->Coins : stored::Count(keys::Coins);
}

// ---- the ball on the menu -------------------------------------------------------------------

void BallsShop::MainMenuBallUpdate(int ballID) {
    if (!MainMenuBallPosition) return;
    eng::Transform& anchor = MainMenuBallPosition->transform();
    if (eng::Transform* first = anchor.GetChild(0)) {
        auto* face = first->gameObject()->GetComponent<PlayerAnimatorManager>();
        // The ball already standing there is kept if its id matches, except for id 0, which is
        // always placed anew.
        if (face && face->ballID == ballID && ballID != 0) return;
    }
    for (eng::Transform* child : anchor.children()) eng::Destroy(child->gameObject());
    Ball* b = FindBall(ballID);
    // The old ball is already on its way out here, so an unknown id leaves the menu without one.
    if (!b) return;
    SceneObject* ball = menus::PlaceMenuBall(b->objectBall, MainMenuBallPosition.get());
    if (ball && MainMenuGui::mainmen) MainMenuGui::mainmen->currentBall = ball;
}
