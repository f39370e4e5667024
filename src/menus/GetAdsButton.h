// A shop row's video button: a free try of a skin that is not owned, or 2500 coins once
// the skin is owned or on free try.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace eng { class Text; }

class GetAdsButton : public eng::Behaviour {
    ROLLIVAN_COMPONENT(GetAdsButton)
public:
    int ballID = 0;
    eng::Ref<eng::SceneObject> adsImage;
    eng::Ref<eng::SceneObject> adsImage2;
    eng::Ref<eng::SceneObject> coinImage;
    bool isFreeTry = false;
    bool isGetCoin = false;
    eng::Ref<eng::Text> buttonText;
    eng::Ref<eng::SceneObject> buttontxtposition;
    eng::AssetPath positiveclip;
    eng::AssetPath selectclip;

    static void Reflect(eng::FieldTable<GetAdsButton>& t);
    bool InvokeMethod(const std::string& name) override;

    void GetFreeTryAndGetCoin();
    void IsSetRewardedBall(int rewardedBallID);
    void ButtonUpdateGetAdsCoin();
    void ButtonUpdateFreeTry();

private:
    eng::Vec3 textRest_{};  // where the text stands in the free-try mode
    bool hasTextRest_ = false;
};
