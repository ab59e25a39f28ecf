// The economy table in content/README.md against the levels themselves: each
// level's awards summed from its scene, the running total, and what the
// table says a player buys with it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/garage/AdditionalWeapon.h"
#include "game/garage/Limb.h"
#include "game/player/IAward.h"

namespace lf {
namespace {

struct Row {
    int level = 0;
    int awards = 0;
    int cumulative = 0;
    std::vector<std::string> buys;
};

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

constexpr const char* HEADER = "| Level | Awards available |";

// The rows of the table under HEADER; level, awards and cumulative money are
// numbers, the buys a comma list of labels or "-".
std::vector<Row> ReadTable(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    bool inTable = false;
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        if (line.rfind(HEADER, 0) == 0) {
            inTable = true;
            std::getline(in, line);  // the rule under the header
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("|", 0) != 0) break;
        const auto cells = Cells(line);
        if (cells.size() < 4) break;
        Row row;
        row.level = std::stoi(cells[0]);
        row.awards = std::stoi(cells[1]);
        row.cumulative = std::stoi(cells[2]);
        std::stringstream buys(cells[3]);
        std::string label;
        while (std::getline(buys, label, ',')) {
            label.erase(0, label.find_first_not_of(' '));
            if (!label.empty() && label != "-") row.buys.push_back(label);
        }
        rows.push_back(row);
    }
    return rows;
}

class LevelEconomy : public ::testing::Test {
protected:
    Engine engine{EngineOptions{"content", 1, false}};

    // What every award-paying thing placed in the scene pays, all together.
    int AwardsOf(const std::string& scene) {
        auto loaded = SceneLoader(engine).LoadScene(scene);
        EXPECT_TRUE(loaded) << loaded.Error();
        if (!loaded) return 0;
        int sum = 0;
        for (const auto& object : loaded.Value()->Objects())
            for (const auto& c : object->Components())
                if (const auto* award = dynamic_cast<const IAward*>(c.get())) sum += award->Award();
        return sum;
    }
    // The price of a limb or add-on weapon by its label; -1 for no such label.
    int PriceOf(const std::string& label) {
        auto& assets = engine.Get<AssetLibrary>();
        if (auto limb = assets.LoadAsset("limbs/" + label))
            if (auto* l = dynamic_cast<const Limb*>(limb.Value())) return l->Price();
        if (auto weapon = assets.LoadAsset("weapons/" + label))
            if (auto* w = dynamic_cast<const AdditionalWeapon*>(weapon.Value())) return w->Price();
        return -1;
    }
};

TEST_F(LevelEconomy, TheReadmeTableMatchesTheLevelsAwardsAndWhatTheyBuy) {
    auto scenes = SceneManager::ReadBuildList("content/build.json");
    ASSERT_TRUE(scenes) << scenes.Error();
    const std::vector<Row> rows = ReadTable("content/README.md");
    ASSERT_EQ(rows.size() + 1, scenes.Value().size()) << "one row per level of build.json";

    int cumulative = 0;
    int spent = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string& scene = scenes.Value()[i + 1];
        EXPECT_EQ(row.level, static_cast<int>(i + 1));
        const int awards = AwardsOf(scene);
        cumulative += awards;
        EXPECT_EQ(row.awards, awards) << scene;
        EXPECT_EQ(row.cumulative, cumulative) << scene;
        for (const std::string& label : row.buys) {
            const int price = PriceOf(label);
            EXPECT_GE(price, 0) << "level " << row.level << ": no limb or weapon " << label;
            spent += price;
        }
        EXPECT_LE(spent, cumulative)
            << "level " << row.level << ": the buys cost more than it paid";
    }
    // The last tier is for the circled band: the authored levels do not pay for it.
    int lastTier = 0;
    for (const char* label : {"Head_5", "Arm_5", "Body_5", "Leg_5"}) lastTier += PriceOf(label);
    EXPECT_GT(spent + lastTier, cumulative);
}

}  // namespace
}  // namespace lf
