#pragma once

#include "engine/physics/Collider.h"

namespace lf {

// A ball of "radius" around the collider's centre; the object's largest
// scale axis scales it.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;

protected:
    void Describe(WorldShape& shape, Vector3 scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace lf
