#include "pictures/register_pictures.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterPicturesClasses(ClassRegistry&) {}
}  // namespace velmora
