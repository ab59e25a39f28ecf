#include "engine/physics/QueryGrid.h"

#include <algorithm>

namespace lf {

void QueryGrid::Clear() {
    _items.clear();
    _large.clear();
}

void QueryGrid::Add(std::uint32_t id, Vector3 min, Vector3 max) {
    Item item{id, {Cell(min.x), Cell(min.y), Cell(min.z)}, {Cell(max.x), Cell(max.y), Cell(max.z)}};
    if (id >= _stamps.size()) _stamps.resize(id + 1, _query);
    long cells = 1;
    for (int k = 0; k < 3; ++k) cells *= item.hi[k] - item.lo[k] + 1;
    if (cells > MAX_CELLS_PER_ITEM) {
        _large.push_back(id);
        return;
    }
    if (_items.empty()) {
        _boundsMin = min;
        _boundsMax = max;
    } else {
        _boundsMin = Vector3::Min(_boundsMin, min);
        _boundsMax = Vector3::Max(_boundsMax, max);
    }
    _items.push_back(item);
}

void QueryGrid::Build() {
    _empty = _items.empty();
    std::size_t refs = 0;
    for (const Item& it : _items)
        refs += static_cast<std::size_t>((it.hi[0] - it.lo[0] + 1) * (it.hi[1] - it.lo[1] + 1) *
                                         (it.hi[2] - it.lo[2] + 1));
    std::size_t buckets = 64;
    while (buckets < refs * 2) buckets *= 2;
    _bucketMask = static_cast<std::uint32_t>(buckets - 1);
    _starts.assign(buckets + 1, 0);
    auto forCells = [&](const Item& it, auto&& f) {
        for (int x = it.lo[0]; x <= it.hi[0]; ++x)
            for (int y = it.lo[1]; y <= it.hi[1]; ++y)
                for (int z = it.lo[2]; z <= it.hi[2]; ++z) f(Bucket(x, y, z));
    };
    // Counting sort: bucket sizes, offsets, then the fill.
    for (const Item& it : _items) forCells(it, [&](std::uint32_t b) { ++_starts[b + 1]; });
    for (std::size_t b = 0; b < buckets; ++b) _starts[b + 1] += _starts[b];
    _entries.resize(refs);
    _cursor.assign(_starts.begin(), _starts.end() - 1);
    for (const Item& it : _items)
        forCells(it, [&](std::uint32_t b) { _entries[_cursor[b]++] = it.id; });
}

void QueryGrid::BeginQuery() {
    if (++_query == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _query = 1;
    }
}

}  // namespace lf
