/*
 * Code under test sees the outside world through the const overrides, which hand back whatever the
 * public fields hold at that moment, so a test may change a field between two calls. Vibrate and
 * OpenUrl only add to a count and a list; nothing here clears them, so they hold totals since
 * construction.
 */
#pragma once
// A device for tests: every fact is a field the test sets, and every action is kept.
#include <string>
#include <vector>

#include "platform/os/device.h"

namespace velmora::testing {

class RecordingDevice : public Device {
  public:
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    DevicePlatform platform = DevicePlatform::Other;
    std::string picturesFolder;
    std::string galleryFolder;
    StoragePermission storage = StoragePermission::Granted;

    std::vector<std::string> openedUrls;
    int vibrations = 0;

    // Covers two reachability values; a test that needs another sets the field itself.
    void SetNetwork(bool on) {
        reachability =
            on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }

    NetworkReachability Reachability() const override { return reachability; }
    void Vibrate() override { ++vibrations; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    DevicePlatform Platform() const override { return platform; }
    std::string PicturesFolder() const override { return picturesFolder; }
    std::string GalleryFolder() const override { return galleryFolder; }
    StoragePermission StorageAccess() const override { return storage; }
};

}  // namespace velmora::testing
