/*
 * Stores local position, rotation and scale, and works out world values by walking up the parent
 * chain on every call. Changes of pose end in Touch, which raises the change counters and puts a
 * watched transform on one shared moved list until TakeMoved empties it. SetParent and
 * DetachFromParent move the subtree's watcher count from the old ancestors to the new ones, so
 * Touch can decide from its own count alone.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"

namespace eng {

// Each round matches one name among the direct children: "A/B" first finds A, then looks for B
// below it. A missing name makes cur null and ends the walk. With a trailing slash the last round
// looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The transform leaves the list first, so index counts among its siblings: moving A to 1 in A,
    // B, C gives B, A, C. The clamp after it lets SetAsLastSibling pass a huge index.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

std::vector<Transform*>& Transform::Moved() {
    static auto* list = new std::vector<Transform*>;
    return *list;
}

Transform::~Transform() {
    // The slot is nulled, not erased, because the other queued transforms remember their places by
    // index.
    if (movedSlot_ >= 0) Moved()[movedSlot_] = nullptr;
}

void Transform::QueueMoved() {
    movedSlot_ = int(Moved().size());
    Moved().push_back(this);
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    // Resetting the slot lets the next Touch queue the transform again.
    for (Transform* t : Moved())
        if (t) t->movedSlot_ = -1, out.push_back(t);
    Moved().clear();
}

void Transform::Watch(int delta) {
    watchedHere_ += delta;
    // The subtree count includes the transform itself. Watching a grandchild therefore gives it,
    // its parent and its grandparent one more each, and a move of any of them is noticed.
    watchedBelow_ += delta;
    AddWatchersUp(delta);
}

void Transform::AddWatchersUp(int delta) {
    for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Must come before parent_ is cleared, since the walk up starts there.
    if (watchedBelow_) AddWatchersUp(-watchedBelow_);
    parent_ = nullptr;
    ++parentChanges_;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // no cycles
    bool wasActive = owner_->activeInHierarchy();
    // The world pose is taken while the old parent still counts; after the detach these calls
    // would give other values.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (watchedBelow_) AddWatchersUp(watchedBelow_);
    ++parentChanges_;
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // Local scale is world scale over the parent's: 2 under a parent of 4 becomes 0.5. A
        // parent scale of 0 cannot be divided out, so 0 is stored.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, worldScale.z};
        localRotation_ = worldRot - (parent_ ? parent_->rotation() : 0);
        setPosition(worldPos);
    }
    Touch();
    // Comes last, because activation callbacks may read the pose or re-parent again and need the
    // links and counts settled.
    owner_->OnParentChanged(wasActive);
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec3 pp = parent_->position();
    Vec3 ps = parent_->lossyScale();
    // Scale first, then rotation, then the parent's position. With an unrotated parent at x 10 and
    // scale 3, local x 2 lands at 16.
    Vec2 off = Rotate({localPosition_.x * ps.x, localPosition_.y * ps.y}, parent_->rotation());
    return {pp.x + off.x, pp.y + off.y, pp.z + localPosition_.z};
}

void Transform::setPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
    } else {
        Vec3 pp = parent_->position();
        Vec3 ps = parent_->lossyScale();
        // Undoes position() in reverse order: 16 less 10 is 6, turned back, then divided by 3
        // gives local 2.
        Vec2 off = Rotate({p.x - pp.x, p.y - pp.y}, -parent_->rotation());
        localPosition_ = {ps.x != 0 ? off.x / ps.x : 0, ps.y != 0 ? off.y / ps.y : 0, p.z - pp.z};
    }
    Touch();
}

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0); }

void Transform::setRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->rotation() : 0);
    Touch();
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 ps = parent_->lossyScale();
    return {localScale_.x * ps.x, localScale_.y * ps.y, localScale_.z * ps.z};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec3 s = lossyScale();
    Vec2 off = Rotate({local.x * s.x, local.y * s.y}, rotation());
    return position().xy() + off;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec3 s = lossyScale();
    Vec2 off = Rotate(world - position().xy(), -rotation());
    return {s.x != 0 ? off.x / s.x : 0, s.y != 0 ? off.y / s.y : 0};
}

Vec3 Transform::drawPosition() const {
    if (HasDrawOffset()) {
        Vec3 p = position();
        return {p.x + drawOffset_.x, p.y + drawOffset_.y, p.z};
    }
    if (!parent_) return localPosition_;
    // Without a live offset of its own, the object follows its parent's drawn pose, so a child
    // stays attached to a body drawn between steps.
    Vec3 pp = parent_->drawPosition();
    Vec3 ps = parent_->lossyScale();
    Vec2 off = Rotate({localPosition_.x * ps.x, localPosition_.y * ps.y}, parent_->drawRotation());
    return {pp.x + off.x, pp.y + off.y, pp.z + localPosition_.z};
}

float Transform::drawRotation() const {
    if (HasDrawOffset()) return rotation() + drawOffsetRotation_;
    return localRotation_ + (parent_ ? parent_->drawRotation() : 0);
}

void Transform::setDrawOffset(Vec2 offset, float degrees) {
    drawOffset_ = offset;
    drawOffsetRotation_ = degrees;
    // Set at count 7, the stamp is 8; one move here or in a parent makes the comparison 9 and the
    // offset lapses. The offset must therefore be set after the pose is written.
    drawOffsetStamp_ = changeCount() + 1;
}

unsigned Transform::changeCount() const {
    unsigned n = changes_;
    for (const Transform* t = parent_; t; t = t->parent_) n += t->changes_;
    return n;
}

}  // namespace eng
