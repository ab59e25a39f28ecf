#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/AssetRef.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

class Object;
class FieldVisitor;

// The argument of a call made by name: none, a boolean, a number or a text.
using OperationArg = std::variant<std::monostate, bool, float, std::string>;

// Authoring clamps: a value read from a file is clamped into its range.
struct Min {
    double value;
};
struct Max {
    double value;
};
struct Range {
    double min, max;
};
// On an asset field: a broken asset file is one line in the log and leaves
// the field unset, so the rest of the scene still opens.
struct SkipBroken {};

struct NumberRule {
    std::optional<double> min;
    std::optional<double> max;
};

// Names for an enum authored as text; specialise with a `names` array in
// value order. Without one an enum is authored as its integer value.
template <class E>
struct EnumNames {};

// A type-erased Ref<T> field.
struct RefSlot {
    void* ref;
    Object* (*get)(const void* ref);
    // False when the target is not (and does not implement) the field's type.
    bool (*set)(void* ref, Object* target);
    // The field wants the game object itself (or its transform) rather than
    // one of its components.
    bool wantsObject;
};

// A type-erased AssetRef<T> field.
struct AssetSlot {
    void* ref;
    DataAsset* (*get)(const void* ref);
    bool (*set)(void* ref, DataAsset* asset);
    bool skipBroken;
};

// A type-erased enum field.
struct EnumSlot {
    void* value;
    int (*get)(const void* value);
    void (*set)(void* value, int v);
    const std::string_view* names;
    std::size_t nameCount;
};

// A type-erased std::vector<T> field.
struct ListSlot {
    void* list;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    // Visits element i as an unnamed field.
    void (*visit)(void* list, std::size_t i, FieldVisitor& visitor);
};

// A nested record: any type with `void Fields(FieldVisitor&)`.
struct StructSlot {
    void* value;
    void (*visit)(void* value, FieldVisitor& visitor);
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// One declaration per class lists its authored fields:
//   void Player::Fields(FieldVisitor& f) {
//       f("_deadAfterFellTime", _deadAfterFellTime, Min(0));
//       f("_isAiming", _isAiming);
//   }
// Loading, template copying and the linter all walk the same list. An empty
// name means "this value itself" (list elements).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T, class... Rules>
    void operator()(std::string_view name, T& value, Rules... rules) {
        if constexpr (std::is_same_v<T, bool>) {
            Bool(name, value);
        } else if constexpr (std::is_same_v<T, int>) {
            Int(name, value, MakeRule(rules...));
        } else if constexpr (std::is_same_v<T, float>) {
            Float(name, value, MakeRule(rules...));
        } else if constexpr (std::is_same_v<T, std::string>) {
            String(name, value);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            Vec2(name, value);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            Vec3(name, value, MakeRule(rules...));
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            Rotation(name, value);
        } else if constexpr (std::is_same_v<T, Color>) {
            ColorValue(name, value);
        } else if constexpr (std::is_same_v<T, TemplateRef>) {
            Template(name, value);
        } else if constexpr (std::is_same_v<T, OperationArg>) {
            Argument(name, value);
        } else if constexpr (std::is_enum_v<T>) {
            EnumField(name, MakeEnumSlot(value));
        } else if constexpr (IsRef<T>::value) {
            Reference(name, MakeRefSlot(value));
        } else if constexpr (IsAssetRef<T>::value) {
            Asset(name, MakeAssetSlot(value, rules...));
        } else if constexpr (IsVector<T>::value) {
            List(name, MakeListSlot(value, rules...));
        } else if constexpr (HasFields<T>) {
            Struct(name, StructSlot{&value, [](void* v, FieldVisitor& f) {
                                        static_cast<T*>(v)->Fields(f);
                                    }});
        } else {
            static_assert(sizeof(T) == 0, "this field type cannot be authored");
        }
    }

protected:
    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void Int(std::string_view name, int& value, const NumberRule& rule) = 0;
    virtual void Float(std::string_view name, float& value, const NumberRule& rule) = 0;
    virtual void String(std::string_view name, std::string& value) = 0;
    virtual void Vec2(std::string_view name, Vector2& value) = 0;
    virtual void Vec3(std::string_view name, Vector3& value, const NumberRule& rule) = 0;
    // Authored as Euler angles in degrees, [x, y, z].
    virtual void Rotation(std::string_view name, Quaternion& value) = 0;
    // Authored as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)".
    virtual void ColorValue(std::string_view name, Color& value) = 0;
    virtual void Template(std::string_view name, TemplateRef& value) = 0;
    // Authored as a boolean, a number or a text; absent or null is none.
    virtual void Argument(std::string_view name, OperationArg& value) = 0;
    virtual void EnumField(std::string_view name, const EnumSlot& slot) = 0;
    virtual void Reference(std::string_view name, const RefSlot& slot) = 0;
    virtual void Asset(std::string_view name, const AssetSlot& slot) = 0;
    virtual void List(std::string_view name, const ListSlot& slot) = 0;
    virtual void Struct(std::string_view name, const StructSlot& slot) = 0;

private:
    template <class T>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type {};
    template <class T>
    struct IsAssetRef : std::false_type {};
    template <class T>
    struct IsAssetRef<AssetRef<T>> : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    static void ApplyRule(NumberRule& r, Min m) { r.min = m.value; }
    static void ApplyRule(NumberRule& r, Max m) { r.max = m.value; }
    static void ApplyRule(NumberRule& r, Range m) {
        r.min = m.min;
        r.max = m.max;
    }
    template <class... Rules>
    static NumberRule MakeRule(Rules... rules) {
        NumberRule r;
        (ApplyRule(r, rules), ...);
        return r;
    }

