// limbforge_durability GAME CONTENT_DIR WORK_DIR: plays the garage headless with
// developer keys and shop clicks and kills the game with SIGKILL at random moments,
// LIMBFORGE_KILLS times (100 by default) on the same progress file. After every kill
// the file must open as it is, hold every write the game had confirmed, and hold
// nothing but values the game wrote, in their order. LIMBFORGE_KILL_SEED picks the
// kill moments again (the moments are random, the check holds for every one of them).
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/tests/durability/GameProcess.h"
#include "app/tests/durability/ProgressChain.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using lf::durability::GameProcess;
using lf::durability::ProgressChain;
using lf::durability::Snapshot;
using Clock = std::chrono::steady_clock;

struct Step {
    int frame;
    const char* line;
    // The game's own log line once the step's writes are in the file; empty for none.
    const char* confirmation;
};

// Each step is a few frames after the last. The reset makes the run's start not matter;
// the reload after it makes the wallet read the new balance.
const std::vector<Step> STEPS = {
    {5, "key R", "Template Reset"},
    {8, "key E", "IncreaseMoney"},
    {10, "key Space", ""},
    {14, "click LegButton", ""},
    {18, "click 64 605", ""},   // the first leg: owned, now fitted
    {24, "click 167 605", ""},  // the second leg: bought and fitted
    {30, "key 2", "2"},
    {33, "key 3", "3"},
};
constexpr int FRAMES = 45;
// No run of a few dozen frames takes this long, even under the sanitizers.
constexpr auto RUN_LIMIT = std::chrono::seconds(20);

int Fail(const std::string& line) {
    std::fprintf(stderr, "durability: %s\n", line.c_str());
    return 1;
}

struct Setup {
    std::string game;
    std::string content;
    fs::path work;
};

fs::path WriteScript(const fs::path& folder, int steps) {
    const fs::path path = folder / ("steps-" + std::to_string(steps) + ".txt");
    std::ofstream out(path);
    for (int s = 0; s < steps; ++s)
        out << STEPS[static_cast<std::size_t>(s)].frame << " "
            << STEPS[static_cast<std::size_t>(s)].line << "\n";
    return path;
}

std::vector<std::string> GameArgs(const Setup& setup, const fs::path& save,
                                  const fs::path& script) {
    return {"--headless",           "--scene",   "1",           "--frames",
            std::to_string(FRAMES), "--content", setup.content, "--script",
            script.string(),        "--save",    save.string()};
}

// The step a log line confirms, or 0.
int StepConfirmedBy(const std::string& line) {
    for (std::size_t s = 0; s < STEPS.size(); ++s)
        if (STEPS[s].confirmation[0] != '\0' && line == STEPS[s].confirmation)
            return static_cast<int>(s) + 1;
    return 0;
}

// The last step whose confirmation is among the lines (0 for none).
int Confirmed(const std::vector<std::string>& lines) {
    int confirmed = 0;
    for (const std::string& line : lines) confirmed = std::max(confirmed, StepConfirmedBy(line));
    return confirmed;
}

