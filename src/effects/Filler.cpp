/*
 * Start places the stars and shrinks the bar; Update then raises _currentSize towards size and
 * switches on the stars it has passed. Both stop at the smallest of the stars found, the positions
 * given and three, so neither list is read past its end.
 */
#include "effects/Filler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "objects/SwitchBlock.h"

ROLLIVAN_REGISTER(Filler)

void Filler::Reflect(eng::FieldTable<Filler>& t) {
    t.FIELD(size).FIELD(minWidth).FIELD(maxWidth).FIELD(starPositions).FIELD(fillerImage).FIELD(_currentSize);
}

// The stars take their places along the bar, dark, and the bar starts empty.
void Filler::Start() {
    _stars.clear();
    for (eng::Transform* child : transform()->children())
        for (SwitchBlock* s : child->gameObject()->GetComponentsInChildren<SwitchBlock>()) _stars.push_back(s);
    const size_t placed = std::min({_stars.size(), starPositions.size(), size_t(3)});
    for (size_t i = 0; i < placed; ++i) {
        eng::Transform* t = _stars[i]->transform();
        // With minWidth 100 and maxWidth 300, position 0.7 lands at x = 100 + 0.7 × 200 = 240.
        t->setLocalPosition({WidthAt(starPositions[i]), t->localPosition().y, 0});
        if (_stars[i]->stateOn) _stars[i]->stateOn->SetActive(false);
    }
    _fillerRect = fillerImage ? fillerImage->GetComponent<eng::RectTransform>() : nullptr;
    SetBarWidth(minWidth);
}

void Filler::Update() {
    // At 0.6 a second a fill of 0.9 takes about 1.5 seconds; the last step may end slightly above
    // size.
    if (size <= _currentSize) return;
    _currentSize += kFillPerSecond * eng::Time::deltaTime();
    SetBarWidth(WidthAt(_currentSize));
    const size_t lit = std::min({_stars.size(), starPositions.size(), size_t(3)});
    for (size_t i = 0; i < lit; ++i)
        if (starPositions[i] < _currentSize) _stars[i]->SetSwitch(true);
}

void Filler::SetBarWidth(float w) {
    if (!_fillerRect) return;
    _fillerRect->sizeDelta.x = w;
}
