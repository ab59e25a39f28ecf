/*
 * Describes an add-on weapon and keeps its bought flag in the store under the label, so two
 * weapons with one label would share the flag.
 */
#include "game/garage/AdditionalWeapon.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {

LF_REGISTER_ASSET(AdditionalWeapon);

void AdditionalWeapon::Fields(FieldVisitor& f) {
    f("_label", _label);
    f("_price", _price);
    f("_damage", _damage);
    f("_level", _level);
    f("_icon", _icon);
}

std::string AdditionalWeapon::Check() const {
    // Zero passes; -5 gives "below 0 (-5)".
    if (_price < 0) return "field \"_price\": below 0 (" + std::to_string(_price) + ")";
    return {};
}

bool AdditionalWeapon::IsBuyed(const KeyValueStore& store) const {
    // A label never stored reads as 0, not bought.
    return store.GetInt(_label, 0) == 1;
}

// Sets the flag only; no money moves here.
void AdditionalWeapon::Buy(KeyValueStore& store) const { store.SetInt(_label, 1); }

}  // namespace lf
