#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class AnalyticsClient;
class Calendar;
class Game;
class KeyValueStore;
class Wallet;

// Sends the game start, the level events and the garage purchases to the
// engine's analytics client. Sits on the same object as the Game it hears.
class AnalyticsReporter : public Behaviour {
public:
    static constexpr const char* SAVED_REG_DAY = "RegDaySave";
    static constexpr const char* SAVED_REG_DAY_FULL = "RegDaySaveFull";
    static constexpr const char* SAVED_SESSION_ID = "SessionID";
    static constexpr const char* REG_DAY_COUNTER = "RegDayCounter";
    static constexpr int NOT_REGISTERED = 1;
    static constexpr int REGISTERED = 100;

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<AnalyticsReporter>& ops);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Registration once per player, the session count, days in game and
    // balance as user properties, then "game_start".
    void GameStart();

private:
    void OnBought(const std::string& type, const std::string& name, int amount);
    void OnLevelStarted();
    void OnLevelWon();
    void OnLevelLost();
    void OnLevelRestart();
    void OnLevelMainMenu();

    // Stored values, each read afresh.
    int _regDayCounter() const;
    std::string _regDay() const;
    std::string _regDayFull() const;
    int _sessionCount() const;

    int DaysInGame() const;
    KeyValueStore& Store() const;
    Calendar& GetCalendar() const;

    Ref<Wallet> _wallet;
    Ref<Game> _game;
    // An engine service: it outlives every scene of the run.
    AnalyticsClient* _client = nullptr;
};

}  // namespace lf
