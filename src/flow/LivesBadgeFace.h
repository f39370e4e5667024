// The ball's face on a lives badge (the menu's and the level HUD's): one image per piece
// of the ball's figure (body, shine, cheeks, detail, eyes, brows, mouth), each a child
// named like the piece. Showing a skin copies that skin's sprites and tints onto the
// pieces; a piece the skin lacks is hidden, so a life always looks like the ball in play.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class LivesBadgeFace : public eng::Behaviour {
    ROLLIVAN_COMPONENT(LivesBadgeFace)
public:
    static void Reflect(eng::FieldTable<LivesBadgeFace>& t);

    // Shows `skin`'s look. False (with a logged error, the face left as it was) when the
    // template cannot be loaded.
    bool ShowSkin(const eng::AssetPath& skin);

    // Shows `skin` on every lives badge of the current scene.
    static void ShowOnAllBadges(const eng::AssetPath& skin);
};
