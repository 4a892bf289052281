/*
 * Gathers once a frame what should be spoken into one string and hands it to the say sink. The
 * order is fixed: the title of a scene that has just come in, then labels that appeared or
 * changed, then the newly focused control. Labels are remembered with their last text and
 * visibility; a rescan rebuilds that list when the tree or scene changes, and the pass after it
 * compares each label with what was remembered. The installer hooks all this behind the engine's
 * existing input pass.
 */
#include "platform/ui/announcer.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/text/translations.h"
#include "platform/ui/accessible_name.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/text.h"

namespace velmora {
namespace {
// Bytes from 0x80 up count as letters, so UTF-8 text in other scripts passes, while "120" or "3/5"
// does not.
bool HasLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}

bool UnderButton(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->Get<Button>()) return true;
    return false;
}

// Joins pieces so that they are heard apart: "Saved" and "Shop" give "Saved. Shop", "Ready!" and
// "Shop" give "Ready! Shop".
void Add(std::string& out, const std::string& text) {
    if (text.empty()) return;
    if (!out.empty())
        out += std::string_view(".!?…:").find(out.back()) != std::string_view::npos ? " " : ". ";
    out += text;
}

template <class F>
void ForEachObject(GameObject& o, const F& f) {
    f(o);
    for (const auto& child : o.children()) ForEachObject(*child, f);
}

// The scene's title: the label on its "Title" banner.
std::string SceneTitle(Engine& engine) {
    Scene* scene = engine.CurrentScene();
    if (!scene) return "";
    std::string title;
    for (const auto& root : scene->roots())
        ForEachObject(*root, [&](GameObject& o) {
            if (!title.empty() || o.name() != "Title" || !o.activeInHierarchy()) return;
            ForEachObject(o, [&](GameObject& below) {
                if (const Text* t = below.Get<Text>(); t && title.empty() && HasLetter(t->text))
                    title = t->text;
            });
        });
    return title;
}
}  // namespace

Announcer::Announcer(Sinks sinks) : sinks_(std::move(sinks)) {}
Announcer::~Announcer() = default;

void Announcer::Run(Engine& engine) {
    if (!names_) names_ = std::make_unique<ControlNames>(engine.contentDir().string());
    Translations* translations = engine.services().translations;
    auto shown = [&](const std::string& english) -> std::string {
        return translations ? translations->Shown(english) : english;
    };
    // The remembered revision starts at the largest value, so the first pass normally reports the
    // language too.
    if (translations && translations->revision() != languageRevision_) {
        languageRevision_ = translations->revision();
        const LanguageInfo* info = Translations::Find(translations->language());
        if (sinks_.language && info) sinks_.language(std::string(info->tag));
    }
    std::string out;
    const bool sceneChanged = engine.CurrentSceneName() != scene_;
    if (sceneChanged) {
        scene_ = engine.CurrentSceneName();
        Add(out, shown(SceneTitle(engine)));
    }
    // Must come before the loop below, which looks only at remembered labels; a new one would
    // otherwise be missed this frame.
    if (sceneChanged || engine.treeVersion() != treeVersion_) Rescan(engine, sceneChanged);
    for (Seen& seen : labels_) {
        Text* t = seen.label.get();
        if (!t) continue;
        const bool visible = t->gameObject().activeInHierarchy() && t->enabled() && HasLetter(t->text);
        if (visible && (!seen.visible || t->text != seen.text)) Add(out, shown(t->text));
        // Stored even when nothing was said: a hidden label keeps up with its words, and one shown
        // again is read again.
        seen.visible = visible;
        seen.text = t->text;
    }
    GameObject* focused = engine.keyboardFocus ? engine.keyboardFocus->Focused() : nullptr;
    if (focused != focus_.get()) {
        focus_ = focused ? focused->handle() : Handle<GameObject>();
        if (focused) Add(out, shown(names_->EnglishName(*focused)));
    }
    if (!out.empty() && sinks_.say) sinks_.say(out);
}

// The labels of the loaded scenes, captions left out; a label met for the first time counts as unseen,
// so one that comes with a pop-up is read, except when a whole scene comes in (quiet).
void Announcer::Rescan(Engine& engine, bool quiet) {
    treeVersion_ = engine.treeVersion();
    // Points into labels_, so the new list is built apart and replaces the old one only at the
    // end.
    std::unordered_map<const Text*, const Seen*> known;
    for (const Seen& s : labels_)
        if (s.label) known.emplace(s.label.get(), &s);
    std::vector<Seen> next;
    for (Scene* scene : engine.LoadedScenes())
        for (const auto& root : scene->roots())
            ForEachObject(*root, [&](GameObject& o) {
                Text* t = o.Get<Text>();
                if (!t || UnderButton(o) || o.name() == "Title") return;
                if (auto it = known.find(t); it != known.end()) {
                    // Keeps the old text and visibility, so a rescan alone does not repeat a
                    // label.
                    next.push_back(*it->second);
                    return;
                }
                Seen s{t->SelfHandle(), t->text, false};
                // Marked as already seen, so the pass that follows stays silent about it.
                if (quiet) s.visible = o.activeInHierarchy() && t->enabled() && HasLetter(t->text);
                next.push_back(s);
            });
    labels_ = std::move(next);
}

void InstallAnnouncer(Engine& engine, Announcer::Sinks sinks) {
    auto announcer = std::make_shared<Announcer>(std::move(sinks));
    auto before = engine.uiInputPass;
    // std::function needs a copyable callable, hence the shared announcer, which lives as long as
    // the hook.
    engine.uiInputPass = [before, announcer](Engine& e) {
        if (before) before(e);
        announcer->Run(e);
    };
}

}  // namespace velmora
