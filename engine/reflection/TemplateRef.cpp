/*
 * Returns the path by reference, so an unset reference needs a static empty string.
 */
#include "engine/reflection/TemplateRef.h"

namespace lf {

const std::string& TemplateRef::Path() const {
    static const std::string none;
    return _template ? _template->path : none;
}

}  // namespace lf
