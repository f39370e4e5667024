// A two-colour gradient over a UI element: the vertex colours are replaced by a blend
// from EndColor (bottom or left) to StartColor (top or right). A positive Offset pushes
// the blend towards the StartColor end, so more of the element takes EndColor.
#pragma once
#include <vector>

#include "engine/ui/MeshEffect.h"

class GradientST : public eng::MeshEffect {
    ROLLIVAN_COMPONENT(GradientST)
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    eng::Color StartColor = eng::Color::White();
    eng::Color EndColor{0, 0, 0, 1};

    static void Reflect(eng::FieldTable<GradientST>& t);
    void ModifyMesh(std::vector<eng::UIVertex>& verts) override;
};

ROLLIVAN_ENUM_NAMES(GradientST::Type, "Vertical", "Horizontal")
