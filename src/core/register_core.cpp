#include "core/register_core.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterCoreClasses(ClassRegistry&) {}
}  // namespace velmora
