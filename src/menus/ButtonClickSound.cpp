#include "menus/ButtonClickSound.h"

ROLLIVAN_REGISTER(ButtonClickSound)

void ButtonClickSound::Reflect(eng::FieldTable<ButtonClickSound>& t) {
    t.field("AudioSource", &ButtonClickSound::AudioSource).field("ClickSound", &ButtonClickSound::ClickSound);
}

void ButtonClickSound::OnPointerClick(const eng::PointerEvent&) {
    if (AudioSource) AudioSource->PlayOneShot(ClickSound);
}
