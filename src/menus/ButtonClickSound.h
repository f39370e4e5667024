// Plays a click when its button is pressed.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class ButtonClickSound : public eng::Behaviour, public eng::PointerHandler {
    ROLLIVAN_COMPONENT(ButtonClickSound)
public:
    // Both fields are registered in Reflect; an unset source makes the click handler do nothing.
    eng::Ref<eng::AudioSource> AudioSource;
    eng::AssetPath ClickSound;

    static void Reflect(eng::FieldTable<ButtonClickSound>& t);
    // The mask asks for Click alone, matching the one handler this class overrides.
    unsigned pointerEvents() const override { return Click; }
    void OnPointerClick(const eng::PointerEvent&) override;
};
