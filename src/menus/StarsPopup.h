// The rating prompt: the player picks one to five stars and sends; five stars pay
// 5000 coins. Every send opens the game's store page and stops the prompt for good.
#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/MethodArgument.h"
#include "engine/core/Object.h"

namespace eng { class Button; class Text; }

class StarsPopup : public eng::Behaviour, public eng::MethodArgumentReceiver {
    ROLLIVAN_COMPONENT(StarsPopup)
public:
    std::string iosAppID;
    std::string googlePlayBundleID;
    std::string amazonApp;
    eng::Ref<eng::SceneObject> starsHolder;
    eng::Ref<eng::Button> send;
    eng::Ref<eng::SceneObject> RateUI;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath FastQuickClip2;
    eng::AssetPath FastQuickClip1;
    eng::Ref<eng::Text> mainBilgi;
    int starNumber = 4;

    static constexpr int kFiveStarReward = 5000;

    static void Reflect(eng::FieldTable<StarsPopup>& t);
    void Start() override;
    bool InvokeMethod(const std::string& name) override;
    bool InvokeMethodWithArgument(const std::string& name, const eng::MethodArgument& arg) override;

    void RateUIAc();
    void RateUIKapat();
    void StarClicked(eng::SceneObject* star);
    void SendButtonClick();
    void ClosePopup();
};
