/*
 * Takes damage until its health is used up, then announces its fall, leaves a ruin and hides its
 * model. HouseDestroyer listens to that announcement to choose the next house.
 */
#include "game/world/House.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"

namespace lf {

LF_REGISTER_COMPONENT(House);

void House::Fields(FieldVisitor& f) {
    f("_health", _health.AuthoredValue());
    f("_award", _award);
    f("_brokenHouse", _brokenHouse);
    f("_model", _model);
    f("_offsetX", _offsetX, Min{0});
}

std::string House::MissingReference() const {
    if (!_brokenHouse) return "field \"_brokenHouse\": not set, the house falls without a ruin";
    if (!_model) return "field \"_model\": not set, the house still shows when it falls";
    return {};
}

Vector3 House::Position() const { return GetTransform().Position() + Vector3{0, _offsetX, 0}; }

void House::TakeDamage(int damage) {
    _health.TakeDamage(damage);
    if (_health.Value() <= 0) Die();
}

void House::Die() {
    // Listeners run before the ruin exists and while the model still shows. The house passes
    // itself, so they can tell which one fell.
    Died.Raise(*this);
    // The ruin gets the house's position but no rotation of its own.
    Instantiate(_brokenHouse, GetTransform().Position(), Quaternion::Identity());
    if (_model) _model->SetActive(false);
}

}  // namespace lf
