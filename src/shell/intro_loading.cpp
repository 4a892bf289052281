/*
 * Registers one operation by name, through which the intro asks the engine for the scene "Splash".
 */
#include "shell/intro_loading.h"

#include "platform/class_registry.h"
#include "platform/engine.h"

namespace velmora {

void IntroLoading::Bind(ClassBinder<IntroLoading>& b) {
    b.Op("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

void IntroLoading::LoadSpashScreen() {
    engine().LoadScene("Splash");
}

}  // namespace velmora
