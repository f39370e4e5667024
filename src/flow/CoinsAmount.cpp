/*
 * Moves the shown number toward amount by one CountStep per frame; once the two are equal, Update
 * returns early and leaves the label's text alone.
 */
#include "flow/CoinsAmount.h"

#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "flow/LevelRules.h"

ROLLIVAN_REGISTER(CoinsAmount)

void CoinsAmount::Reflect(eng::FieldTable<CoinsAmount>& t) {
    t.FIELD(label)
        .FIELD(speed)
        .FIELD(amount)
        .FIELD(_currentAmount);
}

void CoinsAmount::Update() {
    if (_currentAmount == amount) return;
    _currentAmount = flow::CountStep(_currentAmount, amount, eng::Time::deltaTime(), speed);
    if (label) label->text = std::to_string(_currentAmount);
}
