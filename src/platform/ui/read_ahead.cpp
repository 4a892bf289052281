/*
 * When the component is enabled, gathers the listed objects whose handles still resolve and passes
 * them to the engine in one call.
 */
#include "platform/ui/read_ahead.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"

namespace velmora {
void ReadAhead::Bind(ClassBinder<ReadAhead>& b) {
    b.Field("objects", &ReadAhead::objects);
}

void ReadAhead::OnEnabled() {
    std::vector<const GameObject*> live;
    for (const Handle<GameObject>& o : objects)
        if (o) live.push_back(o.get());
    engine().ReadAhead(live);
}
}  // namespace velmora
