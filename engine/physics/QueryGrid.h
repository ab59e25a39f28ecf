#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace lf {

// Hashed columns over the ground plane that find the colliders near a query,
// rebuilt when queries follow a step. Each collider sits in exactly one
// column, the one under its centre, of the finest of three grids (2, 16 and
// 128 m by default) whose columns are at least as wide as it is; a query
// widens its search by the largest half width in each grid. Columns keep
// their entries' boxes and filter bits side by side in plain arrays, so most
// entries are turned away in a tight loop without touching the colliders.
// Ids are small integers (collider slots).
class QueryGrid {
public:
    explicit QueryGrid(float cellSize = 2.0f);

    void Clear();
    // `bits`: what the query masks are matched against (a layer bit);
    // triggers are left out of queries that do not ask for them.
    void Add(std::uint32_t id, Vector3 min, Vector3 max, std::uint32_t bits, bool trigger);
    // After the Adds: sorts them into columns.
    void Build();
    // Updates an entry where it lies if it stays in its column; else (or if
    // it is new) it goes to a short list every query reads. False once that
    // list is full: time for a rebuild.
    bool Move(std::uint32_t id, Vector3 min, Vector3 max, std::uint32_t bits, bool trigger);
    // Leaves an entry in place but never found.
    void Remove(std::uint32_t id);
    // Enough entries wait in the short list that queries would feel it.
    bool Crowded() const { return _extra.id.size() > CROWDED; }

    // visit(id, boxMin, boxMax) once for every id on the mask whose box
    // overlaps [min, max].
    template <class Visit>
    void Overlapping(Vector3 min, Vector3 max, std::uint32_t mask, bool triggers, Visit&& visit);
    // visit(id) -> the nearest hit distance so far, once for each id on the
    // mask whose box the ray passes, roughly nearest first; stops once the
    // rest lie beyond the nearest hit.
    template <class Visit>
    void AlongRay(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t mask,
                  bool triggers, Visit&& visit);

private:
    static constexpr int LEVELS = 3;
    struct Item {
        std::uint32_t id, bits;
        bool trigger;
        Vector3 min, max;
        int level;  // LEVELS: too big for any grid
        int x, z;   // column
        std::uint32_t bucket;
    };
    struct Columns {
        std::vector<std::uint32_t> id, bits, solidBits;  // solidBits: 0 for triggers
        std::vector<float> minX, minY, minZ, maxX, maxY, maxZ;
        void Resize(std::size_t n);
        void Set(std::size_t i, const Item& item);
        void SetBox(std::size_t i, Vector3 min, Vector3 max, std::uint32_t bits, bool trigger);
    };
    // Which grid (LEVELS: the large list) and entry an id sits at.
    struct Place {
        int level = -1;
        std::uint32_t index = 0;
        int x = 0, z = 0;
    };
    // The grid and column an item of this box belongs in.
    void Locate(Vector3 min, Vector3 max, int& level, int& x, int& z) const;
    struct Level {
        float cell = 0, inverse = 0;
        // The largest half width of its items: how far a search must widen.
        float reach = 0;
        int minX = 0, maxX = -1, minZ = 0, maxZ = -1;  // columns in use
        // Columns are laid out row by row over [minX, maxX] × [minZ, maxZ]
        // when that is not too many, so neighbours sit side by side; else hashed.
        bool dense = false;
        int rowLength = 0;
        std::uint32_t bucketMask = 0;
        std::vector<std::uint32_t> starts;  // bucket b: entries starts[b] .. starts[b + 1]
        std::vector<std::uint32_t> cursor;
        Columns entries;
        bool used = false;
        // Floor without a library call.
        int Column(float v) const {
            const float f = v * inverse;
            const int i = static_cast<int>(f);
            return i - (f < static_cast<float>(i));
        }
        std::uint32_t Bucket(int x, int z) const {
            if (dense) return static_cast<std::uint32_t>((x - minX) * rowLength + (z - minZ));
            return ((static_cast<std::uint32_t>(x) * 73856093u) ^
                    (static_cast<std::uint32_t>(z) * 19349663u)) &
                   bucketMask;
        }
    };

    // visit(k) for the entries k in [begin, end) on the mask and inside [lo, hi].
    template <class Visit>
    static void Scan(const Columns& c, std::uint32_t begin, std::uint32_t end, Vector3 lo,
                     Vector3 hi, std::uint32_t mask, bool triggers, Visit&& visit);
    // visit(level, k) for the entries of the columns [x0, x1] × [z0, z1],
    // leaving out those in `skip` (the columns an earlier piece of a ray read).
    template <class Visit>
    void ScanColumns(int level, int x0, int x1, int z0, int z1, const int (&skip)[4], Vector3 lo,
                     Vector3 hi, std::uint32_t mask, bool triggers, Visit&& visit) const;

    std::vector<Item> _items;
    Level _levels[LEVELS];
    std::size_t _counts[LEVELS] = {};
    std::size_t _largeCount = 0;
    Columns _large;
    // Entries that left their column (or came) since the build.
    static constexpr int EXTRA = LEVELS + 1;
    static constexpr std::size_t MAX_EXTRA = 64;
    static constexpr std::size_t CROWDED = 16;
    Columns _extra;
    std::vector<Place> _places;  // by id
    // Every entry's bits together: a query on none of them skips the grid.
    std::uint32_t _bitsUnion = 0;
};

