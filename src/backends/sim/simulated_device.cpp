#include "backends/sim/simulated_device.h"

#include <filesystem>

#include "platform/log.h"

namespace velmora {

std::string OneLogLine(const std::string& text, size_t max) {
    std::string out;
    out.reserve(std::min(text.size(), max));
    for (char c : text) {
        if (out.size() >= max) return out + "...";
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    return out;
}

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
    if (!picturesFolder_.empty()) std::filesystem::create_directories(picturesFolder_, ec);
    if (!galleryFolder_.empty()) std::filesystem::create_directories(galleryFolder_, ec);
}

void SimulatedDevice::Vibrate() {
    ++vibrations_;
    if (log_) log_->Write("[sim] device: vibrate");
}

void SimulatedDevice::OpenUrl(const std::string& url) {
    // A desktop run only notes the address; it never reaches a shell or a browser.
    opened_.push_back(url);
    if (log_) log_->Write("[sim] device: open " + OneLogLine(url));
}

void SimulatedDevice::SetNetwork(bool on) {
    reachability_ =
        on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace velmora
