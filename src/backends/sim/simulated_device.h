#pragma once
// A desktop stand-in for the phone: the platform, folders and storage permission come from the settings'
// device block; the network is switched by hand (the headless driver's `net on` / `net off`). Vibration
// and opened addresses are written to the log and kept, and nothing is ever run.
#include <atomic>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/settings.h"

namespace velmora {

class Log;

class SimulatedDevice : public Device {
  public:
    // The folders must already have "{data}" expanded. The pictures and gallery folders are created when
    // missing, as a phone has them.
    SimulatedDevice(const DeviceSimulation& settings, Log* log);

    NetworkReachability Reachability() const override { return reachability_; }
    void Vibrate() override;
    void OpenUrl(const std::string& url) override;
    DevicePlatform Platform() const override { return platform_; }
    std::string PicturesFolder() const override { return picturesFolder_; }
    std::string GalleryFolder() const override { return galleryFolder_; }
    StoragePermission StorageAccess() const override { return storage_.load(); }

    // on: a local area network; off: none.
    void SetNetwork(bool on);
    void SetReachability(NetworkReachability r) { reachability_ = r; }
    void SetStorageAccess(StoragePermission p) { storage_ = p; }

    const std::vector<std::string>& openedUrls() const { return opened_; }
    int vibrations() const { return vibrations_; }

  private:
    Log* log_;
    DevicePlatform platform_;
    std::string picturesFolder_, galleryFolder_;
    std::atomic<StoragePermission> storage_;  // pictures are written off the main thread
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> opened_;
    int vibrations_ = 0;
};

// Text from outside made safe for one log line: control characters become '?', long text is cut.
std::string OneLogLine(const std::string& text, size_t max = 300);

}  // namespace velmora
