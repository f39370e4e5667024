// Marks objects meant only for desktop builds; no behaviour of its own.
#pragma once
#include "engine/core/Component.h"

class DestroyOnMobile : public eng::Behaviour {
    ROLLIVAN_COMPONENT(DestroyOnMobile)
};
