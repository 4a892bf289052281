#pragma once

namespace velmora {
class ClassRegistry;
// Registers every class the content may name: the engine's own components and the game's behaviours.
void RegisterAllClasses(ClassRegistry& registry);
}  // namespace velmora
