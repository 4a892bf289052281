#include "shell/register_shell.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterShellClasses(ClassRegistry&) {}
}  // namespace velmora
