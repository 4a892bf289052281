/*
 * Each frame compares a change counter with the last one seen and reads the stored balance only
 * when they differ. A balance above the current target starts a count from the number on the
 * label, while one below that number is shown directly. The frames that follow move the label by
 * elapsed time.
 */
#include "rewards/purse_chip.h"

#include <algorithm>
#include <string>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/text.h"
#include "rewards/purse.h"
#include "shell/sound_manager.h"

namespace velmora {

void PurseChip::Bind(ClassBinder<PurseChip>& b) {
    b.Field("label", &PurseChip::label)
        .Field("coinSound", &PurseChip::coinSound)
        .Field("gain", &PurseChip::gain)
        .Field("countSeconds", &PurseChip::countSeconds)
        .Field("shown", &PurseChip::shown, Settable::No)
        .Field("target", &PurseChip::target, Settable::No)
        .Field("countFrom", &PurseChip::countFrom, Settable::No)
        .Field("counted", &PurseChip::counted, Settable::No);
}

void PurseChip::OnFirstFrame() {
    // Coins earned before this frame count as already seen, so they appear without a count.
    seenChanges = Purse::changes;
    target = Purse::Balance(engine());
    Show(target);
    ShowGain(0);
}

void PurseChip::OnFrame() {
    if (seenChanges != Purse::changes) {
        seenChanges = Purse::changes;
        const int balance = Purse::Balance(engine());
        if (balance < shown) {
            // Coins spent leave at once; only arrivals are counted.
            target = balance;
            Show(balance);
            return;
        }
        if (balance > target) {
            // A count that runs already goes on from where it is to the new balance.
            countFrom = shown;
            // With 150 shown on the way from 100 to 200, 50 more coins give a count from 150 to
            // 250 over the full time, with "+100" beside it.
            counted = 0;
            target = balance;
            ShowGain(target - countFrom);
            if (coinSound && coinSound->clip && SoundManager::soundOn == 1) coinSound->Play();
        }
    }
    if (shown == target) return;
    // Unscaled: the chip counts while an ad or a lost network holds the game's time.
    counted += engine().time().unscaledDeltaTime;
    // A zero or negative duration finishes in this frame instead of dividing by it.
    const float f = countSeconds > 0 ? std::min(1.f, counted / countSeconds) : 1.f;
    // In double, because a float cannot hold every whole number above 16,777,216.
    const double value = countFrom + (static_cast<double>(target) - countFrom) * f;
    Show(f >= 1.f ? target : static_cast<int>(value));
    if (shown == target) ShowGain(0);
}

void PurseChip::ShowGain(int coins) {
    if (!gain) return;
    gain->gameObject().SetActive(coins > 0);
    gain->SetText("+" + std::to_string(coins));
}

void PurseChip::Show(int coins) {
    shown = coins;
    if (label) label->SetText(std::to_string(coins));
}

}  // namespace velmora
