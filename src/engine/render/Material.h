// What a renderer draws its texture with: a main texture, its offset and tiling, and a
// tint. Shared materials are named and live for the whole run (the death effect's
// material is swapped to the selected ball's art); each renderer can also have its
// own instance (a scrolling background moves only its own offset).
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace eng {

struct Material {
    AssetPath mainTexture;            // empty: the renderer's own sprite
    Vec2 mainTextureOffset{0, 0};     // added to the texture coordinates; the texture repeats
    Vec2 mainTextureScale{1, 1};      // tiling
    Color color = Color::White();

    static void Reflect(FieldTable<Material>& t) {
        t.FIELD(mainTexture)
            .FIELD(mainTextureOffset)
            .FIELD(mainTextureScale)
            .FIELD(color);
    }

    // The shared material of a name, created (default values) on first use.
    static Material& Shared(const std::string& name);
};

}  // namespace eng
