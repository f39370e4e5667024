// The shop panel: its ball tab, and the reward check of the videos it and the main menu
// ask for (2500 coins, a skin's free try, 2 health, 1000 coins). The ad service raises
// `isOdul` when one of them is earned and `isOdulPasif` when a video is closed early.
#pragma once
#include "core/VideoRequester.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace eng { class Image; class Text; }

class ShopMenu : public eng::Behaviour, public VideoRequester {
    ROLLIVAN_COMPONENT(ShopMenu)
public:
    static inline ShopMenu* shop = nullptr;

    eng::AssetPath CoinClip;
    eng::AssetPath OlumluSes;
    eng::Ref<eng::Image> BallsButton;
    eng::Ref<eng::Text> balltxt;
    eng::Ref<eng::SceneObject> BallsView;
    eng::Ref<eng::SceneObject> ballContent;
    bool isOdul = false;
    bool isOdulPasif = false;
    // The skin of the latest free-try request: the one a kind-2 reward is for.
    int freeTryBallID = 0;

    static void Reflect(eng::FieldTable<ShopMenu>& t);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool InvokeMethod(const std::string& name) override;

    void BallsScreenAc();

    bool VideoRewardFlag() const override { return isOdul; }
    void SetVideoRewardFlag(bool earned) override { isOdul = earned; }
    void VideoClosedUnearned() override { isOdulPasif = true; }

    eng::Routine ControlAndGetOdul();
    eng::Routine OdulKapatildi();

private:
    void GrantFreeTry(int ballID);
};