// Opens the file as the game does (it must open quietly, as a store), then reads every key.
bool Read(const fs::path& save, Snapshot& snapshot, std::string& error) {
    {
        lf::Log log;
        log.SetEcho(false);
        auto store = lf::KeyValueStore::OpenFile(save.string(), log);
        if (!log.Lines().empty() || !store->IsPersistent()) {
            error = "the store did not open as it was: " +
                    (log.Lines().empty() ? std::string("in memory") : log.Lines().front());
            return false;
        }
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM kv", -1, &statement,
                                 nullptr) == SQLITE_OK;
    snapshot.clear();
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [&](int column) {
            return std::string(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        snapshot[text(0)] = text(1) + " " + text(2);
    }
    ok = ok && rc == SQLITE_DONE;
    if (!ok) error = std::string("cannot read the keys: ") + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

// Plays the first `steps` steps to the end on save; false with the reason when the run
// did not end normally or did not confirm its steps.
bool PlayThrough(const Setup& setup, const fs::path& save, int steps, Snapshot& after,
                 std::string& error) {
    GameProcess game(setup.game, GameArgs(setup, save, WriteScript(setup.work, steps)));
    std::vector<std::string> lines;
    const auto start = Clock::now();
    while (!game.Ended() && Clock::now() - start < RUN_LIMIT)
        for (std::string& line : game.ReadLines(100000)) lines.push_back(std::move(line));
    if (game.Wait(lines)) {
        error = "a run of " + std::to_string(steps) + " steps did not end by itself";
        return false;
    }
    int confirmable = 0;
    for (int s = 0; s < steps; ++s)
        if (STEPS[static_cast<std::size_t>(s)].confirmation[0] != '\0') confirmable = s + 1;
    if (Confirmed(lines) != confirmable) {
        error = "a run of " + std::to_string(steps) + " steps confirmed " +
                std::to_string(Confirmed(lines)) + " of them";
        return false;
    }
    return Read(save, after, error);
}

// The file after each number of steps, learnt from uninterrupted runs, once from an
// empty file and once from the finished one: the two must agree, or the model that a
// run's start does not matter is wrong.
bool Learn(const Setup& setup, std::vector<Snapshot>& states, std::string& error) {
    const int n = static_cast<int>(STEPS.size());
    for (int s = 0; s <= n; ++s) {
        const fs::path folder = setup.work / ("learn-" + std::to_string(s));
        fs::create_directories(folder);
        Snapshot after;
        if (!PlayThrough(setup, folder / "progress.db", s, after, error)) return false;
        states.push_back(after);
    }
    const ProgressChain fromEmpty(states);
    for (int s = 0; s <= n; ++s) {
        const fs::path save = setup.work / ("relearn-" + std::to_string(s)) / "progress.db";
        fs::create_directories(save.parent_path());
        fs::copy_file(setup.work / ("learn-" + std::to_string(n)) / "progress.db", save);
        Snapshot after;
        if (!PlayThrough(setup, save, s, after, error)) return false;
        if (fromEmpty.Place(states.back(), after, s) != s) {
            error = "from a played-through file, " + std::to_string(s) +
                    " steps leave:" + fromEmpty.Difference(states.back(), after, s);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: limbforge_durability GAME CONTENT_DIR WORK_DIR\n", stderr);
        return 2;
    }
    const Setup setup{argv[1], argv[2], argv[3]};
    const char* killsText = std::getenv("LIMBFORGE_KILLS");
    const int kills = killsText ? std::atoi(killsText) : 100;
    const char* seedText = std::getenv("LIMBFORGE_KILL_SEED");
    const std::uint64_t seed =
        seedText ? std::strtoull(seedText, nullptr, 10) : std::random_device{}();
    std::printf("durability: %d kills, LIMBFORGE_KILL_SEED=%llu\n", kills,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    // The game must not read a key or settings of whoever runs this.
    unsetenv("LIMBFORGE_ANALYTICS_KEY");
    setenv("XDG_CONFIG_HOME", setup.work.c_str(), 1);
    setenv("XDG_DATA_HOME", setup.work.c_str(), 1);

    const auto begin = Clock::now();
    std::error_code ec;
    fs::remove_all(setup.work, ec);
    fs::create_directories(setup.work);
    std::vector<Snapshot> states;
    std::string error;
    if (!Learn(setup, states, error)) return Fail(error);
    const ProgressChain chain(states);
    const auto learnt = Clock::now();
    // One uninterrupted run's length bounds the moments picked after the start.
    const long runUs = std::max<long>(
        1000, std::chrono::duration_cast<std::chrono::microseconds>(learnt - begin).count() /
                  (2 * (static_cast<long>(STEPS.size()) + 1)));

    const fs::path folder = setup.work / "kills";
    fs::create_directories(folder);
    const fs::path save = folder / "progress.db";
    const fs::path script = WriteScript(setup.work, static_cast<int>(STEPS.size()));
    std::mt19937_64 random(seed);
    Snapshot before;
    int killedMidRun = 0;
    long writesVerified = 0;
    std::vector<int> landed(STEPS.size() + 1, 0);
    for (int kill = 1; kill <= kills; ++kill) {
        // Two in five kills at any moment of a run, the others after one of its
        // confirmations: at once (the game is still in that frame) or a little later.
        const std::uint64_t mode = random() % 5;
        const bool afterConfirmation = mode >= 2;
        const int awaited = static_cast<int>(random() % 4);
        const long delayUs =
            mode == 2 || mode == 3
                ? 0
                : static_cast<long>(random() % static_cast<std::uint64_t>(
                                                   afterConfirmation ? 3000 : runUs + runUs / 5));

        GameProcess game(setup.game, GameArgs(setup, save, script));
        if (!game.Started()) return Fail("cannot start " + setup.game);
        std::vector<std::string> lines;
        const auto start = Clock::now();
        int seen = 0;
        Clock::time_point due = start + std::chrono::microseconds(delayUs);
        bool armed = !afterConfirmation;
        while (!game.Ended()) {
            const long waitUs =
                armed ? std::chrono::duration_cast<std::chrono::microseconds>(due - Clock::now())
                            .count()
                      : 100000;
            if (armed && waitUs <= 0) break;
            for (std::string& line : game.ReadLines(waitUs)) {
                if (!armed && StepConfirmedBy(line) > 0 && seen++ == awaited) {
                    armed = true;
                    due = Clock::now() + std::chrono::microseconds(delayUs);
                }
                lines.push_back(std::move(line));
            }
            if (Clock::now() - start > RUN_LIMIT) return Fail("a run did not end");
        }
        game.Kill();
        killedMidRun += game.Wait(lines);

        const int confirmed = Confirmed(lines);
        Snapshot found;
        if (!Read(save, found, error)) return Fail("kill " + std::to_string(kill) + ": " + error);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("progress.db.broken-", 0) == 0)
                return Fail("kill " + std::to_string(kill) + ": the file was moved aside");
        const auto place = chain.Place(before, found, confirmed);
        if (!place) {
            return Fail("kill " + std::to_string(kill) + " after " + std::to_string(confirmed) +
                        " confirmed steps:" + chain.Difference(before, found, confirmed));
        }
        ++landed[static_cast<std::size_t>(*place)];
        writesVerified += chain.ChangesUpTo(confirmed);
        before = found;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::string where;
    for (std::size_t s = 0; s < landed.size(); ++s)
        where += " " + std::to_string(s) + ":" + std::to_string(landed[s]);
    // A step that changes nothing (a click that missed its button) shows as 0 here.
    std::string changes;
    for (int s = 1; s <= chain.StepCount(); ++s)
        changes += " " + std::to_string(chain.ChangesUpTo(s) - chain.ChangesUpTo(s - 1));
    std::printf(
        "durability: %d kills (%d during a run), %ld confirmed writes found in the file, "
        "%zu keys judged (changed per step:%s), %.1f s; file state after step (count):%s\n",
        kills, killedMidRun, writesVerified, chain.Keys().size(), changes.c_str(), seconds,
        where.c_str());
    return 0;
}
