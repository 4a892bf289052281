#include "dressup/register_dressup.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterDressUpClasses(ClassRegistry&) {}
}  // namespace velmora
