#include "rewards/purse.h"

#include <string>

#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"

namespace velmora {

namespace {
void Store(Engine& engine, int balance) {
    PreferenceStore& prefs = engine.Require<PreferenceStore>();
    prefs.SetInt(Purse::kCoinsKey, balance);
    prefs.Save();
    ++Purse::changes;
}
}  // namespace

int Purse::Balance(Engine& engine) {
    const PreferenceStore& prefs = engine.Require<PreferenceStore>();
    if (!prefs.HasKey(kCoinsKey)) return 0;
    // A key of another type reads as the default: two different defaults tell it from a stored number.
    const int a = prefs.GetInt(kCoinsKey, -1);
    const int b = prefs.GetInt(kCoinsKey, -2);
    if (a != b) {
        engine.LogLine(std::string("The stored \"") + kCoinsKey +
                       "\" is not a whole number; the purse reads 0");
        return 0;
    }
    if (a < 0) {
        engine.LogLine(std::string("The stored \"") + kCoinsKey + "\" is " + std::to_string(a) +
                       ", below 0; the purse reads 0");
        return 0;
    }
    if (a > kMaxCoins) {
        // More than the purse can hold came from outside the game; it reads as the cap and the next change
        // stores that.
        engine.LogLine(std::string("The stored \"") + kCoinsKey + "\" is " + std::to_string(a) + ", above " +
                       std::to_string(kMaxCoins) + "; the purse reads " + std::to_string(kMaxCoins));
        return kMaxCoins;
    }
    return a;
}

int Purse::Add(Engine& engine, int coins) {
    const int balance = Balance(engine);
    if (coins <= 0) return balance;
    // Compared before adding, so the sum never leaves the int.
    const int next = coins >= kMaxCoins - balance ? kMaxCoins : balance + coins;
    Store(engine, next);
    return next;
}

bool Purse::Spend(Engine& engine, int coins) {
    if (coins < 0) return false;
    const int balance = Balance(engine);
    if (coins > balance) return false;
    Store(engine, balance - coins);
    return true;
}

}  // namespace velmora
