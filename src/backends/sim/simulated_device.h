#pragma once
// A desktop stand-in for the phone: the platform, folders and storage permission come from the settings'
// device block. The network is reachable unless a watch of the computer's own interfaces says otherwise
// (a game in a window), and switching it by hand (the headless driver's `net on` / `net off`) overrides
// both from then on. Vibration is written to the log. An address is opened only when it is a well-formed
// http or https address; anything else is refused with a log line. A desktop window hands the address
// to the system's browser; elsewhere it is only written to the log. Nothing is ever run through a shell.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/settings.h"
#include "platform/os/device.h"

namespace velmora {

class Log;

class SimulatedDevice : public Device {
  public:
    // The folders must already have "{data}" expanded. The pictures and gallery folders are created when
    // missing, as a phone has them.
    SimulatedDevice(const DeviceSimulation& settings, Log* log);

    NetworkReachability Reachability() const override;
    void Vibrate() override;
    void OpenUrl(const std::string& url) override;
    DevicePlatform Platform() const override { return platform_; }
    std::string PicturesFolder() const override { return picturesFolder_; }
    std::string GalleryFolder() const override { return galleryFolder_; }
    StoragePermission StorageAccess() const override { return storage_.load(); }

    // on: a local area network; off: none. Overrides the watch from now on.
    void SetNetwork(bool on);
    void SetReachability(NetworkReachability r) { override_ = r; }
    // Follows another source (a game in a window: a NetworkWatch of the computer's own interfaces) until
    // the network is switched by hand. The source is asked on every call, so it must not wait.
    void FollowNetwork(std::function<bool()> reachable) { follow_ = std::move(reachable); }
    // Where accepted addresses go (a desktop window: the system's browser); returns false with the reason
    // when it could not open the address. Without one, an accepted address is only logged.
    using Browser = std::function<bool(const std::string& url, std::string* error)>;
    void SetBrowser(Browser browser) { browser_ = std::move(browser); }
    void SetStorageAccess(StoragePermission p) { storage_ = p; }

    // The addresses that were accepted, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }
    int vibrations() const { return vibrations_; }

  private:
    Log* log_;
    DevicePlatform platform_;
    std::string picturesFolder_, galleryFolder_;
    std::atomic<StoragePermission> storage_;  // pictures are written off the main thread
    std::optional<NetworkReachability> override_;
    std::function<bool()> follow_;
    Browser browser_;
    std::vector<std::string> opened_;
    int vibrations_ = 0;
};

}  // namespace velmora
