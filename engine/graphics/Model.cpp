/*
 * Checks a loaded model and flattens its pivot tree into a list of parts placed in the model's own
 * space. Fields fills the pivots; Check then walks them once in file order, building each pivot's
 * place from its parent's and each part's from its pivot's. Parts() reads the result, so Check has
 * to run after the pivots change.
 */
#include "engine/graphics/Model.h"

#include <algorithm>
#include <set>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_ASSET(Model);

void Model::Fields(FieldVisitor& f) { f("pivots", _pivots); }

// Returns an empty string when the model is good, otherwise the first fault found. After a fault
// the list of placed parts holds just those reached before it.
std::string Model::Check() const {
    _placed.clear();
    // Each pivot's place in the model's space, in file order.
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::set<std::string, std::less<>> parts;
    for (std::size_t i = 0; i < _pivots.size(); ++i) {
        const ModelPivot& pivot = _pivots[i];
        const std::string where = "pivot \"" + pivot.name + "\"";
        if (pivot.name.empty()) return "pivot " + std::to_string(i) + " has no name";
        // Both searches stop short of the current pivot. A parent found this way already has its
        // place worked out, and a pivot can't hang from itself or form a loop.
        const auto before = _pivots.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(_pivots.begin(), before,
                        [&](const ModelPivot& p) { return p.name == pivot.name; }))
            return where + ": another pivot has this name";
        Vector3 position = pivot.position;
        Quaternion rotation = pivot.rotation;
        if (!pivot.parent.empty()) {
            const auto parent = std::find_if(
                _pivots.begin(), before, [&](const ModelPivot& p) { return p.name == pivot.parent; });
            if (parent == before)
                return where + ": no pivot \"" + pivot.parent + "\" before it to hang from";
            const auto p = static_cast<std::size_t>(parent - _pivots.begin());
            // The parent's rotation turns the offset before it is added: with a parent at (0, 1,
            // 0), unrotated, and an offset of (0, 0.8, 0), the pivot sits at (0, 1.8, 0).
            position = positions[p] + rotations[p] * pivot.position;
            rotation = rotations[p] * pivot.rotation;
        }
        positions.push_back(position);
        rotations.push_back(rotation);
        for (const ModelPart& part : pivot.parts) {
            if (part.name.empty()) return where + ": a part has no name";
            if (!parts.insert(part.name).second)
                return where + ": part \"" + part.name + "\": another part has this name";
            // The pointer leads into _pivots, so it holds only while that vector is left
            // unchanged.
            _placed.push_back({&part, position + rotation * part.position, rotation * part.rotation});
        }
    }
    return {};
}

}  // namespace lf
