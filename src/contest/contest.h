#pragma once
// Contest: the end of a game. A short opening shows the judges (or first offers a rewarded video for better
// odds); the judges' animation then builds the leaderboard: the player's place is drawn, her figure is
// dressed from the recorded look, two rivals are dressed and named at random, and the names arrive.
#include <string>
#include <vector>

#include "contest/rewarded_video.h"
#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"
#include "platform/text/translations.h"
#include "shell/game_interfaces.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class Image;

class Contest : public Component, public LeaderBoardBuilder {
    VELMORA_COMPONENT(Contest)
  public:
    static void Bind(ClassBinder<Contest>& b);

    // The place thresholds, in single precision: r <= first is first place, else r <= second is second.
    static constexpr float kFirst = 0.60f, kSecond = 0.85f;
    static constexpr float kFirstAfterVideo = 0.85f, kSecondAfterVideo = 0.98f;
    // Some rival draws use this fixed bound instead of their list's length.
    static constexpr int kFixedBound = 16;
    static constexpr int kSlots = 3;
    static constexpr const char* kYou = PlayerText("YOU");
    // Below "Canvas".
    static constexpr const char* kVideoDialog = "PopUpDialog";
    static constexpr const char* kNamesAnimator = "NamesHolder/AnimationHolder";
    static constexpr const char* kNamesArrival = "NamesArrival";

    using SpriteList = std::vector<const SpriteAsset*>;
    SpriteList PamPams, BackHear, FrontHear, Shirt, Pants, Dress, LeftSock, RightSock, LeftShoe, RightShoe;
    // The wardrobe's empty item (pompoms and socks that come off), which the lists hold so that the
    // player's number finds it; a rival never wears it (see DrawItem). May be left unset.
    const SpriteAsset* EmptyItem = nullptr;

    // A rewarded video can be offered before the judging: set when the contest is created.
    static inline bool videoReady = false;
    // The player watched a rewarded video to the end: the next leaderboard uses the better odds, then clears
    // the flag.
    static inline bool videoWatched = false;
    // How the contest reaches the rewarded ad (see rewarded_video.h); tests put their own here.
    static inline RewardedVideo rewardedVideo = DefaultRewardedVideo();

    Handle<GameObject> NextScene, WaitForJudges, PrincessHolder, Sparkles;

    // The figures, slot by slot: BackHairObject1 ... RightShoeObject3.
    Handle<Image> BackHairObject1, FrontHairObject1, LeftPamObject1, RightPamObject1, ShirtObject1,
        PantsObject1, DressObject1, LeftSockObject1, RightSockObject1, LeftShoeObject1, RightShoeObject1;
    Handle<Image> BackHairObject2, FrontHairObject2, LeftPamObject2, RightPamObject2, ShirtObject2,
        PantsObject2, DressObject2, LeftSockObject2, RightSockObject2, LeftShoeObject2, RightShoeObject2;
    Handle<Image> BackHairObject3, FrontHairObject3, LeftPamObject3, RightPamObject3, ShirtObject3,
        PantsObject3, DressObject3, LeftSockObject3, RightSockObject3, LeftShoeObject3, RightShoeObject3;

    // Our girls differ in more than hair and clothes: each figure also has a body. The player's figure wears
    // her own girl's; the rivals wear two other girls', picked without a random draw.
    SpriteList Bodies;
    Handle<Image> BodyObject1, BodyObject2, BodyObject3;

    void OnCreated() override;
    void OnFirstFrame() override;

    // Builds and shows the leaderboard; every build draws afresh and overwrites the figures and names.
    void GenerateLeaderBoard() override;
    void SetActiveJudges();
    // The rewarded-video offer's two buttons. Both end with the offer closed and the judges on.
    void WatchVideo();
    void DeclineVideo();

    // The player's place for a draw r from 0 to 1.
    static int PlaceFor(float r, bool afterVideo);
    // The place the last leaderboard gave the player (0 before the first).
    int PlaceDrawn() const { return placeDrawn_; }

  private:
    friend struct ContestProbe;  // tests reach DressOn directly

    enum Part {
        BackHair,
        FrontHair,
        LeftPam,
        RightPam,
        ShirtPart,
        PantsPart,
        DressPart,
        LeftSockPart,
        RightSockPart,
        LeftShoePart,
        RightShoePart,
        kParts
    };
    // The image fields of the figures, slot by slot in the order above.
    static Handle<Image> Contest::*const kFigureFields[kSlots][kParts];
    static Handle<Image> Contest::*const kBodyFields[kSlots];

    Sequence Initialize();
    std::string GetRandomName();
    void DressOn(int place);
    void DressPlayer(int slot);
    void DressRival(int slot, int shoeBound, int sockBound);
    // One of a rival's draws, below bound, as the number of the item she wears from the list: the number
    // drawn, unless it lands on the empty item.
    int DrawItem(const SpriteList& list, int bound);

    Image& Figure(int slot, Part part) const;
    // The outfit of a figure: a dress, or shirt and pants; the worn one is switched on, the other off.
    void WearDress(int slot, bool dress);
    void Put(int slot, Part part, const SpriteList& list, int number, const char* listName);
    void PutBody(int slot, int girl);
    void CloseOfferAndJudge();
    // The video is over, however it ended: the offer closes and the judges come.
    void VideoFinished();

    std::vector<std::string> girlNames = {"Emma",    "Sophia", "Madison", "Zoey",    "Aubrey",
                                          "Arianna", "Hailey", "Peyton",  "Alexis",  "Mackenzie",
                                          "Kylie",   "Elena",  "Rachel",  "Vanessa", "Jessica"};
    bool videoShowing_ = false;  // a video is up; the offer's buttons wait for it
    int placeDrawn_ = 0;
};

}  // namespace velmora
