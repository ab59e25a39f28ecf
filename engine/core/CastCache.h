#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace lf {

// What an object of one dynamic type converts to for one requested type: no
// conversion, or the byte offset from the pointer cast to the result. The
// offset is the same for every object of the type because nothing in the
// engine or the game uses virtual inheritance, and the cast-from base
// (Component, Object) is there once, else converting to it would not compile.
// A failed or cross dynamic_cast walks the hierarchy comparing type names;
// the lookups of the frame loop ask it once per type instead.
class CastCache {
public:
    static constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;

    // Null when the type has not been asked about yet.
    const std::ptrdiff_t* Find(const std::type_info* type) const {
        if (_slots.empty()) return nullptr;
        for (std::size_t i = Hash(type);; i = (i + 1) & (_slots.size() - 1)) {
            const Slot& s = _slots[i];
            if (s.type == type) return &s.offset;
            if (!s.type) return nullptr;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = NONE;
    };
    std::size_t Hash(const std::type_info* type) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & (_slots.size() - 1);
    }
    void Put(const std::type_info* type, std::ptrdiff_t offset);

    std::vector<Slot> _slots;  // a power of two long, at most half full
    std::size_t _used = 0;
};

// One cache per pair of types. Plain statics: scenes, their objects and
// references are only ever touched from the main thread.
template <class T, class From>
inline CastCache castCache;

// dynamic_cast<T*>(from) for a non-null polymorphic from, answered from the
// cache after the first object of each dynamic type. typeid follows the
// object through its construction and destruction just as dynamic_cast does.
template <class T, class From>
T* CachedCast(From* from) {
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        CastCache& cache = castCache<T, From>;
        const std::type_info* type = &typeid(*from);
        if (const std::ptrdiff_t* offset = cache.Find(type)) {
            if (*offset == CastCache::NONE) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(from) + *offset);
        }
        T* t = dynamic_cast<T*>(from);
        cache.Add(type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(from)
                          : CastCache::NONE);
        return t;
    }
}
template <class T, class From>
const T* CachedCast(const From* from) {
    return CachedCast<T>(const_cast<From*>(from));
}

}  // namespace lf
