#pragma once

namespace lf {

// Whether a move or turn is along an object's own axes or the world's.
enum class Space { Self, World };

}  // namespace lf
