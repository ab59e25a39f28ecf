#pragma once

#include "engine/physics/Collider.h"

namespace lf {

// A capsule around the collider's centre: "height" end to end along local
// "axis" (0 x, 1 y, 2 z), "radius" across. The axis's scale scales the
// height; the larger of the other two scales the radius.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Axis() const { return _axis; }
    void SetAxis(int axis);

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;

protected:
    void Describe(WorldShape& shape, Vector3 scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _axis = 1;
};

}  // namespace lf
