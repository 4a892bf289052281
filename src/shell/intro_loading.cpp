/*
 * Opens the "Splash" scene when content calls the bound operation, whose name must match the
 * string here.
 */
#include "shell/intro_loading.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"

namespace velmora {

void IntroLoading::Bind(ClassBinder<IntroLoading>& b) {
    b.Op("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

void IntroLoading::LoadSpashScreen() {
    engine().LoadScene("Splash");
}

}  // namespace velmora
