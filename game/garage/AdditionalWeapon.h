#pragma once

#include <string>

#include "engine/reflection/DataAsset.h"

namespace lf {

class KeyValueStore;

// A catalogue entry of an add-on weapon. Shared and read-only; its bought
// flag lives in the key-value store under the label.
class AdditionalWeapon final : public DataAsset {
public:
    void Fields(FieldVisitor& f) override;
    // A price below 0 would pay the player for buying.
    std::string Check() const override;

    const std::string& Label() const { return _label; }
    int Price() const { return _price; }
    int Damage() const { return _damage; }
    // Carried for the designer; nothing waits for it.
    int Level() const { return _level; }
    const std::string& Icon() const { return _icon; }

    bool IsBuyed(const KeyValueStore& store) const;
    void Buy(KeyValueStore& store) const;

private:
    std::string _label;
    int _price = 0;
    int _damage = 0;
    int _level = 0;
    std::string _icon;
};

}  // namespace lf
