/*
 * Turns a reachability value into its enumerator's spelling, as a static string the caller must
 * not free.
 */
#include "platform/os/device.h"

namespace velmora {

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators.
    return "NotReachable";
}

}  // namespace velmora
