#pragma once

#include "engine/physics/Collider.h"

namespace lf {

// A box of "size" (local, scaled with the object) around the collider's centre.
class BoxCollider : public Collider {
public:
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;

protected:
    void Describe(WorldShape& shape, Vector3 scale) const override;

private:
    Vector3 _size = Vector3::One();
};

}  // namespace lf
