#pragma once

#include "game/ui/WorldPointer.h"

namespace lf {

// The circle the grenade lesson draws round the waiting grenade.
class TapGrenadeTutorialTarget final : public WorldPointer {
public:
    TapGrenadeTutorialTarget() : WorldPointer("_circle") {}
};

}  // namespace lf
