#pragma once
// Purse: the player's coins, kept in the preference store under "Coins" and saved at every change. The
// daily reward, the gift, the contest and the shop's free-gift video pay into it; locked items are bought
// from it. Every change bumps Purse::changes, so the purse chips on screen know to count to the new balance.
#include <cstdint>

namespace velmora {
class Engine;

class Purse {
  public:
    static constexpr const char* kCoinsKey = "Coins";
    static constexpr int kMaxCoins = 1'000'000'000;

    // The stored balance. Missing reads 0; a value of another type or below 0 reads 0 with a log line
    // naming the key (the entry is left for the next change to replace, the other entries are untouched).
    static int Balance(Engine& engine);
    // Adds coins (negative or zero amounts add nothing), stopping at kMaxCoins; stores and saves. Returns
    // the new balance.
    static int Add(Engine& engine, int coins);
    // Adds as Add does, but leaves the save to the caller when `save` is false: an action that changes
    // other keys too saves them all at once.
    static int Credit(Engine& engine, int coins, bool save);
    // Takes `coins` when the balance holds them (stores and saves) and returns true; otherwise changes
    // nothing and returns false.
    static bool Spend(Engine& engine, int coins);

    // Counts every change of the balance in this run.
    static inline uint64_t changes = 0;
};

}  // namespace velmora
