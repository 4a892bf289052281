#pragma once
// PromotedGameButton: a button that leads to the game the remote document promotes ("New!" in "Main" and
// the PLAY of the pop-up it opens). Until a document has come with an address that can be opened, the
// button is faded and takes no press, so that no control shows that cannot act: without a connection the
// document never comes in that run. Its picture, when given, shows the document's picture once it is in.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class RawImage;

class PromotedGameButton : public Component {
    VELMORA_COMPONENT(PromotedGameButton)
  public:
    static void Bind(ClassBinder<PromotedGameButton>& b);
    // How much of a control that cannot act still shows.
    static constexpr float kDisabledAlpha = 0.4f;

    void OnFirstFrame() override;
    // The document may come in while the scene is on.
    void OnFrame() override;
    // Opens the promoted game's address (through JsonManager); nothing before the document is in.
    void OpenPromotedGame();

    Handle<RawImage> picture;

  private:
    void Refresh();
    bool usable_ = false;
    bool refreshed_ = false;
};

}  // namespace velmora
