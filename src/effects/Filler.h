// The star bar: it grows from minWidth towards the fill level `size` (0..1 of the way to
// maxWidth) and lights each of its three stars as the fill passes the star's place.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng { class RectTransform; }
class SwitchBlock;

class Filler : public eng::Behaviour {
    ROLLIVAN_COMPONENT(Filler)
public:
    float size = 0;
    float minWidth = 0;
    float maxWidth = 0;
    std::vector<float> starPositions{0.3f, 0.7f, 1.0f};
    eng::Ref<eng::SceneObject> fillerImage;

    static void Reflect(eng::FieldTable<Filler>& t);
    void Start() override;
    void Update() override;

    float currentSize() const { return _currentSize; }

private:
    static constexpr float kFillPerSecond = 0.6f;

    float _currentSize = 0;
    eng::RectTransform* _fillerRect = nullptr;
    std::vector<SwitchBlock*> _stars;

    float WidthAt(float fill) const { return minWidth + fill * (maxWidth - minWidth); }
    void SetBarWidth(float w);
};
