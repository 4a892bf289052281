#pragma once
// DialogBackPressResult: a relay for a control anywhere in the scene. It records the dialog's state or the
// player's answer on the save-picture dialog, which it finds by the name its object takes at set-up
// ("DialogSavePictureManager").
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;
class DialogSavePictureManager;

class DialogBackPressResult : public Component {
    VELMORA_COMPONENT(DialogBackPressResult)
  public:
    static void Bind(ClassBinder<DialogBackPressResult>& b);

    void SetResult(bool result);
    void SetState(bool state);

  private:
    DialogSavePictureManager& Dialog() const;
};

}  // namespace velmora
