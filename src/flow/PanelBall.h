// Draws a display ball that sits on a UI panel. The ball is made of world sprites, which
// the world pass would draw at the panel's canvas coordinates; instead its pieces are
// taken out of the world pass and drawn here in the panel's space, above the canvases,
// wherever the panel moves and however the ball's scale is tweened.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng { class SpriteRenderer; }

class PanelBall : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PanelBall)
public:
    // Takes the ball's sprite pieces out of the world pass; call once the ball is in place.
    void Adopt();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Draws every live panel ball (the overlay above the UI).
    static void DrawAll();

private:
    void Draw();
    std::vector<eng::Ref<eng::SpriteRenderer>> pieces_;
};
