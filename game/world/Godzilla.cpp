/*
 * Adds a weapon to the monster base and raises the monster's own Shooted whenever that weapon
 * fires, while the component is enabled.
 */
#include "game/world/Godzilla.h"

#include "game/weapons/Weapon.h"

namespace lf {

LF_REGISTER_COMPONENT(Godzilla);

void Godzilla::Fields(FieldVisitor& f) {
    Monster::Fields(f);
    f("_weapon", _weapon);
}

// The weapon is checked first, so a gap in the base is reported only once it is set.
std::string Godzilla::MissingReference() const {
    if (!_weapon) return "field \"_weapon\": not set, the monster's attacks do not burn";
    return Monster::MissingReference();
}

IShooteable* Godzilla::Weapon() const { return _weapon.Get(); }

void Godzilla::OnEnable() {
    if (_weapon) _weapon->Shooted().Subscribe(this, &Godzilla::OnShooted);
}

void Godzilla::OnDisable() {
    if (_weapon) _weapon->Shooted().Unsubscribe(this, &Godzilla::OnShooted);
}

void Godzilla::OnShooted() { Shooted.Raise(); }

}  // namespace lf
