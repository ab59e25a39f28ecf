#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/CastCache.h"
#include "engine/core/Object.h"

namespace lf {

// A non-owning reference to a scene object or component (or to an interface
// one of them implements). Reads null once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : _handle(target ? AsObject(target)->Handle() : nullptr) {
        Retain();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    Ref(const Ref& other) : _handle(other._handle) { Retain(); }
    Ref(Ref&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            _handle = other._handle;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = other._handle;
            other._handle = nullptr;
        }
        return *this;
    }
    ~Ref() { Release(); }

    // Builds a reference from an object already known to be a T (or to
    // implement T); used by the scene loader.
    static Ref FromObject(Object* object) {
        Ref r;
        r._handle = object ? object->Handle() : nullptr;
        r.Retain();
        return r;
    }

    T* Get() const {
        if (!_handle || !_handle->target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(_handle->target);
        else
            return CachedCast<T>(_handle->target);
    }
    Object* GetObject() const { return _handle ? _handle->target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Was set to an object that is gone since (a null Ref is not expired).
    bool Expired() const { return _handle && !_handle->target; }
    bool operator==(const Ref& other) const { return GetObject() == other.GetObject(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    static Object* AsObject(U* target) {
        if constexpr (std::is_base_of_v<Object, U>)
            return target;
        else
            return dynamic_cast<Object*>(target);
    }
    void Retain() {
        if (_handle) ++_handle->refs;
    }
    void Release() {
        if (_handle && --_handle->refs == 0) delete _handle;
        _handle = nullptr;
    }

    ObjectHandle* _handle = nullptr;
};

}  // namespace lf
