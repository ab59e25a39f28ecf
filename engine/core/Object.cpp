#include "engine/core/Object.h"

namespace lf {

Object::Object() : _handle(new ObjectHandle{this, 1}) {}

Object::~Object() {
    _handle->target = nullptr;
    if (--_handle->refs == 0) delete _handle;
}

}  // namespace lf
