#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace lf {

// A hashed grid over collider boxes, rebuilt when queries follow a step, so
// a query looks at the handful of colliders near it. Ids are small integers
// (collider slots); an id spanning several cells is reported once.
class QueryGrid {
public:
    explicit QueryGrid(float cellSize = 4.0f) : _cellSize(cellSize), _inverse(1.0f / cellSize) {}

    void Clear();
    void Add(std::uint32_t id, Vector3 min, Vector3 max);
    // After the Adds: sorts them into buckets.
    void Build();

    // visit(id) for every id whose box may overlap [min, max].
    template <class Visit>
    void Overlapping(Vector3 min, Vector3 max, Visit&& visit);
    // visit(id) -> the nearest hit distance so far, for ids in the cells the
    // ray passes in order along it; stops once the next cell lies beyond it.
    template <class Visit>
    void AlongRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit);

private:
    struct Item {
        std::uint32_t id;
        int lo[3], hi[3];
    };
    // Boxes over more cells than this go to a list every query reads.
    static constexpr int MAX_CELLS_PER_ITEM = 64;

    int Cell(float v) const { return static_cast<int>(std::floor(v * _inverse)); }
    std::uint32_t Bucket(int x, int y, int z) const {
        const std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^
                                (static_cast<std::uint32_t>(y) * 19349663u) ^
                                (static_cast<std::uint32_t>(z) * 83492791u);
        return h & _bucketMask;
    }
    // True the first time an id is seen in the current query.
    bool FirstVisit(std::uint32_t id) {
        if (_stamps[id] == _query) return false;
        _stamps[id] = _query;
        return true;
    }
    void BeginQuery();
    template <class Visit>
    void VisitBucket(std::uint32_t bucket, Visit& visit);

    float _cellSize, _inverse;
    std::vector<Item> _items;
    std::vector<std::uint32_t> _large;
    std::vector<std::uint32_t> _starts;  // bucket b holds _entries[_starts[b] .. _starts[b + 1])
    std::vector<std::uint32_t> _entries;
    std::vector<std::uint32_t> _cursor;
    std::vector<std::uint32_t> _stamps;
    std::uint32_t _query = 0;
    std::uint32_t _bucketMask = 0;
    Vector3 _boundsMin, _boundsMax;  // of the items in buckets
    bool _empty = true;
};

template <class Visit>
void QueryGrid::VisitBucket(std::uint32_t bucket, Visit& visit) {
    for (std::uint32_t i = _starts[bucket]; i < _starts[bucket + 1]; ++i)
        if (FirstVisit(_entries[i])) visit(_entries[i]);
}

template <class Visit>
void QueryGrid::Overlapping(Vector3 min, Vector3 max, Visit&& visit) {
    BeginQuery();
    for (std::uint32_t id : _large)
        if (FirstVisit(id)) visit(id);
    if (_empty) return;
    min = Vector3::Max(min, _boundsMin);
    max = Vector3::Min(max, _boundsMax);
    if (min.x > max.x || min.y > max.y || min.z > max.z) return;
    const int x0 = Cell(min.x), y0 = Cell(min.y), z0 = Cell(min.z);
    const int x1 = Cell(max.x), y1 = Cell(max.y), z1 = Cell(max.z);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) VisitBucket(Bucket(x, y, z), visit);
}

template <class Visit>
void QueryGrid::AlongRay(Vector3 origin, Vector3 dir, float maxDistance, Visit&& visit) {
    BeginQuery();
    float best = maxDistance;
    for (std::uint32_t id : _large)
        if (FirstVisit(id)) best = std::fmin(best, visit(id));
    if (_empty) return;
    // Clip the ray to the grid's bounds.
    float t0 = 0, t1 = best;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(dir[k]) < 1e-12f) {
            if (origin[k] < _boundsMin[k] || origin[k] > _boundsMax[k]) return;
            continue;
        }
        float a = (_boundsMin[k] - origin[k]) / dir[k], b = (_boundsMax[k] - origin[k]) / dir[k];
        if (a > b) std::swap(a, b);
        t0 = std::fmax(t0, a);
        t1 = std::fmin(t1, b);
        if (t0 > t1) return;
    }
    // Walk the cells from t0, nearest first.
    const Vector3 start = origin + dir * t0;
    int cell[3] = {Cell(start.x), Cell(start.y), Cell(start.z)};
    int step[3];
    float next[3], delta[3];
    for (int k = 0; k < 3; ++k) {
        if (std::abs(dir[k]) < 1e-12f) {
            step[k] = 0;
            next[k] = delta[k] = INFINITY;
            continue;
        }
        step[k] = dir[k] > 0 ? 1 : -1;
        const float boundary = (cell[k] + (step[k] > 0 ? 1 : 0)) * _cellSize;
        next[k] = t0 + (boundary - start[k]) / dir[k];
        delta[k] = _cellSize / std::abs(dir[k]);
    }
    float entered = t0;
    while (entered <= t1 && entered <= best) {
        const std::uint32_t bucket = Bucket(cell[0], cell[1], cell[2]);
        for (std::uint32_t i = _starts[bucket]; i < _starts[bucket + 1]; ++i)
            if (FirstVisit(_entries[i])) best = std::fmin(best, visit(_entries[i]));
        const int k = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        entered = next[k];
        cell[k] += step[k];
        next[k] += delta[k];
    }
}

}  // namespace lf
