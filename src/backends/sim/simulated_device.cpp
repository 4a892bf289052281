/*
 * Builds a phone's state from the settings once, then answers the game from it. Network answers
 * come from a hand-set value, a followed source or a default, while vibrations are counted and
 * accepted addresses kept. An address must pass a check before it reaches the browser callback.
 */
#include "backends/sim/simulated_device.h"

#include <filesystem>

#include "platform/os/log.h"
#include "platform/text/quote.h"
#include "platform/web/web_address.h"

namespace velmora {

// Matching is exact: "Android" gives Other, and "Granted" or an empty permission gives NotAsked.
SimulatedDevice::SimulatedDevice(const DeviceSimulation& settings, Log* log)
    : log_(log),
      platform_(settings.platform == "android" ? DevicePlatform::Android : DevicePlatform::Other),
      picturesFolder_(settings.picturesFolder),
      galleryFolder_(settings.galleryFolder),
      storage_(settings.storagePermission == "granted"  ? StoragePermission::Granted
               : settings.storagePermission == "denied" ? StoragePermission::Denied
                                                        : StoragePermission::NotAsked) {
    // A phone has both folders; a failure here shows later as a failed copy, with its reason.
    std::error_code ec;
    // With an error_code, a folder that cannot be made does not throw, so construction goes on.
    if (!picturesFolder_.empty()) std::filesystem::create_directories(picturesFolder_, ec);
    if (!galleryFolder_.empty()) std::filesystem::create_directories(galleryFolder_, ec);
}

NetworkReachability SimulatedDevice::Reachability() const {
    // The hand-set value is tested first: after SetNetwork(true), a follow_ that returns false is
    // not even asked.
    if (override_) return *override_;
    if (follow_ && !follow_()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void SimulatedDevice::Vibrate() {
    ++vibrations_;
    if (log_) log_->Write("[sim] device: vibrate");
}

void SimulatedDevice::OpenUrl(const std::string& url) {
    // Addresses come from settings, content and the remote document: only a plain web address goes on.
    if (std::string why = CheckBrowserAddress(url); !why.empty()) {
        if (log_) log_->Write("[sim] device: refused to open " + Quote(url) + ": " + why);
        return;
    }
    // Kept before the browser is tried, so openedUrls() also holds addresses it failed to open,
    // repeats included.
    opened_.push_back(url);
    if (!browser_) {
        if (log_) log_->Write("[sim] device: open " + Clip(url));
        return;
    }
    std::string error;
    if (!browser_(url, &error)) {
        if (log_) log_->Write("[sim] device: the browser could not open " + Clip(url) + ": " + Clip(error));
        return;
    }
    if (log_) log_->Write("[sim] device: opened " + Clip(url) + " in the browser");
}

void SimulatedDevice::SetNetwork(bool on) {
    // Switching on stores a value too; it does not hand control back to follow_.
    override_ = on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace velmora
