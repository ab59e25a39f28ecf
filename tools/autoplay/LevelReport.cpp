/*
 * Formats a try as one line, with the fixed fields in a bounded buffer and the purchases and
 * reason, which can be long, appended as strings unless empty.
 */
#include "tools/autoplay/LevelReport.h"

#include <cstdio>

namespace lf {

std::string LevelReport::Line() const {
    char head[160];
    std::snprintf(head, sizeof head,
                  "level %d (scene %d) try %d: %s in %.1f s, earned %d, health %d/%d", level, scene,
                  attempt, won ? "won" : "lost", seconds, earned, health, startHealth);
    std::string line = head;
    if (!bought.empty()) line += ", bought " + bought;
    if (!why.empty()) line += " (" + why + ")";
    return line;
}

}  // namespace lf
