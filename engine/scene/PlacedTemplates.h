#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Expected.h"

namespace lf {

// A template path that a content file names, and where.
struct PlacedTemplate {
    std::string file;    // the file that names it (a scene, its base, a template)
    std::string object;  // the id, else the name, of the object that names it
    std::string path;    // relative to the content folder
};

// Every template a scene or template file places or refers to in a field,
// its base scene's included, without loading them. Fails on a file that does
// not read or parse, with one line naming it.
Expected<std::vector<PlacedTemplate>> ListPlacedTemplates(const std::string& root,
                                                          const std::string& relative);

}  // namespace lf
