#pragma once

#include <string>
#include <vector>

#include "engine/graphics/ModelPivot.h"
#include "engine/reflection/DataAsset.h"

namespace lf {

// A shape built of primitives: a tree of named pivots, each holding parts with
// their own transform and material. It does not move inside itself; what moves
// is a child object with a model of its own. Asset type "Model", files under
// content/assets/models/:
//   {"type": "Model", "pivots": [
//     {"name": "Hull", "parts": [{"name": "Deck", "shape": "RoundedBox",
//       "position": [0, 0.5, 0], "size": [2, 0.6, 3], "material": {"asset": "materials/x"}}]},
//     {"name": "Hatch", "parent": "Hull", "position": [0, 0.8, 0], "parts": [...]}]}
// A pivot's parent must come before it; names of pivots and parts are unique.
class Model final : public DataAsset {
public:
    // A part where it sits in the model's space, its pivots applied.
    struct Placed {
        const ModelPart* part;
        Vector3 position;
        Quaternion rotation;
    };

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;

    const std::vector<ModelPivot>& Pivots() const { return _pivots; }
    // Filled once the model has loaded and checked.
    const std::vector<Placed>& Parts() const { return _placed; }

private:
    std::vector<ModelPivot> _pivots;
    // Worked out by Check, which sees the model once it has loaded.
    mutable std::vector<Placed> _placed;
};

}  // namespace lf
