#pragma once
// What the purse's actions share: one player action (a purchase, a gift, a day's coins, a prize) is one
// write of the preference store, and a write that fails tells the player instead of passing for done.
#include <functional>

#include "platform/text/translations.h"

namespace velmora {
class Engine;

// The message pop-up's title when an action could not be stored.
inline constexpr const char* kNotSavedTitle = PlayerText("Not saved");
inline constexpr const char* kNotSavedMessage =
    PlayerText("The game could not store this. Nothing has changed.");

// Runs `changes`, whose saves land in one write of the store. True when it was written. When the write
// fails the store is as it was before `changes` ran, the player is told ("Not saved") and the result is
// false: the caller then puts back what it changed outside the store. A failure thrown by `changes` writes
// nothing, puts the store back and goes on to the caller.
bool SaveAsOne(Engine& engine, const std::function<void()>& changes);

// "Not saved" on the current scene's message pop-up (a line in the log where the scene has none).
void ShowNotSaved(Engine& engine);

}  // namespace velmora
