#pragma once

namespace lf {

// Something that pays money when it dies.
class IAward {
public:
    virtual ~IAward() = default;

    virtual int Award() const = 0;
};

}  // namespace lf
