#pragma once
// The services the engine hands to behaviours: device-side pieces picked by the app at start.

namespace velmora {

class Log;
class PreferenceStore;
class Random;
class FileSystem;
class Clock;
class Culture;
class Renderer;
class AudioDevice;
class WebClient;
class Device;
class AndroidBridge;
class AdSdk;
class PushSdk;
struct Settings;

struct Services {
    Log* log = nullptr;
    PreferenceStore* prefs = nullptr;
    Random* random = nullptr;
    FileSystem* files = nullptr;
    Clock* clock = nullptr;
    const Culture* culture = nullptr;
    Renderer* renderer = nullptr;
    AudioDevice* audio = nullptr;
    WebClient* web = nullptr;
    Device* device = nullptr;
    AndroidBridge* android = nullptr;
    AdSdk* ads = nullptr;
    PushSdk* push = nullptr;
    const Settings* settings = nullptr;
};

}  // namespace velmora
