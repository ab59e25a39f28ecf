// The game's components live in the lf namespace beside the engine's.
namespace lf {}
