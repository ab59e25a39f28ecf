#pragma once

#include <string>

#include "engine/reflection/DataAsset.h"
#include "game/garage/LimbType.h"

namespace lf {

class KeyValueStore;

// A catalogue entry. Shared and read-only; its bought and selected flags live
// in the key-value store and are read on every access, never cached. The
// asset knows no engine, so the store is handed in.
class Limb final : public DataAsset {
public:
    void Fields(FieldVisitor& f) override;

    const std::string& Label() const { return _label; }
    int Price() const { return _price; }
    int SpecificationValue() const { return _specificationValue; }
    const std::string& Icon() const { return _icon; }
    LimbType Type() const { return _type; }
    int Health() const { return _health; }
    // The key of the selected flag: the label followed by "Select".
    std::string SelectKey() const { return _label + _selectText; }

    bool IsBuyed(const KeyValueStore& store) const;
    bool IsSelect(const KeyValueStore& store) const;
    void Buy(KeyValueStore& store) const;
    void Selecte(KeyValueStore& store) const;
    void Unselecte(KeyValueStore& store) const;

private:
    std::string _label;
    int _price = 0;
    int _specificationValue = 0;
    std::string _icon;
    LimbType _type = LimbType::HEAD;
    int _health = 0;
    int _defaultValue = 0;
    std::string _selectText = "Select";
};

}  // namespace lf
