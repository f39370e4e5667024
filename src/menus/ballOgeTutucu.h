// One row of the ball shop: where the skin's preview stands, its price and unlock texts,
// its selection mark and its three buttons.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class Text; }

class ballOgeTutucu : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ballOgeTutucu)
public:
    static inline ballOgeTutucu* ballOge = nullptr;  // the last row that became active

    int ogeID = 0;
    eng::Ref<eng::Text> ogeismi;  // the skin's name over its preview
    eng::Ref<eng::Text> ogeprice;
    eng::Ref<eng::Text> unlocklvltxt;
    eng::Ref<eng::SceneObject> ballTransformPosition;
    eng::Ref<eng::SceneObject> ballTransformParent;
    eng::Ref<eng::SceneObject> selectBallIcon;
    eng::Ref<eng::SceneObject> buybuton;
    eng::Ref<eng::SceneObject> adsgetbutton;
    eng::Ref<eng::SceneObject> unlocklevelbutton;

    static void Reflect(eng::FieldTable<ballOgeTutucu>& t);
    void Start() override;
    void OnDestroy() override;
};
