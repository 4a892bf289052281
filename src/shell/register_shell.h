#pragma once

namespace velmora {
class ClassRegistry;
// Registers the behaviours of this folder with their fields and content-callable operations.
void RegisterShellClasses(ClassRegistry& registry);
}  // namespace velmora
