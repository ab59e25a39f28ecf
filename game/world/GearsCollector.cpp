/*
 * Counts gears and raises the new total after each, so listeners hear 1 first.
 */
#include "game/world/GearsCollector.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(GearsCollector);

void GearsCollector::AddGear() {
    ++_currentGearsNumber;
    GearsNumberChanged.Raise(_currentGearsNumber);
}

}  // namespace lf
