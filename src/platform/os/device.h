#pragma once
// The device the game runs on: its network, vibration, the browser and store, which platform it is, and
// where it keeps pictures. A phone build implements it over the OS; desktop runs use a simulated device.
#include <string>

namespace velmora {

// As mobile engines report it: no network, a carrier data network, or a local area network (Wi-Fi, cable).
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class DevicePlatform { Android, Other };

// The state of the runtime permission to write shared storage (the public pictures folder, the gallery).
enum class StoragePermission { Granted, Denied, NotAsked };

const char* NetworkReachabilityName(NetworkReachability r);

class Device {
  public:
    virtual ~Device() = default;

    virtual NetworkReachability Reachability() const = 0;
    bool HasNetwork() const { return Reachability() != NetworkReachability::NotReachable; }

    // Makes the device vibrate once.
    virtual void Vibrate() = 0;
    // Opens the address in the browser, or in the store app for a store address. The address is data:
    // implementations open only what passes CheckBrowserAddress (platform/web/web_address.h), refuse the
    // rest with a log line, hand it to the OS as one argument and never build a command line from it.
    virtual void OpenUrl(const std::string& url) = 0;

    virtual DevicePlatform Platform() const = 0;
    bool IsAndroid() const { return Platform() == DevicePlatform::Android; }

    // Where the OS keeps public pictures (Android: the external storage's pictures directory), as an
    // absolute path; empty when the device has none.
    virtual std::string PicturesFolder() const = 0;
    // The folder in which the gallery app looks for pictures, as the app's Android utilities report it;
    // empty when there is none.
    virtual std::string GalleryFolder() const = 0;
    // Whether the app may write to shared storage. Copies into the two folders above need it.
    virtual StoragePermission StorageAccess() const = 0;
};

}  // namespace velmora
