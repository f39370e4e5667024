/*
 * Builds tweens that drive a scene object's position, rotation or scale. Each function wraps a
 * getter and a setter of the transform in lambdas, hands them to To, Shake or Punch, and passes
 * the result through Tie. The object is dereferenced at once, so it must not be null.
 */
#include "engine/core/TransformTweens.h"

namespace eng::tween {

namespace {
// The lambdas keep a bare pointer to a Transform stored inside the object, so each tween is linked
// to the object's lifetime.
Tween Tie(Tween t, SceneObject* o) { return t.Link(o->lifetime()).Target(o); }
}  // namespace

Tween MoveX(SceneObject* o, float x, float seconds) {
    Transform* t = &o->transform();
    // The setter reads the position afresh and replaces x alone, so a MoveY running at the same
    // time keeps its progress.
    return Tie(To([t] { return t->position().x; }, [t](float v) { Vec3 p = t->position(); p.x = v; t->setPosition(p); },
                  x, seconds),
               o);
}

Tween MoveY(SceneObject* o, float y, float seconds) {
    Transform* t = &o->transform();
    return Tie(To([t] { return t->position().y; }, [t](float v) { Vec3 p = t->position(); p.y = v; t->setPosition(p); },
                  y, seconds),
               o);
}

Tween Move(SceneObject* o, Vec3 to, float seconds) {
    Transform* t = &o->transform();
    // Writes all three axes, so a MoveX or MoveY on the same object would compete with it.
    return Tie(To([t] { return t->position(); }, [t](Vec3 p) { t->setPosition(p); }, to, seconds), o);
}

Tween LocalMoveX(SceneObject* o, float x, float seconds) {
    Transform* t = &o->transform();
    // Works relative to the parent, so a parent that moves meanwhile carries the object along.
    return Tie(To([t] { return t->localPosition().x; },
                  [t](float v) { Vec3 p = t->localPosition(); p.x = v; t->setLocalPosition(p); }, x, seconds),
               o);
}

Tween LocalMoveY(SceneObject* o, float y, float seconds) {
    Transform* t = &o->transform();
    return Tie(To([t] { return t->localPosition().y; },
                  [t](float v) { Vec3 p = t->localPosition(); p.y = v; t->setLocalPosition(p); }, y, seconds),
               o);
}

Tween LocalMove(SceneObject* o, Vec3 to, float seconds) {
    Transform* t = &o->transform();
    return Tie(To([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, to, seconds), o);
}

Tween Rotate(SceneObject* o, float degrees, float seconds) {
    Transform* t = &o->transform();
    // Rotation is a plain sum of degrees, not wrapped: 350 and 10 differ by 340 as numbers but by
    // 20 as directions, hence ShortestRotation.
    return Tie(To([t] { return t->rotation(); }, [t](float v) { t->setRotation(v); }, degrees, seconds).ShortestRotation(),
               o);
}

Tween LocalRotate(SceneObject* o, float degrees, float seconds) {
    Transform* t = &o->transform();
    return Tie(To([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }, degrees, seconds)
                   .ShortestRotation(),
               o);
}

Tween ScaleTo(SceneObject* o, Vec3 to, float seconds) {
    Transform* t = &o->transform();
    // The target is local: scaling to 2 under a parent of scale 3 gives a lossyScale of 6.
    return Tie(To([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, to, seconds), o);
}

Tween ShakeRotation(SceneObject* o, float strengthZ, float seconds, int vibrato, float randomness, bool fadeOut) {
    Transform* t = &o->transform();
    // Shakes the local angle, so a parent's turning adds to the shake instead of being
    // overwritten.
    return Tie(Shake([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }, strengthZ, seconds,
                     vibrato, randomness, fadeOut),
               o);
}

Tween PunchRotation(SceneObject* o, float strengthZ, float seconds, int vibrato, float elasticity) {
    Transform* t = &o->transform();
    return Tie(Punch([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }, strengthZ, seconds,
                     vibrato, elasticity),
               o);
}

Tween PunchScale(SceneObject* o, Vec3 strength, float seconds, int vibrato, float elasticity) {
    Transform* t = &o->transform();
    // Shares localScale with ScaleTo; when both run on one object, the setter called last decides
    // the value.
    return Tie(Punch([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, strength, seconds, vibrato,
                     elasticity),
               o);
}

}  // namespace eng::tween
