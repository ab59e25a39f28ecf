/*
 * Adds types to an open-addressed table, doubling it so Find's probe always meets an empty slot.
 */
#include "engine/core/CastCache.h"

namespace lf {

void CastCache::Add(const std::type_info* type, std::ptrdiff_t offset) {
    // Grows before inserting: the ninth entry takes 16 slots to 32.
    if (2 * (_used + 1) > _slots.size()) {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
        for (const Slot& s : old)
            if (s.type) Put(s.type, s.offset);
    }
    Put(type, offset);
    ++_used;
}

void CastCache::Put(const std::type_info* type, std::ptrdiff_t offset) {
    std::size_t i = Hash(type);
    while (_slots[i].type) i = (i + 1) & (_slots.size() - 1);
    _slots[i] = Slot{type, offset};
}

}  // namespace lf
