#pragma once
// SplashScene: counts the launch under "appStartedNumber", lights sixteen stars one every 0.05 seconds
// and then opens "Main" asynchronously.
#include <memory>
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class Image;
struct AsyncLoad;

class SplashScene : public Component {
    VELMORA_COMPONENT(SplashScene)
  public:
    static void Bind(ClassBinder<SplashScene>& b);
    static constexpr const char* kLaunchCountKey = "appStartedNumber";
    static constexpr int kStarCount = 16;

    void OnFirstFrame() override;

    // Parent of the stars: children 0 to 15 are the stars, in order.
    Handle<GameObject> StarsHolder;

  private:
    Sequence LoadScene();

    int appStartedNumber = 0;
    std::shared_ptr<AsyncLoad> progress;  // not used by any step
    Handle<Image> progressBar;
    float myProgress = 0;
    std::string sceneToLoad;
    int numbOfStar = -1;
};

}  // namespace velmora
