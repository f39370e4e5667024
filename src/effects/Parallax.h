// A background layer that follows the camera by a fraction of its moves (far layers
// follow more) and jumps ahead by its own width, so a few copies side by side repeat
// without end.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Parallax : public eng::Behaviour {
    ROLLIVAN_COMPONENT(Parallax)
public:
    eng::Ref<eng::SceneObject> cam;  // empty: the view of the main camera
    float parallaxEffect = 0;        // 0: fixed in the world, 1: moves with the camera

    static void Reflect(eng::FieldTable<Parallax>& t);
    void Start() override;
    void Update() override;

private:
    float length = 0;    // the layer's sprite width
    float startpos = 0;  // where the layer's current repetition starts
    float CameraX() const;
};
