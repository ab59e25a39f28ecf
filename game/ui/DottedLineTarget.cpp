/*
 * Only registers the component; the pointing itself is inherited from WorldPointer.
 */
#include "game/ui/DottedLineTarget.h"

namespace lf {

LF_REGISTER_COMPONENT(DottedLineTarget);

}  // namespace lf
