/*
 * Lifts, slows and carries dynamic bodies that overlap a trigger collider with an effector on its
 * object. An enabled effector registers with PhysicsWorld, whose ApplyBuoyancy walks the trigger
 * pairs and has Measure cut the other collider's shapes at the effector's surface. The submerged
 * area, its share of the whole and its centroid then set the forces. The surface is a horizontal
 * line in world space, whatever the shape of the water's collider.
 */
#include "engine/physics/BuoyancyEffector.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(BuoyancyEffector)

void BuoyancyEffector::Reflect(FieldTable<BuoyancyEffector>& t) {
    t.FIELD(surfaceLevel)
        .FIELD(density)
        .FIELD(linearDrag)
        .FIELD(angularDrag)
        .FIELD(flowAngle)
        .FIELD(flowMagnitude);
}

float BuoyancyEffector::surfaceY() const { return (transform() ? transform()->position().y : 0) + surfaceLevel; }

void BuoyancyEffector::OnEnable() {
    PhysicsSystem::Install();
    PhysicsWorld::Get().Add(this);
}

void BuoyancyEffector::OnDisable() { PhysicsWorld::Get().Remove(this); }

namespace {

struct Submerged {
    float area = 0;       // below the surface
    float total = 0;      // whole shape
    b2Vec2 moment{0, 0};  // area × centroid
};

// Part of a convex polygon below y = level.
void PolygonBelow(const std::vector<b2Vec2>& poly, float level, Submerged& out) {
    std::vector<b2Vec2> clipped;
    for (size_t i = 0; i < poly.size(); ++i) {
        b2Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // Points on the surface count as below. A crossing means the two heights differ, so the
        // division can't be by zero: from y = 0 to y = 2 with level 0.5, t is 0.25.
        bool ain = a.y <= level, bin = b.y <= level;
        if (ain) clipped.push_back(a);
        if (ain != bin) {
            float t = (level - a.y) / (b.y - a.y);
            clipped.push_back(a + t * (b - a));
        }
    }
    // Sums signed triangles between the origin and each edge, which come out positive in total for
    // Box2D's counter-clockwise polygons; clipping keeps that order.
    auto accumulate = [](const std::vector<b2Vec2>& p, float& area, b2Vec2* moment) {
        for (size_t i = 0; i < p.size(); ++i) {
            b2Vec2 u = p[i], v = p[(i + 1) % p.size()];
            float cr = u.x * v.y - v.x * u.y;
            area += cr * 0.5f;
            if (moment) *moment += (cr / 6.0f) * (u + v);
        }
    };
    accumulate(poly, out.total, nullptr);
    if (clipped.size() >= 3) accumulate(clipped, out.area, &out.moment);
}

// Part of a circle below y = level.
void CircleBelow(b2Vec2 c, float r, float level, Submerged& out) {
    float full = b2_pi * r * r;
    out.total += full;
    float t = level - c.y;  // height of the surface above the centre
    if (t <= -r) return;
    if (t >= r) {
        out.area += full;
        out.moment += full * c;
        return;
    }
    // The surface cuts the circle here. At t = 0 the formulas give half the disc's area and a
    // moment of -2/3 of r cubed, negative because the submerged part lies below the centre.
    float root = std::sqrt(r * r - t * t);
    float area = r * r * std::acos(-t / r) + t * root;
    float momentY = -(2.0f / 3.0f) * root * root * root;  // about the centre
    out.area += area;
    out.moment += b2Vec2(area * c.x, area * c.y + momentY);
}

Submerged Measure(const Collider& c, float level) {
    Submerged s;
    for (b2Fixture* f : c.state->fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (f->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            CircleBelow(b2Mul(xf, circle->m_p), circle->m_radius, level, s);
        } else if (f->GetType() == b2Shape::e_polygon) {
            auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            std::vector<b2Vec2> pts;
            for (int i = 0; i < poly->m_count; ++i) pts.push_back(b2Mul(xf, poly->m_vertices[i]));
            PolygonBelow(pts, level, s);
        }
    }
    return s;
}

}  // namespace

void PhysicsWorld::ApplyBuoyancy() {
    if (effectors_.empty()) return;
    for (auto& [key, pair] : pairs_) {
        if (!pair.trigger) continue;
        // Either collider of a pair may be the water, so both orders are tried; two triggers never
        // act on each other.
        for (int side = 0; side < 2; ++side) {
            Collider* water = side ? pair.b : pair.a;
            Collider* other = side ? pair.a : pair.b;
            if (!water->isTrigger || other->isTrigger) continue;
            BuoyancyEffector* fx = nullptr;
            for (BuoyancyEffector* e : effectors_)
                if (e->gameObject() == water->gameObject()) fx = e;
            if (!fx) continue;
            b2Body* body = other->state->body;
            if (!body || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
            Submerged s = Measure(*other, fx->surfaceY());
            if (s.area <= 1e-6f || s.total <= 0) continue;
            b2Vec2 centroid = (1.0f / s.area) * s.moment;
            b2Vec2 g = ToB2(Physics::gravity);
            // The minus turns the lift against gravity: density 1, area 2, gravity scale 1 and
            // gravity (0, -10) give (0, 20). It is applied at the submerged centroid, so it can
            // also turn the body.
            b2Vec2 lift = (-fx->density * s.area * body->GetGravityScale()) * g;
            float fraction = std::min(1.0f, s.area / s.total);
            // Multiplying by mass makes the slowdown independent of it: drag 2, half submerged at
            // speed 3, decelerates by 3 whatever the body weighs. The torque uses inertia in the
            // same way.
            b2Vec2 drag = (-fx->linearDrag * fraction * body->GetMass()) * body->GetLinearVelocity();
            float flow = fx->flowAngle * kDeg2Rad;
            b2Vec2 current = (fx->flowMagnitude * s.area) * b2Vec2(std::cos(flow), std::sin(flow));
            body->ApplyForce(lift, centroid, true);
            body->ApplyForceToCenter(drag + current, true);
            body->ApplyTorque(-fx->angularDrag * fraction * body->GetInertia() * body->GetAngularVelocity(), true);
        }
    }
}

}  // namespace eng
