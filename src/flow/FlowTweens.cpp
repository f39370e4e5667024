/*
 * Builds each tween from a getter, a setter and an end value (or a strength) on one object's
 * transform, then passes it through Tie before returning it. The lambdas keep a raw Transform
 * pointer, so they depend on the object's lifetime that Tie links them to. The object is
 * dereferenced at once, so callers must pass a live one.
 */
#include "flow/FlowTweens.h"

using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace flow {

namespace {
Tween Tie(Tween t, SceneObject* o) { return t.Link(o->lifetime()).Target(o); }
}  // namespace

// Each write reads the position afresh and replaces x alone, so a LocalMoveY running on the same
// object keeps its own y.
Tween LocalMoveX(SceneObject* o, float x, float seconds) {
    eng::Transform* t = &o->transform();
    return Tie(eng::tween::To([t] { return t->localPosition().x; },
                              [t](float v) { Vec3 p = t->localPosition(); p.x = v; t->setLocalPosition(p); }, x, seconds),
               o);
}

Tween LocalMoveY(SceneObject* o, float y, float seconds) {
    eng::Transform* t = &o->transform();
    return Tie(eng::tween::To([t] { return t->localPosition().y; },
                              [t](float v) { Vec3 p = t->localPosition(); p.y = v; t->setLocalPosition(p); }, y, seconds),
               o);
}

Tween LocalMove(SceneObject* o, Vec3 to, float seconds) {
    eng::Transform* t = &o->transform();
    return Tie(eng::tween::To([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, to, seconds), o);
}

Tween ScaleTo(SceneObject* o, Vec3 to, float seconds) {
    eng::Transform* t = &o->transform();
    return Tie(eng::tween::To([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, to, seconds), o);
}

// The rotation is a single float, so one strength is enough and no other axis is touched.
Tween ShakeRotation(SceneObject* o, float strengthZ, float seconds, int vibrato, float randomness, bool fadeOut) {
    eng::Transform* t = &o->transform();
    return Tie(eng::tween::Shake([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }, strengthZ,
                                 seconds, vibrato, randomness, fadeOut),
               o);
}

Tween PunchScale(SceneObject* o, Vec3 strength, float seconds, int vibrato, float elasticity) {
    eng::Transform* t = &o->transform();
    return Tie(eng::tween::Punch([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, strength, seconds,
                                 vibrato, elasticity),
               o);
}

}  // namespace flow
