#pragma once

#include "game/ui/WorldPointer.h"

namespace lf {

// The hand at the end of the aim lesson's dotted line, over what to aim at.
class DottedLineTarget final : public WorldPointer {
public:
    DottedLineTarget() : WorldPointer("_hand") {}
};

}  // namespace lf
