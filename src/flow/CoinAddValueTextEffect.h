// The floating "+50" of a collected coin or a stomped enemy: it hops up, wobbles and
// shrinks away, taking its whole popup with it.
#pragma once
#include "engine/core/Component.h"

class CoinAddValueTextEffect : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CoinAddValueTextEffect)
public:
    void Start() override;

private:
    eng::Routine Animate();
};