    template <class E>
    static EnumSlot MakeEnumSlot(E& value) {
        EnumSlot s{&value, [](const void* v) { return static_cast<int>(*static_cast<const E*>(v)); },
                   [](void* v, int i) { *static_cast<E*>(v) = static_cast<E>(i); }, nullptr, 0};
        if constexpr (requires { EnumNames<E>::names; }) {
            s.names = EnumNames<E>::names.data();
            s.nameCount = EnumNames<E>::names.size();
        }
        return s;
    }

    template <class T>
    static RefSlot MakeRefSlot(Ref<T>& ref) {
        return RefSlot{
            &ref, [](const void* r) { return static_cast<const Ref<T>*>(r)->GetObject(); },
            [](void* r, Object* target) {
                auto& slot = *static_cast<Ref<T>*>(r);
                if (!target) {
                    slot = nullptr;
                    return true;
                }
                if (!dynamic_cast<T*>(target)) return false;
                slot = Ref<T>::FromObject(target);
                return true;
            },
            IsObjectLike<T>()};
    }
    template <class T>
    static constexpr bool IsObjectLike();

    template <class T, class... Rules>
    static AssetSlot MakeAssetSlot(AssetRef<T>& ref, Rules...) {
        static_assert(((std::is_same_v<Rules, SkipBroken>) && ...),
                      "an asset field takes no rule but SkipBroken");
        return AssetSlot{&ref,
                         [](const void* r) -> DataAsset* {
                             return static_cast<const AssetRef<T>*>(r)->GetAsset();
                         },
                         [](void* r, DataAsset* asset) {
                             T* typed = dynamic_cast<T*>(asset);
                             if (asset && !typed) return false;
                             *static_cast<AssetRef<T>*>(r) = AssetRef<T>(typed);
                             return true;
                         },
                         sizeof...(Rules) > 0};
    }

    template <class T, class... Rules>
    static ListSlot MakeListSlot(std::vector<T>&, Rules...);
};

class GameObject;
class Transform;

template <class T>
constexpr bool FieldVisitor::IsObjectLike() {
    return std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>;
}

template <class T, class... Rules>
ListSlot FieldVisitor::MakeListSlot(std::vector<T>& list, Rules...) {
    static_assert(sizeof...(Rules) == 0 || (std::is_arithmetic_v<T>),
                  "rules on a list apply to number elements only");
    return ListSlot{
        &list, [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
        [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
        [](void* l, std::size_t i, FieldVisitor& f) {
            if constexpr (std::is_same_v<T, bool>) {
                // vector<bool> has no addressable elements.
                auto& v = *static_cast<std::vector<T>*>(l);
                bool b = v[i];
                f("", b);
                v[i] = b;
            } else {
                f("", (*static_cast<std::vector<T>*>(l))[i]);
            }
        }};
}

}  // namespace lf
