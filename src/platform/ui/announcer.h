#pragma once
// What a screen reader is told, for a page's live region beside the canvas: the control the keyboard focus
// moves to (by its accessible name), the scene that comes in (its title), and the messages that appear
// (a label that comes into sight or changes its words while seen: "Saved to your closet", "230 more coins
// needed"), all in the player's language. The page's language follows the game's.
//
// Captions of buttons are read with their button, not as messages; a scene's own labels are taken as
// they stand when it comes in, so only its title is read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/handle.h"

namespace velmora {

class Engine;
class GameObject;
class Text;
class ControlNames;

class Announcer {
  public:
    struct Sinks {
        std::function<void(const std::string& text)> say;              // the live region's new text
        std::function<void(const std::string& languageTag)> language;  // "pt-BR"
    };
    explicit Announcer(Sinks sinks);
    ~Announcer();
    // Once a frame, after the keyboard focus.
    void Run(Engine& engine);

  private:
    struct Seen {
        Handle<Text> label;
        std::string text;
        bool visible = false;
    };
    void Rescan(Engine& engine, bool quiet);

    Sinks sinks_;
    std::unique_ptr<ControlNames> names_;
    Handle<GameObject> focus_;
    std::string scene_;
    uint64_t languageRevision_ = ~uint64_t{0};
    uint64_t treeVersion_ = ~uint64_t{0};
    std::vector<Seen> labels_;  // in the tree's order, which is the order they are read in
};

// Runs an announcer after the engine's pointer and keyboard pass.
void InstallAnnouncer(Engine& engine, Announcer::Sinks sinks);

}  // namespace velmora
