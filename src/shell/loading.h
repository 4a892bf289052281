#pragma once
// Loading: the transition scene's behaviour. One second after it starts it opens the scene whose number
// the last scene change left in GlobalVariables::sceneToLoad.
#include <string>
#include <string_view>

#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class Loading : public Component {
    VELMORA_COMPONENT(Loading)
  public:
    static void Bind(ClassBinder<Loading>& b);
    static constexpr float kDelay = 1.0f;

    // The scene of a scene number (0 "Main" ... 4 "Contest"); empty for any other number. The table is
    // the same whichever way the player travels.
    static std::string_view SceneForNumber(int number);

    void OnFirstFrame() override;
    // Called by name after the delay.
    void Load();

  private:
    std::string nameOfScene;
};

}  // namespace velmora
