/*
 * Each pointer click plays ClickSound as a one-shot; with AudioSource unset the click stays
 * silent.
 */
#include "menus/ButtonClickSound.h"

ROLLIVAN_REGISTER(ButtonClickSound)

void ButtonClickSound::Reflect(eng::FieldTable<ButtonClickSound>& t) {
    t.FIELD(AudioSource).FIELD(ClickSound);
}

void ButtonClickSound::OnPointerClick(const eng::PointerEvent&) {
    if (AudioSource) AudioSource->PlayOneShot(ClickSound);
}
