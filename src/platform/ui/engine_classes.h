#pragma once
// Registers the engine's own components (the UI kit, animators, audio, particles) and installs the
// UI event system's pointer pass on an engine.

namespace velmora {
class ClassRegistry;
class Engine;

void RegisterEngineClasses(ClassRegistry& registry);
void InstallPointerDispatch(Engine& engine);
}  // namespace velmora
