/*
 * Sorts boxes by ground-plane size and centre into flat arrays that queries can scan. A rebuild
 * runs Clear, one Add per id, then Build: Add only records items and column bounds, and Build lays
 * them out once all are known. Between rebuilds, Move and Remove patch entries through _places,
 * which maps an id to its array and index. Nothing is erased until the next Build, so the other
 * indices stay valid.
 */
#include "engine/physics/QueryGrid.h"

namespace lf {

QueryGrid::QueryGrid(float cellSize) {
    float cell = cellSize;
    for (Level& l : _levels) {
        l.cell = cell;
        l.inverse = 1.0f / cell;
        // Levels run finest first, which Locate relies on when it takes the first fit: 2 gives 2,
        // 16 and 128.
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
    // Scans that leave triggers out read solidBits, where a zero matches no mask.
    solidBits[i] = item.trigger ? 0u : item.bits;
    minX[i] = item.min.x;
    minY[i] = item.min.y;
    minZ[i] = item.min.z;
    maxX[i] = item.max.x;
    maxY[i] = item.max.y;
    maxZ[i] = item.max.z;
}

void QueryGrid::Columns::SetBox(std::size_t i, Vector3 min, Vector3 max, std::uint32_t b,
                                bool trigger) {
    bits[i] = b;
    solidBits[i] = trigger ? 0u : b;
    minX[i] = min.x;
    minY[i] = min.y;
    minZ[i] = min.z;
    maxX[i] = max.x;
    maxY[i] = max.y;
    maxZ[i] = max.z;
}

// Height plays no part: with 2 m cells, a box 3 m wide and 50 m tall goes to the 16 m grid. For a
// box too wide for every grid, x and z are left unwritten, so callers set them first.
void QueryGrid::Locate(Vector3 min, Vector3 max, int& level, int& x, int& z) const {
    const float halfX = 0.5f * (max.x - min.x), halfZ = 0.5f * (max.z - min.z);
    const float width = 2 * std::max(halfX, halfZ);
    level = LEVELS;
    for (int i = 0; i < LEVELS; ++i)
        if (width <= _levels[i].cell) {
            level = i;
            x = _levels[i].Column(min.x + halfX);
            z = _levels[i].Column(min.z + halfZ);
            return;
        }
}

bool QueryGrid::Move(std::uint32_t id, Vector3 min, Vector3 max, std::uint32_t bits, bool trigger) {
    if (id >= _places.size()) _places.resize(id + 1);
    Place& p = _places[id];
    _bitsUnion |= bits;
    if (p.level == EXTRA) {
        _extra.SetBox(p.index, min, max, bits, trigger);
        return true;
    }
    int level, x = 0, z = 0;
    Locate(min, max, level, x, z);
    if (p.level < 0 || level != p.level || (level < LEVELS && (x != p.x || z != p.z))) {
        // Tested before Remove, so a refused move leaves the old entry findable with its old box.
        if (_extra.id.size() >= MAX_EXTRA) return false;
        // Must come before p is overwritten, since Remove finds the old entry through it.
        Remove(id);
        p.level = EXTRA;
        p.index = static_cast<std::uint32_t>(_extra.id.size());
        _extra.Resize(p.index + 1);
        _extra.id[p.index] = id;
        _extra.SetBox(p.index, min, max, bits, trigger);
        return true;
    }
    if (level == LEVELS) {
        _large.SetBox(p.index, min, max, bits, trigger);
        return true;
    }
    Level& l = _levels[level];
    l.entries.SetBox(p.index, min, max, bits, trigger);
    // Reach only grows here; a box that shrinks does not lower it until Clear. Queries widen by
    // it, so too small a value would miss entries.
    l.reach = std::max(l.reach, 0.5f * std::max(max.x - min.x, max.z - min.z));
    return true;
}

void QueryGrid::Remove(std::uint32_t id) {
    if (id >= _places.size() || _places[id].level < 0) return;
    const Place& p = _places[id];
    Columns& c = p.level == EXTRA ? _extra : p.level == LEVELS ? _large : _levels[p.level].entries;
    // No mask matches zero bits. The place is kept, so a later Move within the same column revives
    // the entry.
    c.bits[p.index] = c.solidBits[p.index] = 0;
}

void QueryGrid::Clear() {
    _items.clear();
    _bitsUnion = 0;
    _largeCount = 0;
    for (int i = 0; i < LEVELS; ++i) {
        Level& l = _levels[i];
        _counts[i] = 0;
        l.used = false;
        l.reach = 0;
        l.minX = l.minZ = 0;
        l.maxX = l.maxZ = -1;
    }
}

void QueryGrid::Add(std::uint32_t id, Vector3 min, Vector3 max, std::uint32_t bits, bool trigger) {
    Item item{id, bits, trigger, min, max, LEVELS, 0, 0, 0};
    _bitsUnion |= bits;
    Locate(min, max, item.level, item.x, item.z);
    if (item.level < LEVELS) {
        Level& l = _levels[item.level];
        // The first item replaces the empty bounds 0 and -1, which would otherwise stretch the
        // range to column 0.
        if (!l.used) {
            l.used = true;
            l.minX = l.maxX = item.x;
            l.minZ = l.maxZ = item.z;
        }
        l.minX = std::min(l.minX, item.x);
        l.maxX = std::max(l.maxX, item.x);
        l.minZ = std::min(l.minZ, item.z);
        l.maxZ = std::max(l.maxZ, item.z);
        l.reach = std::max(l.reach, 0.5f * std::max(max.x - min.x, max.z - min.z));
        ++_counts[item.level];
    } else {
        ++_largeCount;
    }
    _items.push_back(item);
}

void QueryGrid::Build() {
    for (int i = 0; i < LEVELS; ++i) {
        Level& l = _levels[i];
        constexpr long MAX_DENSE = 1 << 16;
        const long span =
            l.used ? static_cast<long>(l.maxX - l.minX + 1) * (l.maxZ - l.minZ + 1) : 0;
        // Ten items allow 64 * 10 + 1024 = 1664 columns, so a 40 by 40 area is dense and a 50 by
        // 50 one is hashed into 32 buckets.
        l.dense = l.used && span <= MAX_DENSE && span <= static_cast<long>(_counts[i]) * 64 + 1024;
        std::size_t buckets = 16;
        if (l.dense) {
            l.rowLength = l.maxZ - l.minZ + 1;
            buckets = static_cast<std::size_t>(span);
        } else {
            while (buckets < _counts[i] * 2) buckets *= 2;
            l.bucketMask = static_cast<std::uint32_t>(buckets - 1);
        }
        l.starts.assign(buckets + 1, 0);
        l.entries.Resize(_counts[i]);
    }
    _large.Resize(_largeCount);
    _extra.Resize(0);
    // Counting sort: bucket sizes, offsets, then the fill.
    for (Item& it : _items)
        if (it.level < LEVELS) {
            Level& l = _levels[it.level];
            it.bucket = l.Bucket(it.x, it.z);
            // Counted one place up, so that the running sum turns bucket sizes 2, 0, 3 into starts
            // 0, 2, 2, 5.
            ++l.starts[it.bucket + 1];
        }
    for (Level& l : _levels) {
        for (std::size_t b = 1; b < l.starts.size(); ++b) l.starts[b] += l.starts[b - 1];
        // The fill advances this copy; starts must stay intact for queries.
        l.cursor.assign(l.starts.begin(), l.starts.end() - 1);
    }
    // Ids not added this time become unknown: Remove ignores them and Move treats them as new.
    for (Place& p : _places) p.level = -1;
    std::size_t nextLarge = 0;
    for (const Item& it : _items) {
        if (it.id >= _places.size()) _places.resize(it.id + 1);
        Place& place = _places[it.id];
        place.level = it.level;
        place.x = it.x;
        place.z = it.z;
        if (it.level == LEVELS) {
            place.index = static_cast<std::uint32_t>(nextLarge);
            _large.Set(nextLarge++, it);
            continue;
        }
        Level& l = _levels[it.level];
        place.index = l.cursor[it.bucket]++;
        l.entries.Set(place.index, it);
    }
}

}  // namespace lf
