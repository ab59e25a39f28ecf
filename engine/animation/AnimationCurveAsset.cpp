#include "engine/animation/AnimationCurveAsset.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

// Files say "AnimationCurve"; the C++ name keeps the value type free.
static const AssetRegistrar<AnimationCurveAsset> lfAssetRegistrarAnimationCurve("AnimationCurve");

}  // namespace lf
