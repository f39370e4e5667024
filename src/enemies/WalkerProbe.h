// The patrol probe of the turtle and the snail: a wall ray ahead, a sight ray for the
// ball, a ground ray down from the foot and, for the hard variant, a back ray. It turns
// the walker at walls and edges (at most once per TurnTime) and makes it run while it
// sees the ball.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/core/Time.h"
#include "core/Ball.h"

namespace enemies {

// Where a class's wall and ground rays start (offsets from its probe points) and how far
// the wall ray reaches.
struct ProbeRays {
    eng::Vec2 wallOffset;
    float wallLength;
    eng::Vec2 footOffset;
};

inline bool BallIsDead() {
    core::Ball* ball = core::Ball::Current();
    return ball && ball->IsDead();
}

template <class W>
void PatrolProbe(W& w, float s, const ProbeRays& rays) {
    using eng::Physics;
    using eng::Vec2;
    float dt = eng::Time::deltaTime();
    Vec2 forward = Vec2(-s, 0).Normalized(), back = Vec2(s, 0).Normalized();
    Vec2 centre = w.merkezTransform ? w.merkezTransform->transform().position().xy() : w.transform()->position().xy();
    Vec2 foot = w.EnemyFoot ? w.EnemyFoot->transform().position().xy() : w.transform()->position().xy();

    eng::RaycastHit wall = Physics::Raycast(centre + rays.wallOffset, forward, rays.wallLength, w.WallLayer);
    eng::RaycastHit sight = Physics::Raycast(centre, forward, 10, w.PlayerLayer);
    eng::RaycastHit ground = Physics::Raycast(foot + rays.footOffset, Vec2::Down(), 0.6f, w.WallLayer);

    if (w.HardEnemy) {
        eng::RaycastHit behind = Physics::Raycast(w.transform()->position().xy(), back, 10, w.PlayerLayer);
        if (behind && !BallIsDead() && behind.collider->CompareTag("Player")) {
            w.isWalkingLeft = !w.isWalkingLeft;
            w.isRun = true;
            w.runTimer = 10;
        }
    }

    if (wall || !ground) {
        if (w.turnTimer <= 0) {
            w.isWalkingLeft = !w.isWalkingLeft;
            w.turnTimer = w.TurnTime;
        } else {
            w.turnTimer -= dt;
        }
    } else {
        w.turnTimer -= dt;
    }

    if (sight) {
        if (sight.collider->CompareTag("Player")) {
            w.isRun = true;
            w.runTimer = 10;
        }
    } else if (w.isRun) {
        if (w.runTimer <= 0) w.isRun = false;
        else w.runTimer -= dt;
    }
}

// Mirrors the walker to its direction of travel (its art faces left at a positive x scale).
template <class W>
void FaceTravel(W& w) {
    eng::Vec3 s = w.PlayerScale;
    if (!w.isWalkingLeft) s.x = -s.x;
    // Only a real turn touches the transform: physics rebuilds a body's shapes when its scale changes.
    if (w.transform()->localScale() != s) w.transform()->setLocalScale(s);
    w.Direction = w.isWalkingLeft ? eng::Vec2(-1, 0) : eng::Vec2(1, 0);
}

}  // namespace enemies
