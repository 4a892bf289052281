#include "shell/pop_up_stack.h"

#include <algorithm>

#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"
#include "shell/menu.h"

namespace velmora {

void PopUpStack::Bind(ClassBinder<PopUpStack>&) {}

namespace {
constexpr const char* kPopUps = "PopUps";

bool IsOpenPopUp(const GameObject& o) {
    const Menu* menu = o.Get<Menu>();
    return menu && o.activeInHierarchy() && o.Find(PopUpStack::kWindow) && menu->IsOpen();
}

// A panel of the scene drawn over the canvas (the daily reward's, a root after "Canvas") lies over every
// pop-up here while its shade is up, though no Menu drives it.
bool PanelOverTheCanvas(const GameObject& canvas) {
    if (!canvas.scene() || canvas.parent()) return false;
    bool over = false;
    for (const auto& root : canvas.scene()->roots()) {
        if (root.get() == &canvas) {
            over = true;
        } else if (over && root->activeInHierarchy()) {
            const GameObject* shade = root->Find(PopUpStack::kShade);
            if (shade && shade->parent() == root.get() && shade->activeInHierarchy() &&
                root->Find(PopUpStack::kWindow))
                return true;
        }
    }
    return false;
}

// The parts of a pop-up that hiding covers: its window and its shade.
template <class Fn>
void ForParts(const GameObject& popUp, Fn fn) {
    for (const char* part : {PopUpStack::kWindow, PopUpStack::kShade})
        if (GameObject* o = popUp.Find(part)) fn(*o);
}
}  // namespace

bool PopUpStack::IsHidden(const GameObject& popUp) {
    bool hidden = false;
    ForParts(popUp, [&](GameObject& part) {
        if (const CanvasGroup* g = part.Get<CanvasGroup>(); g && g->alpha == 0 && !g->blocksRaycasts)
            hidden = true;
    });
    return hidden;
}

void PopUpStack::Hide(GameObject& popUp, bool hidden) {
    // A group of its own on each part rather than a switch: what lies below goes on as it was (its
    // behaviours keep running and its animation keeps its place).
    ForParts(popUp, [&](GameObject& part) {
        CanvasGroup* g = part.Get<CanvasGroup>();
        if (!g) g = part.Add<CanvasGroup>();
        g->alpha = hidden ? 0.f : 1.f;
        g->blocksRaycasts = !hidden;
    });
}

void PopUpStack::OnLateFrame() {
    std::vector<GameObject*> open;
    const GameObject& canvas = gameObject();
    for (size_t i = 0; i < canvas.childCount(); ++i) {
        GameObject* c = canvas.child(i);
        if (c->name() == kPopUps) {
            for (size_t k = 0; k < c->childCount(); ++k)
                if (IsOpenPopUp(*c->child(k))) open.push_back(c->child(k));
        } else if (IsOpenPopUp(*c)) {
            open.push_back(c);
        }
    }
    // Every open pop-up but the top one is under another; all of them are under a panel over the canvas.
    const size_t shown = PanelOverTheCanvas(canvas) ? 0 : 1;
    std::vector<Handle<GameObject>> under;
    for (size_t i = 0; i + shown < open.size(); ++i) under.push_back(open[i]->handle());
    for (auto& h : hidden_)
        if (h && std::find(under.begin(), under.end(), h) == under.end()) Hide(*h, false);
    for (auto& h : under)
        if (std::find(hidden_.begin(), hidden_.end(), h) == hidden_.end()) Hide(*h, true);
    hidden_ = std::move(under);
}

}  // namespace velmora
