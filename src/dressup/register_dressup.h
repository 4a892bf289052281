#pragma once

namespace velmora {
class ClassRegistry;
// Registers the behaviours of this folder with their fields and content-callable operations.
void RegisterDressUpClasses(ClassRegistry& registry);
}  // namespace velmora
