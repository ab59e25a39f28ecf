/*
 * Translates game and wallet events into analytics calls and keeps the player's registration date
 * and session count in the key-value store. Awake finds the Game and the client, OnEnable and
 * OnDisable attach and detach the handlers, and GameStart updates the stored figures before
 * reporting them. The stored values are read through small getters with defaults, so a fresh store
 * needs no setup.
 */
#include "game/analytics/AnalyticsReporter.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Calendar.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/garage/Wallet.h"

namespace lf {

LF_REGISTER_COMPONENT(AnalyticsReporter);

void AnalyticsReporter::Fields(FieldVisitor& f) { f("_wallet", _wallet); }

void AnalyticsReporter::Operations(OperationList<AnalyticsReporter>& ops) {
    ops("GameStart", &AnalyticsReporter::GameStart);
}

void AnalyticsReporter::Awake() {
    // OnEnable depends on this lookup: with no Game on the object, the level events are not
    // subscribed.
    _game = GetComponent<Game>();
    Engine& engine = GetEngine();
    // Find is used because the client is optional here; a null result leads to the in-memory one
    // below.
    _client = engine.Find<AnalyticsClient>();
    if (!_client) {
        // The app provides the client with its outbox file; without one the
        // reports still go somewhere for this run.
        engine.GetLog().Write("analytics: no client provided; reporting to memory for this run");
        _client = &engine.Provide(AnalyticsClient::InMemory(engine.GetLog()));
    }
    _client->SetLoggingEnabled(true);
    // The key is a setting of the installation, never part of the source.
    _client->Initialize(AnalyticsClient::ApiKeyFromSettings(engine.GetLog()).value_or(""));
}

void AnalyticsReporter::OnEnable() {
    if (_wallet) _wallet->Bought.Subscribe(this, &AnalyticsReporter::OnBought);
    if (_game) {
        _game->LevelStarted.Subscribe(this, &AnalyticsReporter::OnLevelStarted);
        _game->LevelWon.Subscribe(this, &AnalyticsReporter::OnLevelWon);
        _game->LevelLost.Subscribe(this, &AnalyticsReporter::OnLevelLost);
        _game->LevelRestart.Subscribe(this, &AnalyticsReporter::OnLevelRestart);
        _game->LevelMainMenu.Subscribe(this, &AnalyticsReporter::OnLevelMainMenu);
    }
}

// Mirrors OnEnable pair by pair. An event added there needs its line here too, or a disabled
// reporter would go on hearing it.
void AnalyticsReporter::OnDisable() {
    if (_wallet) _wallet->Bought.Unsubscribe(this, &AnalyticsReporter::OnBought);
    if (_game) {
        _game->LevelStarted.Unsubscribe(this, &AnalyticsReporter::OnLevelStarted);
        _game->LevelWon.Unsubscribe(this, &AnalyticsReporter::OnLevelWon);
        _game->LevelLost.Unsubscribe(this, &AnalyticsReporter::OnLevelLost);
        _game->LevelRestart.Unsubscribe(this, &AnalyticsReporter::OnLevelRestart);
        _game->LevelMainMenu.Unsubscribe(this, &AnalyticsReporter::OnLevelMainMenu);
    }
}

void AnalyticsReporter::GameStart() {
    KeyValueStore& store = Store();
    const Calendar& calendar = GetCalendar();
    // A missing counter reads as NOT_REGISTERED, so a fresh store on level 1 registers. A player
    // already past level 1 is not registered, even with no counter stored.
    if (_game && _game->CurrentLevel() == 1 && _regDayCounter() == NOT_REGISTERED) {
        const DateTime today = calendar.Today();
        store.SetString(SAVED_REG_DAY, calendar.ShortForm(today));
        store.SetString(SAVED_REG_DAY_FULL, calendar.FullForm(today));
        _client->SetOnceUserProperty("reg_day", _regDay());
        // Once this is stored, later starts skip the block and the first date stands. It comes
        // after both date strings, so the marker is not set ahead of the data it stands for.
        store.SetInt(REG_DAY_COUNTER, REGISTERED);
    }
    // The new count must be stored before the reports below, because they read it back: the first
    // start goes from 0 to 1 and reports 1. Saturation holds the count at the top of int instead
    // of overflowing.
    store.SetInt(SAVED_SESSION_ID, Mathf::AddSaturated(_sessionCount(), 1));
    _client->SetUserProperty("session_count", _sessionCount());
    _client->SetUserProperty("days_in_game", DaysInGame());
    // Without a wallet the balance is left out rather than reported as 0.
    if (_wallet) _client->SetUserProperty("current_soft", _wallet->Money());
    _client->LogEvent("game_start", {{"count", _sessionCount()}});
}

// Works from the full date form, as that is the one parsed back. For a player without a stored
// date the getter supplies today, so the span runs from today to today.
int AnalyticsReporter::DaysInGame() const {
    const Calendar& calendar = GetCalendar();
    const std::string full = _regDayFull();
    const std::optional<DateTime> registered = calendar.ParseFull(full);
    if (!registered) {
        // E.g. the device's date settings changed since registration; the
        // start goes on without the figure.
        GetEngine().GetLog().Write("analytics: registration date \"" + full +
                                   "\" cannot be read; days_in_game reported as 0");
        // Zero is also what a registration made today gives, so the log line is what tells the two
        // cases apart.
        return 0;
    }
    return Calendar::DaysBetween(*registered, calendar.Today());
}

void AnalyticsReporter::OnBought(const std::string& type, const std::string& name, int amount) {
    _client->LogEvent("soft_spent", {{"type", type}, {"name", name}, {"amount", amount}});
}

void AnalyticsReporter::OnLevelStarted() {
    // The level handlers use _game unchecked because they are subscribed only when it was present.
    _client->LogEvent("level_start", {{"level", _game->CurrentLevel()}});
}

void AnalyticsReporter::OnLevelWon() {
    // Game raises LevelWon before it stores the next level, so this reads the level just won.
    // Raising it after the store would report winning level 3 as level 4.
    _client->LogEvent("level_complete",
                      {{"level", _game->CurrentLevel()}, {"time_spent", _game->SpentTime()}});
}

void AnalyticsReporter::OnLevelLost() {
    // A loss does not change the stored level, so the number is that of the failed attempt. Both
    // LoseGame and the player's death arrive here.
    _client->LogEvent("fail",
                      {{"level", _game->CurrentLevel()}, {"time_spent", _game->SpentTime()}});
}

void AnalyticsReporter::OnLevelRestart() {
    _client->LogEvent("restart", {{"level", _game->CurrentLevel()}});
}

void AnalyticsReporter::OnLevelMainMenu() { _client->LogEvent("main_menu"); }

int AnalyticsReporter::_regDayCounter() const {
    return Store().GetInt(REG_DAY_COUNTER, NOT_REGISTERED);
}

std::string AnalyticsReporter::_regDay() const {
    const Calendar& calendar = GetCalendar();
    // The fallback is only returned, not stored, so reading the date does not register anyone.
    return Store().GetString(SAVED_REG_DAY, calendar.ShortForm(calendar.Today()));
}

std::string AnalyticsReporter::_regDayFull() const {
    const Calendar& calendar = GetCalendar();
    return Store().GetString(SAVED_REG_DAY_FULL, calendar.FullForm(calendar.Today()));
}

int AnalyticsReporter::_sessionCount() const { return Store().GetInt(SAVED_SESSION_ID, 0); }

KeyValueStore& AnalyticsReporter::Store() const { return GetEngine().Get<KeyValueStore>(); }

Calendar& AnalyticsReporter::GetCalendar() const { return GetEngine().Get<Calendar>(); }

}  // namespace lf
