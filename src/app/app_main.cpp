#include "app/app_main.h"

namespace velmora {
int AppMain(int, char**) { return 0; }
}  // namespace velmora
