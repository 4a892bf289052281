/*
 * Registers Press by name, so that a button's bound call can reach it.
 */
#include "backends/sim/simulated_ad_control.h"

#include "platform/object/class_registry.h"

namespace velmora {

void SimulatedAdControl::Bind(ClassBinder<SimulatedAdControl>& b) {
    b.Op("Press", &SimulatedAdControl::Press);
}

}  // namespace velmora
