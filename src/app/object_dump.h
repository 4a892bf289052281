#pragma once
// JSON pictures of objects and classes for the headless driver's dump, find and statics commands.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace velmora {

class Engine;
class GameObject;

nlohmann::json DumpObject(Engine& engine, const GameObject& obj, const std::string& onlyClass);
nlohmann::json FindClass(Engine& engine, const std::string& className);
// Throws std::invalid_argument for an unknown class.
nlohmann::json DumpStatics(Engine& engine, const std::string& className);

}  // namespace velmora
