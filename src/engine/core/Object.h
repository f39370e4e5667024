// Base of everything that lives in a scene, and the weak reference that tests
// as missing once its target is destroyed.
#pragma once
#include <memory>

namespace eng {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    // A copy is a new object with its own identity.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // Expires when the object is destroyed; tweens and routines link to it.
    std::weak_ptr<void> lifetime() const { return life_; }
    bool IsDestroyed() const { return !life_; }

protected:
    void ExpireLifetime() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

// Untyped part of Ref, so data loaders and clones can set references generically.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* o) { Reset(o); }
    void Reset(Object* o) {
        raw_ = o;
        life_ = o ? o->lifetime() : std::weak_ptr<void>{};
    }
    Object* GetObject() const { return life_.expired() ? nullptr : raw_; }

protected:
    Object* raw_ = nullptr;
    std::weak_ptr<void> life_;
};

// A reference to a scene object or component. Reads as null once the target is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(o.get()) {}

    T* get() const { return life_.expired() ? nullptr : static_cast<T*>(raw_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace eng
