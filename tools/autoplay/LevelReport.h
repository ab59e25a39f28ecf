#pragma once

#include <string>

namespace lf {

// How one try of a level went.
struct LevelReport {
    int level = 0;    // the level number played
    int scene = 0;    // the build index it opened
    int attempt = 0;  // 1 for the first try
    bool won = false;
    double seconds = 0;  // game time from the battle button to the end
    int earned = 0;      // money the run paid into the wallet
    int health = 0;      // the robot's health at the end, of
    int startHealth = 0;
    std::string bought;  // what the garage bought before the run, by label
    std::string why;     // for a try that ended without a win or loss screen

    // "level 2 (scene 2) try 1: won in 74.3 s, earned 245, health 120/180, bought Head_1"
    std::string Line() const;
};

}  // namespace lf
