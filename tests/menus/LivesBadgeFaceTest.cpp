// The lives badges on the menu and on the level HUD show the selected skin's face, not
// always Pellino's; pieces a skin lacks are hidden and a missing template changes nothing.
#include "flow/ShippedLevel.h"
#include "core/StoreKeys.h"
#include "engine/ui/Image.h"
#include "flow/LivesBadgeFace.h"
#include "menus/BallsShop.h"

namespace {

class LivesBadge : public ShippedLevel {
protected:
    std::string Sprite(const std::string& path) {
        eng::SceneObject* o = At(path);
        if (!o) return "(no " + path + ")";
        if (!o->activeInHierarchy()) return "(hidden)";
        return o->GetComponent<eng::Image>()->sprite.path;
    }
};

struct BadgeCase {
    int selectedball;
    const char* body;
    const char* detail;  // "(hidden)" for a skin without one
};

TEST_F(LivesBadge, MenuAndHudShowTheSelectedSkin) {
    const BadgeCase cases[] = {
        {0, "art/balls/pellino/pellino_body.svg", "(hidden)"},
        {1, "art/balls/tennis/tennis_body.svg", "art/balls/tennis/tennis_detail.svg"},
        {10, "art/balls/lava/lava_body.svg", "(hidden)"},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE("selectedball " + std::to_string(c.selectedball));
        eng::Store::Get().SetInt(keys::selectedball, c.selectedball);
        Load(0);
        EXPECT_EQ(Sprite("Canvas/HealthCounter/Face/Body"), c.body);
        EXPECT_EQ(Sprite("Canvas/HealthCounter/Face/Detail"), c.detail);
        EXPECT_EQ(Sprite("Canvas/HealthCounter/Face/Eyes"), "art/balls/pellino/pellino_eyes_open.svg");
        Load(2);
        EXPECT_EQ(Sprite("PlayerHud/HealthStats/Face/Body"), c.body);
        EXPECT_EQ(Sprite("PlayerHud/HealthStats/Face/Detail"), c.detail);
    }
}

// Choosing a skin in the shop swaps the menu's ball and the badge's face together.
TEST_F(LivesBadge, ASkinChosenInTheShopShowsOnTheBadgeAtOnce) {
    eng::Store::Get().SetInt(keys::selectedball, 0);
    Load(0);
    auto* shop = eng::FindObjectOfType<BallsShop>();
    ASSERT_NE(shop, nullptr);
    shop->MarkSelected(size_t(shop->IndexOf(1)));
    EXPECT_EQ(Sprite("Canvas/HealthCounter/Face/Body"), "art/balls/tennis/tennis_body.svg");
    EXPECT_EQ(Sprite("Canvas/HealthCounter/Face/Detail"), "art/balls/tennis/tennis_detail.svg");
}

TEST_F(LivesBadge, AMissingTemplateLeavesTheFaceAsItWas) {
    eng::Store::Get().SetInt(keys::selectedball, 1);
    Load(0);
    auto* face = At("Canvas/HealthCounter/Face")->GetComponent<LivesBadgeFace>();
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->ShowSkin(eng::AssetPath{"prefabs/balls/NoSuchBall.json"}));
    EXPECT_EQ(Sprite("Canvas/HealthCounter/Face/Body"), "art/balls/tennis/tennis_body.svg");
}

}  // namespace
