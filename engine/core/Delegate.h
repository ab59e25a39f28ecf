#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace lf {

namespace detail {
// The class that declares a member function, so a delegate built from a
// derived pointer equals one built from the declaring class's pointer.
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using Type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using Type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) noexcept> {
    using Type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const noexcept> {
    using Type = C;
};

// The engine object behind a subscriber, if it is one: directly, or through
// a (polymorphic) interface a component implements.
template <class C>
const Object* EngineObjectOf(C* object) {
    if constexpr (std::is_base_of_v<Object, C>)
        return object;
    else if constexpr (std::is_polymorphic_v<C>)
        return dynamic_cast<const Object*>(object);
    else
        return nullptr;
}
}  // namespace detail

// A callable target for an Event: either an (object, member function) pair,
// which compares equal to any other naming the same pair, or a function
// object, which compares equal only to copies of itself. A pair whose object
// is an engine object holds that object's handle, as a Ref does, and is
// skipped once the object is gone: a forgotten Unsubscribe never calls into
// freed memory.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(C* object, M method) {
        using Owner = typename detail::MemberClass<M>::Type;
        static_assert(sizeof(M) <= sizeof(_method), "member function pointer too large");
        if (const Object* engineObject = detail::EngineObjectOf(object)) {
            // Already gone (its scene unloaded): nothing to call, so an empty delegate.
            if (!engineObject->Handle()) return;
            _target = Ref<Object>::FromObject(const_cast<Object*>(engineObject));
        }
        // Through the declaring class: with several bases the pointer value differs.
        const Owner* owner = object;
        _object = const_cast<Owner*>(owner);
        _call = &CallMember<Owner, M>;
        std::memcpy(_method, &method, sizeof(M));
    }

    template <class F>
    static Delegate Function(F&& f) {
        Delegate d;
        d._function = std::make_shared<std::function<void(Args...)>>(std::forward<F>(f));
        d._call = &CallFunction;
        return d;
    }

    // Calls the target, unless its engine object is gone.
    void operator()(Args... args) const {
        if (!Expired()) _call(*this, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _call != nullptr; }
    // Its engine object is gone, so it will never call anything again.
    bool Expired() const { return _target.Expired(); }

    // Liveness takes part too: a dead entry never equals a delegate to a newer
    // object that happens to live at the same address.
    bool operator==(const Delegate& other) const {
        return _object == other._object && _call == other._call && Expired() == other.Expired() &&
               _function == other._function &&
               std::memcmp(_method, other._method, sizeof(_method)) == 0;
    }

private:
    template <class C, class M>
    static void CallMember(const Delegate& d, Args... args) {
        M method;
        std::memcpy(&method, d._method, sizeof(M));
        (static_cast<C*>(d._object)->*method)(std::forward<Args>(args)...);
    }
    static void CallFunction(const Delegate& d, Args... args) {
        (*d._function)(std::forward<Args>(args)...);
    }

    void* _object = nullptr;
    void (*_call)(const Delegate&, Args...) = nullptr;
    // Null unless the object is an engine object.
    Ref<Object> _target;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
    std::shared_ptr<std::function<void(Args...)>> _function;
};

}  // namespace lf
