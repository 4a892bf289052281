#pragma once
// The scene loader: builds a scene's object tree from content/scenes/NAME.json, sets the components'
// fields, resolves references once the tree exists, and checks everything against the class registry
// and the asset catalog. Broken content is refused with the file and the place in it.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct AnimatorController;
class ClassRegistry;
class AssetCatalog;
class Engine;
class Scene;
class GameObject;
struct ContentContext;

class SceneLoader {
  public:
    SceneLoader(const ClassRegistry& registry, const AssetCatalog& assets, std::filesystem::path contentDir);
    ~SceneLoader();

    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    // Builds the scene without running any hook; throws ContentError on broken content.
    std::unique_ptr<Scene> Build(std::string_view name, Engine& engine);
    const AnimatorController* FindController(const std::string& scene, std::string_view name);
    // Builds every shipped scene (and every shared animator) and returns one message per problem.
    std::vector<std::string> ValidateAll(Engine& engine);
    // The scene file's contents, read once and kept; nullptr when it cannot be read (loading it says why).
    const nlohmann::json* SceneDocument(std::string_view name);

  private:
    struct Doc;  // a scene file read once: its JSON and its own animator controllers
    const Doc& LoadDoc(std::string_view name);
    const AnimatorController* SharedController(std::string_view name);
    // Reads a controller through the reader the UI kit registered.
    std::shared_ptr<const AnimatorController> ReadController(const std::string& name, const nlohmann::json& j,
                                                             ContentContext& ctx) const;
    // depth: 1 for a root object.
    void BuildObject(const nlohmann::json& j, Scene& scene, GameObject* parent, ContentContext& ctx,
                     int depth);

    const ClassRegistry& registry_;
    const AssetCatalog& assets_;
    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<Doc>, std::less<>> docs_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> shared_;
};

}  // namespace velmora
