#pragma once

namespace velmora {
class ClassRegistry;
// Registers the behaviours of this folder with their fields and content-callable operations.
void RegisterContestClasses(ClassRegistry& registry);
}  // namespace velmora
