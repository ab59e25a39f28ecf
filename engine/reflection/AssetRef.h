#pragma once

namespace lf {

class DataAsset;

// A reference to a shared data asset, authored as {"asset": "limbs/Head_1"}.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(T* asset) : _asset(asset) {}

    T* Get() const { return _asset; }
    T* operator->() const { return _asset; }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return _asset != nullptr; }
    bool operator==(const AssetRef&) const = default;
    DataAsset* GetAsset() const { return _asset; }

private:
    T* _asset = nullptr;
};

}  // namespace lf
