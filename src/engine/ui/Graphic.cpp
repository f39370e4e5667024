/*
 * Keeps a graphic's vertices between draws. mesh() compares the active effects and the subclass's
 * inputs with the last build, and on a difference the subclass refills the list before the effects
 * edit it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

const std::vector<UIVertex>& Graphic::mesh(float pixelScale) {
    // Shared by all graphics, so OnPopulateMesh and ModifyMesh must not call mesh() themselves.
    static std::vector<MeshEffect*> effects;  // storage kept between calls
    effects.clear();
    if (gameObject())
        for (auto& c : gameObject()->components())
            if (auto* e = ComponentCast<MeshEffect>(c.get()); e && e->isActiveAndEnabled()) effects.push_back(e);
    // Compares addresses in order; a setting changed inside an effect goes unnoticed here without
    // SetVerticesDirty.
    bool sameEffects = effects.size() == effects_.size();
    for (size_t i = 0; sameEffects && i < effects.size(); ++i) sameEffects = effects[i] == effects_[i];
    // InputsChanged also records the inputs, so call it every time.
    bool changed = InputsChanged(pixelScale);
    if (changed || dirty_ || !sameEffects) {
        mesh_.clear();
        OnPopulateMesh(mesh_, pixelScale);
        for (MeshEffect* e : effects) e->ModifyMesh(mesh_);
        effects_.assign(effects.begin(), effects.end());
        dirty_ = false;
        ++rebuilds_;
    }
    return mesh_;
}

}  // namespace eng
