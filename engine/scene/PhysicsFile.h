#pragma once

#include <string>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/reflection/Expected.h"

namespace lf {

class Engine;
class Log;

// content/physics.json: the layer names (the index being the layer number),
// gravity and which layers collide.
//   {"layers": ["Default", "Player", "Enemy", "PlayerBullet", ...],
//    "gravity": [0, -9.81, 0],
//    "ignore": [["PlayerBullet", "PlayerBullet"], ["UI", "*"]],
//    "collide": [["UI", "Player"]]}
// Every pair of layers collides unless "ignore" lists it; "*" stands for
// every layer. "collide" pairs are applied after "ignore" and switch pairs
// back on, so "ignore everything but" reads as two short lines.
class PhysicsFile {
public:
    // The layer names of `path`; without the file only "Default", and a file
    // without a list of names says so in the log.
    static Layers LoadLayers(const std::string& path, Log& log);
    // The settings of `path`; a missing file gives the defaults. The error
    // names the file and the entry at fault.
    static Expected<PhysicsSettings> Load(const std::string& path, const Layers& layers);
    static Expected<PhysicsSettings> Parse(const std::string& text, const Layers& layers,
                                           const std::string& fileName = "physics.json");

    // Gives the engine the layers and settings of its content's physics.json,
    // unless it has them already; the loader calls it before building objects,
    // so the physics world they make takes them. A bad file is said in the
    // log and everything collides.
    static void Provide(Engine& engine);
};

}  // namespace lf
