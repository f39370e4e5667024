// Surface properties of colliders: friction (combined as the square root of the two
// sides' product) and bounciness (the larger side wins). Stored as small JSON files
// under assets/data/materials/: {"friction": 0.4, "bounciness": 0}.
#pragma once
#include <string>

#include "engine/core/Reflection.h"

namespace eng {

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0;

    // The material of a file under assets/ (cached). A missing or broken file logs an
    // error naming the file and gives the default material.
    static const PhysicsMaterial& Get(const AssetPath& path);
    static const PhysicsMaterial& Default();
    static void ClearCache();
};

}  // namespace eng
