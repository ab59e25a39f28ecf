#include "engine/physics/QueryGrid.h"

namespace lf {

QueryGrid::QueryGrid(float cellSize) {
    float cell = cellSize;
    for (Level& l : _levels) {
        l.cell = cell;
        l.inverse = 1.0f / cell;
        cell *= 8;
    }
}

void QueryGrid::Columns::Resize(std::size_t n) {
    for (auto* v : {&id, &bits, &solidBits}) v->resize(n);
    for (auto* v : {&minX, &minY, &minZ, &maxX, &maxY, &maxZ}) v->resize(n);
}

void QueryGrid::Columns::Set(std::size_t i, const Item& item) {
    id[i] = item.id;
    bits[i] = item.bits;
    solidBits[i] = item.trigger ? 0u : item.bits;
    minX[i] = item.min.x;
    minY[i] = item.min.y;
    minZ[i] = item.min.z;
    maxX[i] = item.max.x;
    maxY[i] = item.max.y;
    maxZ[i] = item.max.z;
}

void QueryGrid::Clear() { _items.clear(); }

void QueryGrid::Add(std::uint32_t id, Vector3 min, Vector3 max, std::uint32_t bits, bool trigger) {
    Item item{id, bits, trigger, min, max, LEVELS, 0, 0};
    const float width = std::max(max.x - min.x, max.z - min.z);
    for (int i = 0; i < LEVELS; ++i)
        if (width <= _levels[i].cell) {
            item.level = i;
            item.x = _levels[i].Column(0.5f * (min.x + max.x));
            item.z = _levels[i].Column(0.5f * (min.z + max.z));
            break;
        }
    _items.push_back(item);
}

void QueryGrid::Build() {
    std::size_t large = 0;
    for (Level& l : _levels) {
        l.used = false;
        l.reach = 0;
        l.minX = l.minZ = 0;
        l.maxX = l.maxZ = -1;
    }
    std::size_t counts[LEVELS] = {};
    for (const Item& it : _items) {
        if (it.level == LEVELS) {
            ++large;
            continue;
        }
        Level& l = _levels[it.level];
        if (!l.used) {
            l.used = true;
            l.minX = l.maxX = it.x;
            l.minZ = l.maxZ = it.z;
        }
        l.minX = std::min(l.minX, it.x);
        l.maxX = std::max(l.maxX, it.x);
        l.minZ = std::min(l.minZ, it.z);
        l.maxZ = std::max(l.maxZ, it.z);
        l.reach = std::max({l.reach, 0.5f * (it.max.x - it.min.x), 0.5f * (it.max.z - it.min.z)});
        ++counts[it.level];
    }
    _large.Resize(large);
    std::size_t nextLarge = 0;
    for (const Item& it : _items)
        if (it.level == LEVELS) _large.Set(nextLarge++, it);
    for (int i = 0; i < LEVELS; ++i) {
        Level& l = _levels[i];
        constexpr long MAX_DENSE = 1 << 16;
        const long span = l.used ? static_cast<long>(l.maxX - l.minX + 1) * (l.maxZ - l.minZ + 1) : 0;
        l.dense = l.used && span <= MAX_DENSE && span <= static_cast<long>(counts[i]) * 64 + 1024;
        std::size_t buckets = 16;
        if (l.dense) {
            l.rowLength = l.maxZ - l.minZ + 1;
            buckets = static_cast<std::size_t>(span);
        } else {
            while (buckets < counts[i] * 2) buckets *= 2;
            l.bucketMask = static_cast<std::uint32_t>(buckets - 1);
        }
        // Counting sort: bucket sizes, offsets, then the fill.
        l.starts.assign(buckets + 1, 0);
        for (const Item& it : _items)
            if (it.level == i) ++l.starts[l.Bucket(it.x, it.z) + 1];
        for (std::size_t b = 0; b < buckets; ++b) l.starts[b + 1] += l.starts[b];
        l.entries.Resize(counts[i]);
        l.cursor.assign(l.starts.begin(), l.starts.end() - 1);
        for (const Item& it : _items)
            if (it.level == i) l.entries.Set(l.cursor[l.Bucket(it.x, it.z)]++, it);
    }
}

}  // namespace lf
