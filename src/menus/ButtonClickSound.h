// Plays a click when its button is pressed.
#pragma once
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerHandler.h"

class ButtonClickSound : public eng::Behaviour, public eng::PointerHandler {
    ROLLIVAN_COMPONENT(ButtonClickSound)
public:
    eng::Ref<eng::AudioSource> AudioSource;
    eng::AssetPath ClickSound;

    static void Reflect(eng::FieldTable<ButtonClickSound>& t);
    unsigned pointerEvents() const override { return Click; }
    void OnPointerClick(const eng::PointerEvent&) override;
};
