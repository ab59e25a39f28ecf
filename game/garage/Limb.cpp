/*
 * Describes a limb and keeps its bought and selected flags in the store under separate keys;
 * nothing here takes money or clears another limb's selection.
 */
#include "game/garage/Limb.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {

LF_REGISTER_ASSET(Limb);

void Limb::Fields(FieldVisitor& f) {
    f("_label", _label);
    f("_price", _price, Min(0));
    f("_specificationValue", _specificationValue);
    f("_icon", _icon);
    f("_type", _type);
    f("_health", _health);
    f("_defaultValue", _defaultValue);
}

bool Limb::IsBuyed(const KeyValueStore& store) const {
    // The default counts only while the key is absent: a default of 1 makes the limb owned in an
    // empty store, but a stored 0 or -1 wins over it.
    return store.GetInt(_label, _defaultValue) == 1;
}

bool Limb::IsSelect(const KeyValueStore& store) const { return store.GetInt(SelectKey(), 0) == 1; }

void Limb::Buy(KeyValueStore& store) const { store.SetInt(_label, 1); }

void Limb::Selecte(KeyValueStore& store) const { store.SetInt(SelectKey(), 1); }

void Limb::Unselecte(KeyValueStore& store) const { store.SetInt(SelectKey(), 0); }

}  // namespace lf