template <class Visit>
void QueryGrid::Scan(const Columns& c, std::uint32_t begin, std::uint32_t end, Vector3 lo,
                     Vector3 hi, std::uint32_t mask, bool triggers, Visit&& visit) {
    const std::uint32_t* bits = triggers ? c.bits.data() : c.solidBits.data();
    for (std::uint32_t k = begin; k < end; ++k)
        // & on ints rather than &&: one branch per entry, rarely taken.
        if (static_cast<int>((bits[k] & mask) != 0) & static_cast<int>(c.minX[k] <= hi.x) &
            static_cast<int>(c.maxX[k] >= lo.x) & static_cast<int>(c.minY[k] <= hi.y) &
            static_cast<int>(c.maxY[k] >= lo.y) & static_cast<int>(c.minZ[k] <= hi.z) &
            static_cast<int>(c.maxZ[k] >= lo.z))
            visit(k);
}

template <class Visit>
void QueryGrid::ScanColumns(int level, int x0, int x1, int z0, int z1, const int (&skip)[4],
                            Vector3 lo, Vector3 hi, std::uint32_t mask, bool triggers,
                            Visit&& visit) const {
    const Level& l = _levels[level];
    x0 = std::max(x0, l.minX);
    x1 = std::min(x1, l.maxX);
    z0 = std::max(z0, l.minZ);
    z1 = std::min(z1, l.maxZ);
    for (int x = x0; x <= x1; ++x) {
        // The columns of a row to read, less the part an earlier piece read.
        int runs[2][2] = {{z0, z1}, {1, 0}};
        if (x >= skip[0] && x <= skip[1]) {
            runs[0][1] = std::min(z1, skip[2] - 1);
            runs[1][0] = std::max(z0, skip[3] + 1);
            runs[1][1] = z1;
        }
        for (const auto& run : runs) {
            if (run[0] > run[1]) continue;
            if (l.dense) {
                // Neighbouring columns of a row are neighbours in memory: one scan.
                Scan(l.entries, l.starts[l.Bucket(x, run[0])], l.starts[l.Bucket(x, run[1]) + 1],
                     lo, hi, mask, triggers, [&](std::uint32_t k) { visit(level, k); });
                continue;
            }
            for (int z = run[0]; z <= run[1]; ++z) {
                const std::uint32_t b = l.Bucket(x, z);
                Scan(l.entries, l.starts[b], l.starts[b + 1], lo, hi, mask, triggers,
                     [&](std::uint32_t k) { visit(level, k); });
            }
        }
    }
}

template <class Visit>
void QueryGrid::Overlapping(Vector3 min, Vector3 max, std::uint32_t mask, bool triggers,
                            Visit&& visit) {
    if ((_bitsUnion & mask) == 0) return;
    auto report = [&](const Columns& c, std::uint32_t k) {
        visit(c.id[k], Vector3{c.minX[k], c.minY[k], c.minZ[k]},
              Vector3{c.maxX[k], c.maxY[k], c.maxZ[k]});
    };
    for (const Columns* c : {&_large, &_extra})
        Scan(*c, 0, static_cast<std::uint32_t>(c->id.size()), min, max, mask, triggers,
             [&](std::uint32_t k) { report(*c, k); });
    const int none[4] = {1, 0, 1, 0};
    for (int i = 0; i < LEVELS; ++i) {
        const Level& l = _levels[i];
        if (!l.used) continue;
        ScanColumns(i, l.Column(min.x - l.reach), l.Column(max.x + l.reach),
                    l.Column(min.z - l.reach), l.Column(max.z + l.reach), none, min, max, mask,
                    triggers,
                    [&](int level, std::uint32_t k) { report(_levels[level].entries, k); });
    }
}

template <class Visit>
void QueryGrid::AlongRay(Vector3 origin, Vector3 dir, float maxDistance, std::uint32_t mask,
                         bool triggers, Visit&& visit) {
    if ((_bitsUnion & mask) == 0) return;
    float best = maxDistance;
    const Vector3 everywhere{INFINITY, INFINITY, INFINITY};
    const Vector3 end = origin + dir * maxDistance;
    const Vector3 rayMin = Vector3::Min(origin, end), rayMax = Vector3::Max(origin, end);
    for (const Columns* c : {&_large, &_extra})
        Scan(*c, 0, static_cast<std::uint32_t>(c->id.size()), rayMin, rayMax, mask, triggers,
             [&](std::uint32_t k) { best = std::fmin(best, visit(c->id[k])); });
    for (int i = 0; i < LEVELS; ++i) {
        const Level& l = _levels[i];
        if (!l.used) continue;
        // Pieces one column long, nearest first; each reads only the
        // columns the piece before did not.
        int read[4] = {1, 0, 1, 0};
        for (float t = 0; t <= best; t += l.cell) {
            const Vector3 a = origin + dir * t, b = origin + dir * std::fmin(t + l.cell, best);
            const Vector3 lo = Vector3::Min(a, b), hi = Vector3::Max(a, b);
            const int range[4] = {l.Column(lo.x - l.reach), l.Column(hi.x + l.reach),
                                  l.Column(lo.z - l.reach), l.Column(hi.z + l.reach)};
            if (range[0] > l.maxX || range[1] < l.minX || range[2] > l.maxZ || range[3] < l.minZ) {
                // Off the grid: is the ray still heading onto it?
                const bool away = (hi.x + l.reach < l.minX * l.cell && dir.x <= 0) ||
                                  (lo.x - l.reach > (l.maxX + 1) * l.cell && dir.x >= 0) ||
                                  (hi.z + l.reach < l.minZ * l.cell && dir.z <= 0) ||
                                  (lo.z - l.reach > (l.maxZ + 1) * l.cell && dir.z >= 0);
                if (away) break;
            }
            ScanColumns(i, range[0], range[1], range[2], range[3], read, -everywhere, everywhere,
                        mask, triggers, [&](int level, std::uint32_t k) {
                            best = std::fmin(best, visit(_levels[level].entries.id[k]));
                        });
            std::copy(range, range + 4, read);
        }
    }
}

}  // namespace lf
