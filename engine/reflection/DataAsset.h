#pragma once

#include <string>

namespace lf {

class FieldVisitor;

// A shared, read-only record loaded once from content/assets/ (a limb, a
// weapon, an animator controller, a curve, a material). Its name is its path
// under assets/ without the extension, e.g. "limbs/Head_1".
class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual void Fields(FieldVisitor&) {}
    // After loading: a non-empty text is the file's error ("entry ...: why").
    virtual std::string Check() const { return {}; }

    const std::string& AssetName() const { return _assetName; }

private:
    friend class AssetLibrary;
    std::string _assetName;
};

}  // namespace lf
