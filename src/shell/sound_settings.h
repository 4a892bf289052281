#pragma once
// SoundSettings: the sound button. Its icon (the image of the button's first child) shows the switch,
// and a press flips the switch, which is stored under "SoundOn" so the next launch starts the same way.
#include "platform/content/assets.h"
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;
class Image;

class SoundSettings : public Component {
    VELMORA_COMPONENT(SoundSettings)
  public:
    static void Bind(ClassBinder<SoundSettings>& b);

    void OnFirstFrame() override { InitialiseSoundSettings(); }

    // Brings the switch and the icon in line with the store.
    void InitialiseSoundSettings();
    // Flips the switch, shows it on the icon and stores it.
    void SoundOnOff();

    const SpriteAsset* SoundOn = nullptr;
    const SpriteAsset* SoundOff = nullptr;

  private:
    Image& Icon() const;
};

}  // namespace velmora
