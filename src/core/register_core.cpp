/*
 * Registers GlobalVariables, the one class named here, with the given registry.
 */
#include "core/register_core.h"

#include "core/global_variables.h"
#include "platform/object/class_registry.h"

namespace velmora {
void RegisterCoreClasses(ClassRegistry& registry) {
    registry.Register<GlobalVariables>();
}
}  // namespace velmora
