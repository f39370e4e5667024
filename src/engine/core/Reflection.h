// Field tables: each component class lists its scene-set fields once, by name.
// Scene and template loading, cloning and tracing all read the same table.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Component;
class SceneObject;
struct FieldInfo;

enum class FieldKind { Bool, Int, Float, Double, String, Vec2, Vec3, Color, Enum, ObjectRef, ComponentRef, Asset, Struct, List };

// An asset named by its path under assets/ ("art/balls/pellino/body.svg").
// The owning system resolves it on first use.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// Names of an enum's values, in order of their integer values.
struct EnumNames {
    std::vector<std::string> names;
};

struct FieldTableBase {
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(const std::string& name) const;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Address of the field inside its owner.
    std::function<void*(void*)> access;
    // Enum: value names; value size in bytes.
    const EnumNames* enumNames = nullptr;
    int enumSize = 4;
    // ComponentRef: the component of the field's type on an object, and a type test.
    Component* (*pickComponent)(SceneObject*) = nullptr;
    // Struct: the nested table.
    std::shared_ptr<FieldTableBase> structFields;
    // List: the element's description (its access is unused) and vector operations.
    std::shared_ptr<FieldInfo> element;
    size_t (*listSize)(void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
};

template <class Owner> struct FieldTable;
template <class T>
concept Reflectable = requires(FieldTable<T>& t) { T::Reflect(t); };

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };

// Fills a FieldInfo from a C++ type; enums need EnumTraits<E>::names.
template <class E> struct EnumTraits;  // specialise with ROLLIVAN_ENUM_NAMES

#define ROLLIVAN_ENUM_NAMES(E, ...)                              \
    template <> struct eng::EnumTraits<E> {                      \
        static const eng::EnumNames& names() {                   \
            static const eng::EnumNames n{{__VA_ARGS__}};        \
            return n;                                            \
        }                                                        \
    };

template <class T>
void DescribeType(FieldInfo& f);

template <class Owner>
struct FieldTable : FieldTableBase {
    // The member may belong to a base class of Owner, so a base's templated
    // Reflect can list its fields into a derived class's table.
    template <class V, class C>
    FieldTable& field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, Owner>);
        FieldInfo f;
        f.name = name;
        DescribeType<V>(f);
        f.access = [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); };
        fields.push_back(std::move(f));
        return *this;
    }

    // The member pointer made by `memberOf(Owner*)`: what FIELD below passes, so the
    // short form needs no class name (the member may still belong to a base).
    template <class MemberOf>
        requires std::is_invocable_v<MemberOf, Owner*>
    FieldTable& field(const std::string& name, MemberOf memberOf) {
        return field(name, memberOf(static_cast<Owner*>(nullptr)));
    }
};

// The short form of a field entry whose data name is the member's own name:
//   t.FIELD(WalkSpeed) stands for the entry  field("WalkSpeed", &Owner::WalkSpeed)
// A field that data names differently keeps the long form.
#define FIELD(member) field(#member, [](auto* owner_) { return &std::remove_pointer_t<decltype(owner_)>::member; })

template <class T>
void DescribeType(FieldInfo& f) {
    if constexpr (std::is_same_v<T, bool>) f.kind = FieldKind::Bool;
    else if constexpr (std::is_enum_v<T>) {
        f.kind = FieldKind::Enum;
        f.enumNames = &EnumTraits<T>::names();
        f.enumSize = sizeof(T);
    } else if constexpr (std::is_integral_v<T>) { static_assert(sizeof(T) == sizeof(int)); f.kind = FieldKind::Int; }
    else if constexpr (std::is_same_v<T, float>) f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>) f.kind = FieldKind::Double;
    else if constexpr (std::is_same_v<T, std::string>) f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<T, Vec2>) f.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>) f.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<T, Color>) f.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<T, AssetPath>) f.kind = FieldKind::Asset;
    else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::type;
        if constexpr (std::is_base_of_v<Component, Target>) {
            f.kind = FieldKind::ComponentRef;
            f.pickComponent = [](SceneObject* o) -> Component* { return PickComponent<Target>(o); };
        } else {
            f.kind = FieldKind::ObjectRef;
        }
    } else if constexpr (IsVector<T>::value) {
        using Elem = typename IsVector<T>::type;
        f.kind = FieldKind::List;
        f.element = std::make_shared<FieldInfo>();
        DescribeType<Elem>(*f.element);
        f.listSize = [](void* v) { return static_cast<T*>(v)->size(); };
        f.listResize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
        f.listAt = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
    } else if constexpr (Reflectable<T>) {
        f.kind = FieldKind::Struct;
        auto table = std::make_shared<FieldTable<T>>();
        T::Reflect(*table);
        f.structFields = table;
    } else {
        static_assert(sizeof(T) == 0, "field type cannot be reflected");
    }
}

// Defined in SceneObject.h (needs the full class); declared here for DescribeType.
template <class T>
Component* PickComponent(SceneObject* o);

}  // namespace eng
