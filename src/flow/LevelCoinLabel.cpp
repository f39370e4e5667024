/*
 * Polls the level's coin count each frame and rewrites the label only on a change.
 */
#include "flow/LevelCoinLabel.h"

#include "core/PlayerBilgiler.h"
#include "engine/ui/Text.h"

ROLLIVAN_REGISTER(LevelCoinLabel)

void LevelCoinLabel::Reflect(eng::FieldTable<LevelCoinLabel>& t) { t.FIELD(label); }

void LevelCoinLabel::Update() {
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    int coins = pb ? pb->bolumdetoplanancoin : 0;
    // shown_ starts at -1, so even 0 is written once.
    if (coins == shown_ || !label) return;
    shown_ = coins;
    label->text = std::to_string(coins);
}
