#include "objects/ObjectTweens.h"

namespace objects {

using eng::Ease;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace {
Tween Own(Tween t, SceneObject* o, Ease ease) { return t.Ease(ease).Target(o).Link(o->lifetime()); }
}  // namespace

Tween MoveY(SceneObject* o, float y, float seconds, Ease ease) {
    eng::Transform* t = &o->transform();
    return Own(eng::tween::To([t] { return t->position().y; },
                              [t](float v) { Vec3 p = t->position(); p.y = v; t->setPosition(p); }, y, seconds),
               o, ease);
}

Tween MoveX(SceneObject* o, float x, float seconds, Ease ease) {
    eng::Transform* t = &o->transform();
    return Own(eng::tween::To([t] { return t->position().x; },
                              [t](float v) { Vec3 p = t->position(); p.x = v; t->setPosition(p); }, x, seconds),
               o, ease);
}

Tween Move(SceneObject* o, Vec3 to, float seconds, Ease ease) {
    eng::Transform* t = &o->transform();
    return Own(eng::tween::To([t] { return t->position(); }, [t](Vec3 p) { t->setPosition(p); }, to, seconds), o,
               ease);
}

Tween LocalMoveY(SceneObject* o, float y, float seconds, Ease ease) {
    eng::Transform* t = &o->transform();
    return Own(eng::tween::To([t] { return t->localPosition().y; },
                              [t](float v) { Vec3 p = t->localPosition(); p.y = v; t->setLocalPosition(p); }, y,
                              seconds),
               o, ease);
}

Tween Rotate(SceneObject* o, float degrees, float seconds, Ease ease) {
    eng::Transform* t = &o->transform();
    return Own(eng::tween::To([t] { return t->rotation(); }, [t](float v) { t->setRotation(v); }, degrees, seconds)
                   .ShortestRotation(),
               o, ease);
}

Tween LocalRotate(SceneObject* o, float degrees, float seconds, Ease ease) {
    eng::Transform* t = &o->transform();
    return Own(eng::tween::To([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }, degrees,
                              seconds)
                   .ShortestRotation(),
               o, ease);
}

}  // namespace objects
