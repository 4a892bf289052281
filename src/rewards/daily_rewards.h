#pragma once
// DailyRewards: the daily reward panel. When its object is created it compares today's date with the last
// visit, decides which day of the six-day cycle is due, brings the panel in with that day highlighted and
// stores the day; the take button counts the day's coins up on the coin label, and the panel leaves.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"
#include "platform/text/date_time.h"

namespace velmora {
template <class T>
class ClassBinder;
class Culture;
class Text;

class DailyRewards : public Component {
    VELMORA_COMPONENT(DailyRewards)
  public:
    static void Bind(ClassBinder<DailyRewards>& b);

    static constexpr const char* kLevelKey = "LevelReward";
    static constexpr const char* kVisitKey = "VremeQuit";
    static constexpr const char* kPanel = "DailyReward";
    static constexpr const char* kCoinLabel =
        "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
    static constexpr int kDays = 6;
    static constexpr float kCountStepSeconds = 0.07f;
    static constexpr float kLeaveAfterCountSeconds = 0.2f;

    // How today's date stands to the last visit.
    enum class DayChange { NextDay, BrokenCycle, SameDay };
    // The day-change rule on the calendar parts of the last visit (q) and of today (e).
    static DayChange Classify(int qDay, int qMonth, int qYear, int eDay, int eMonth, int eYear);

    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnQuit() override { RecordVisitTime(); }

    void Collect();
    void TakeReward();
    void TakeSixthReward();
    Sequence moneyCounter(int kolicina);
    // Content closes the panel with it on the sixth day, when no count sends it away.
    void HideAfterSixtDay();

    // Coins counted for each day of the cycle, by day 0 to 6 (the sixth day's are never counted).
    static inline std::vector<int> DailyRewardAmount{0, 100, 200, 300, 400, 500, 1000};
    static inline int LevelReward = 0;
    // The date (day.month.year) whose day this run has already advanced: a panel created again on that date
    // before the visit time was rewritten (a return to "Main" without a pause, as after closing the sixth
    // day) must not count the same new day a second time. Empty until a day is shown.
    static inline std::string advancedOn;

  private:
    void ShowDay(int n);
    void SetActiveDay(int dayNumber);
    void RecordVisitTime();
    void PlayOnPanel(const std::string& state);

    int OneDayTime = 86400;
    bool rewardCompleted = false;
    std::vector<int> availableSixthReward;
    int sixDayCount = 0;
    int typeOfSixReward = 0;
    Handle<Text> moneyText;
    const Culture* format = nullptr;
    DateTime quitTime;
    std::string lastPlayDate;
    std::string timeQuitString;
    std::string enterDay, enterMonth, enterYear;
    std::string quitDay, quitMonth, quitYear;
};

}  // namespace velmora
