// Position, Z rotation and scale of a scene object relative to its parent.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    SceneObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
    // Direct child by name, or a path "A/B/C" of names below this transform.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Re-parents; keepWorld keeps the world position, rotation and scale as they were.
    void SetParent(Transform* newParent, bool keepWorld = true);

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; Touch(); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3(p, position().z)); }
    // World Z rotation in degrees.
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    // World point of a local point and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 right() const { return Rotate({1, 0}, rotation()); }
    Vec2 up() const { return Rotate({0, 1}, rotation()); }
    void Translate(Vec3 d) { setPosition(position() + d); }

    // Grows whenever this transform or one of its parents moves: physics uses it to
    // tell a transform moved by game code from one it moved itself.
    unsigned changeCount() const;

    // Where the object is drawn. Physics steps at its own rate, so a body is drawn between
    // its last two steps: its draw offset (world units and degrees) is added to its pose
    // until the transform or a parent next moves. Objects without an offset are drawn at
    // their parent's drawn pose. Game logic reads position() and rotation(), never these.
    Vec3 drawPosition() const;
    float drawRotation() const;
    void setDrawOffset(Vec2 offset, float degrees);

    // Grows whenever any transform anywhere moves, turns, scales or is re-parented: a
    // reader that saw the same count has nothing new to look at.
    static unsigned long long changesAnywhere() { return changesAnywhere_; }
    // Grows whenever any transform is re-parented or detached.
    static unsigned long long parentChanges() { return parentChanges_; }

    // Watching (physics watches the objects of its colliders): a watched transform, or
    // a parent of one, that moves, turns, scales or is re-parented is put on the moved
    // list once until the list is taken, so the watcher looks only at what moved instead
    // of at everything it watches. `Watch(+1)` and `Watch(-1)` pair up per watcher.
    void Watch(int delta);
    int watchersHere() const { return watchedHere_; }
    int watchersBelow() const { return watchedBelow_; }  // this transform's and its subtree's
    // Hands over the transforms that moved since the last call (each once; never one
    // destroyed since) and empties the list.
    static void TakeMoved(std::vector<Transform*>& out);

private:
    friend class SceneObject;
    friend class Scene;
    void Touch() {
        ++changes_, ++changesAnywhere_;
        if (watchedBelow_ > 0 && movedSlot_ < 0) QueueMoved();
    }
    void QueueMoved();
    void DetachFromParent();
    void AddWatchersUp(int delta);  // to every parent's subtree count

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned changes_ = 0;
    static inline unsigned long long changesAnywhere_ = 0;
    static inline unsigned long long parentChanges_ = 0;
    int watchedHere_ = 0, watchedBelow_ = 0;
    int movedSlot_ = -1;  // place in the moved list, -1: not on it
    static std::vector<Transform*>& Moved();  // never freed: transforms outlive statics
    Vec2 drawOffset_{0, 0};
    float drawOffsetRotation_ = 0;
    unsigned drawOffsetStamp_ = 0;  // changeCount() + 1 when the offset was set; 0: none
    bool HasDrawOffset() const { return drawOffsetStamp_ != 0 && drawOffsetStamp_ == changeCount() + 1; }
};

}  // namespace eng
