#pragma once
// LookCloset: the player's closet of saved looks, kept between launches in "looks.json" in the data folder
// (see look_closet_file.h) with a 256 x 256 picture of each look beside it. The heart hanger saves the
// look she wears now (a short "Saved to your closet" confirms it); when all twelve places are taken the
// oldest look makes room, but only after the player agrees. The closet's panel shows the pictures: a tap
// puts that look on through the wardrobe's tools, the small cross lets it go after a question.
//
// The files are written as the preference store writes its own: a temporary file, flushed, renamed over
// the old one, the folder flushed. A damaged file is moved aside and logged, and the looks that read well
// are kept and written back.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dressup/look_closet_file.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/math.h"
#include "platform/sequences/sequence.h"
#include "platform/text/translations.h"

namespace velmora {
template <class T>
class ClassBinder;
class CanvasGroup;
class GameObject;
class LookTools;
class MenuManager;
class Text;
class Texture;

class LookCloset : public Component {
    VELMORA_COMPONENT(LookCloset)
  public:
    static void Bind(ClassBinder<LookCloset>& b);

    static constexpr int kThumbnailSide = 256;
    // A thumbnail file larger than this is not one the closet wrote (a 256 x 256 picture of noise, stored
    // without compression, is under 200 KB); it is not read.
    static constexpr uint64_t kMaxThumbnailBytes = 512 * 1024;
    static constexpr float kToastSeconds = 1.6f;
    // Back-key states while the panel is open, and while a question stands over it.
    static constexpr int kPanelOpen = 11;
    static constexpr int kQuestionOpen = 12;
    static constexpr int kNothingOpen = 1;
    static constexpr const char* kSavedText = PlayerText("Saved to your closet");
    static constexpr const char* kFullQuestion =
        PlayerText("Your closet is full.\nLet the oldest look go to make room?");
    static constexpr const char* kDeleteQuestion = PlayerText("Let this look go\nfrom your closet?");

    // The wardrobe's tools put looks on (and give the item lists that saved looks must fit). Without them
    // (a scene that only saves looks) the closet saves and deletes but wears nothing.
    Handle<LookTools> Tools;
    Handle<MenuManager> Menus;
    // The panel with one place per look (a button; its child "Thumbnail" a raw image).
    Handle<GameObject> Panel;
    std::vector<Handle<GameObject>> Places;
    Handle<GameObject> EmptyNote;  // shown while the closet is empty
    Handle<Text> Count;            // how full the closet is: "5/12"
    Handle<GameObject> Question;
    Handle<Text> QuestionText;
    Handle<GameObject> Toast;
    // Whose picture the thumbnail is: the girl's rectangle, filled out to a square with ThumbnailFill.
    Handle<GameObject> Subject;
    Color ThumbnailFill{1.f, 0.85f, 0.92f, 1.f};
    // Faded out for the frame the picture is taken from.
    std::vector<Handle<CanvasGroup>> HideWhileTaking;

    void OnCreated() override;
    void OnFrame() override;

    void SaveLook();
    void WearLook(int index);
    void DeleteLook(int index);
    // The cross on a look: asks first.
    void AskDeleteLook(int index);
    void AnswerYes();
    void AnswerNo();
    void OpenCloset();
    void CloseCloset();

    const std::vector<SavedLook>& Looks() const { return looks_; }
    std::string FilePath() const;

  private:
    enum class Pending { None, MakeRoom, Delete };
    // Marks the closet busy while TakeAndStore runs, and free again however it ends.
    Sequence SaveSteps();
    Sequence TakeAndStore();
    // A free look number: one above the highest, or the lowest unused once the highest is INT_MAX.
    int NextId() const;
    Sequence ShowToast();
    // Reads the pictures of the looks the panel shows, off the frame, and puts them in their places.
    Sequence ReadPictures();
    void Load();
    // Writes looks.json; false (logged) when it fails.
    bool Store();
    void Keep(const SavedLook& look);
    // The full closet's answer: the oldest looks make room for this one.
    void MakeRoomFor(const SavedLook& look);
    // A look just stored: its place, its picture, the short message.
    void Shown(const SavedLook& look);
    // Nothing of the look is kept (its picture goes); the player is told.
    void NotSaved(const SavedLook& look, const std::string& why);
    void Remove(int index);
    // False (logged once) when "looks/" is a link: the closet never follows one, and goes without pictures.
    bool PicturesFolderUsable();
    // Deletes a look's picture; a failure is logged and the picture stays.
    void DeletePicture(const SavedLook& look);
    // A question that closed without an answer (the back key): its look waiting for room goes.
    void ForgetUnanswered();
    bool QuestionShown() const;
    void Refresh();
    void Ask(const char* question, Pending pending, int index);
    void CloseQuestion();
    ClosetLimits Limits() const;
    void SetAside(const std::string& reason);

    std::vector<SavedLook> looks_;
    std::map<int, std::shared_ptr<const Texture>> pictures_;  // by look number; read when first shown
    std::set<int> asked_;  // look numbers whose pictures were read or are on the way
    bool saving_ = false;
    bool linkLogged_ = false;
    Pending pending_ = Pending::None;
    int pendingIndex_ = -1;
    // The look waiting for room in a full closet (its picture is written already).
    SavedLook waiting_;
};

}  // namespace velmora
