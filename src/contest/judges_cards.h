#pragma once
// JudgesCards: the judges' verdict once the leaderboard stands. Their three score cards follow the place
// the player drew (first: 9 to 10, second: 7 to 9, third: 5 to 8), a line under the podium names one
// thing of her look they loved, and a third place is greeted more quietly than a win: the fanfare softer,
// fewer sparkles. With a theme of the day the stars of her look decide what the place leaves open: where
// in the place's range the cards fall (five stars: its top, none: its bottom) and which item the line
// praises (one that fits the theme; a look that fits nothing hears so). Its draws come from the game's
// generator after the leaderboard's own, so the order of those stays as it is.
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Contest;
class ContestTheme;
class Image;
class ParticleSystem;
class Text;

class JudgesCards : public Component {
    VELMORA_COMPONENT(JudgesCards)
  public:
    static void Bind(ClassBinder<JudgesCards>& b);

    struct Range {
        int low, high;  // both included
    };
    // The cards' range for places 1, 2 and 3.
    static constexpr Range kCardRange[3] = {{9, 10}, {7, 9}, {5, 8}};
    static constexpr int kLowestCard = 5;
    static constexpr const char* kVerdictState = "Verdict";

    Handle<Contest> Leaderboard;  // the contest whose place the cards follow
    Handle<ContestTheme> Theme;   // the day's theme, when the contest has one
    std::vector<Handle<Image>> Cards;
    std::vector<const SpriteAsset*> Scores;  // the cards 5 to 10
    Handle<Text> LovedLine;
    // What each item is called in the judges' line, by item number; an empty name is never praised (the
    // empty pompoms and socks), a number without a name is called by its category.
    std::vector<std::string> HairWords, DressWords, ShirtWords, PantsWords, PamPamWords, SockWords, ShoeWords;
    std::vector<Handle<ParticleSystem>> Sparkles;
    float SecondPlaceSparkles = 0.7f, ThirdPlaceSparkles = 0.35f;
    float ThirdPlaceFanfare = 0.45f;  // of the fanfare's own volume

    // Called by the judges' animation right after the leaderboard is built.
    void ShowVerdict();

    const std::vector<int>& scores() const { return scores_; }

    // The cards' range for a place, narrowed by the stars when there are any (-1: none).
    static Range CardsFor(int place, int stars);

  private:
    std::string LovedItem();
    std::string LovedLineFor(int stars);
    void Quieten(int place);

    std::vector<int> scores_;
    std::vector<float> sparkleRates_;  // as the content set them
};

}  // namespace velmora
