// A component that edits the mesh of the Image or Text on its object before it is drawn:
// outlines, shadows, gradients. ModifyMesh gets the element's triangle list (UIVertex,
// canvas units, every three vertices one triangle) and may change, add or drop vertices,
// keeping whole triangles. It runs whenever the element rebuilds its mesh: when what the
// element shows changes, when an effect is enabled or disabled, or after SetVerticesDirty.
// Effects run in the order of the components on the object.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIVertex.h"

namespace eng {

class Graphic;

class MeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(std::vector<UIVertex>& verts) = 0;

    // The Image or Text beside this effect, or null.
    Graphic* graphic() const;
    // Asks the graphic to rebuild (call after changing an effect's settings).
    void SetVerticesDirty();

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

protected:
    MeshEffect() = default;
    MeshEffect(const MeshEffect& o) : Behaviour(o) {}
};

}  // namespace eng
