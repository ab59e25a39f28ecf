/*
 * Gives each object a counted handle that outlives it for as long as references remain.
 */
#include "engine/core/Object.h"

namespace lf {

Object::Object() : _handle(new ObjectHandle{this, 1}) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (!_handle) return;
    _handle->target = nullptr;
    if (--_handle->refs == 0) delete _handle;
    _handle = nullptr;
}

}  // namespace lf
