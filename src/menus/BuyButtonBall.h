// A shop row's buy button: buys the skin for coins when it is for sale and then, like a
// press on an owned skin, selects it.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace eng { class Text; }
struct Ball;

class BuyButtonBall : public eng::Behaviour {
    ROLLIVAN_COMPONENT(BuyButtonBall)
public:
    int ballID = 0;
    eng::Ref<eng::SceneObject> coinicon;
    eng::Ref<eng::SceneObject> selecticon;
    eng::Ref<eng::Text> priceText;
    eng::Ref<eng::Text> selectText;
    eng::AssetPath positiveclip;
    eng::AssetPath negativeclip;
    eng::AssetPath selectclip;

    // Runs inside the purchase's store transaction, after the coins are taken and before
    // the skin is written as owned. Tests kill the game here; the game never sets it.
    static inline std::function<void()> betweenCoinsAndOwnership;

    static void Reflect(eng::FieldTable<BuyButtonBall>& t);
    bool InvokeMethod(const std::string& name) override;

    void BallBuy();
    // The button of an owned (or free) skin: "SELECT" instead of the price.
    void ShowSelect();
    void ShowSelected(bool on);

private:
    void Purchase(Ball& ball);
};
