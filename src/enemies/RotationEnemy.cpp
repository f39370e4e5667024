/*
 * Shuttles its object between points[0] and points[1] by chained tweens while Update spins it.
 * Start launches the first leg, and each finished leg calls Move again with the position of
 * currentPoint.
 */
#include "enemies/RotationEnemy.h"

#include "engine/core/EaseField.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"

ROLLIVAN_REGISTER(RotationEnemy)

void RotationEnemy::Reflect(eng::FieldTable<RotationEnemy>& t) {
    t.FIELD(Aci).FIELD(DonmeHizi).FIELD(DonmeModu).FIELD(platform).FIELD(pointSelection).FIELD(moveSpeed)
        .FIELD(currentPoint).FIELD(points).FIELD(ease);
}

void RotationEnemy::Start() {
    if (!Point(0) || !Point(1)) {
        // Without two points only the shuttle is skipped; Update still spins the object.
        eng::LogError("RotationEnemy '" + gameObject()->name + "': needs two points to shuttle between");
        return;
    }
    currentPoint = points[1];
    Move(currentPoint->transform().position());
}

void RotationEnemy::Move(eng::Vec3 pos) {
    Aci = -Aci;
    eng::Vec3 s = transform()->localScale();
    transform()->setLocalScale(eng::Vec3(-s.x, 1, 1));
    eng::tween::Move(gameObject(), pos, moveSpeed).Ease(ease).OnComplete([this] {
        if (currentPoint) Move(currentPoint->transform().position());
    });
    // Switched as soon as the tween is set up, so during the leg to points[1] it already names
    // points[0], the next target.
    currentPoint = currentPoint.get() == Point(1) ? points[0] : points[1];
}

void RotationEnemy::Update() {
    transform()->setRotation(transform()->rotation() + Aci * eng::Time::deltaTime());
}
