/*
 * Lets an obstacle take damage until its health runs out, then announces the death and destroys
 * the object.
 */
#include "game/world/Barricade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Barricade);

void Barricade::Fields(FieldVisitor& f) {
    f("_health", _health.AuthoredValue());
    f("_award", _award, Min{0});
    f("_offsetX", _offsetX, Min{0});
}

Vector3 Barricade::Position() const { return GetTransform().Position() + Vector3{0, _offsetX, 0}; }

void Barricade::TakeDamage(int damage) {
    _health.TakeDamage(damage);
    if (_health.Value() <= 0) Die();
}

void Barricade::Die() {
    // Raised first, so that handlers get the barricade before its destruction is requested.
    Died.Raise(*this);
    Destroy(GetGameObject());
}

}  // namespace lf
