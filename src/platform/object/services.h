#pragma once
// The services the engine hands to behaviours: device-side pieces picked by the app at start.
//
// The one builder (app/app_services.h) sets every one of them for the game and for the tests' worlds; an
// engine made for a benchmark or a test may leave some out, and a test may take one away to see what
// the game does without it. Behaviours therefore reach a service they need through Require:
//
//   PreferenceStore& prefs = engine().Require<PreferenceStore>();
//
// which throws MissingService ("the engine has no preference store") when it is not there: a failure
// of that hook or sequence step that the failure boundary logs, never a null pointer followed. Code that
// can do without a service (no sound, nothing drawn) reads the pointer and checks it.
#include <stdexcept>
#include <string>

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
class Translations;

class MissingService : public std::runtime_error {
  public:
    explicit MissingService(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
struct ServiceSlot;  // where Services keeps a T, and what the error calls it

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
    Translations* translations = nullptr;  // what labels show in the player's language

    template <class T>
    auto& Require() const {
        auto* service = this->*ServiceSlot<T>::member;
        if (!service) throw MissingService(std::string("the engine has no ") + ServiceSlot<T>::name);
        return *service;
    }
};

#define VELMORA_SERVICE_SLOT(Type, field, text)          \
    template <>                                          \
    struct ServiceSlot<Type> {                           \
        static constexpr auto member = &Services::field; \
        static constexpr const char* name = text;        \
    };
VELMORA_SERVICE_SLOT(Log, log, "log")
VELMORA_SERVICE_SLOT(PreferenceStore, prefs, "preference store")
VELMORA_SERVICE_SLOT(Random, random, "random generator")
VELMORA_SERVICE_SLOT(FileSystem, files, "file system")
VELMORA_SERVICE_SLOT(Clock, clock, "clock")
VELMORA_SERVICE_SLOT(Culture, culture, "culture")
VELMORA_SERVICE_SLOT(Renderer, renderer, "renderer")
VELMORA_SERVICE_SLOT(AudioDevice, audio, "audio device")
VELMORA_SERVICE_SLOT(WebClient, web, "web client")
VELMORA_SERVICE_SLOT(Device, device, "device")
VELMORA_SERVICE_SLOT(AndroidBridge, android, "Android side")
VELMORA_SERVICE_SLOT(AdSdk, ads, "ad SDK")
VELMORA_SERVICE_SLOT(PushSdk, push, "push SDK")
VELMORA_SERVICE_SLOT(Settings, settings, "settings")
VELMORA_SERVICE_SLOT(Translations, translations, "translations")
#undef VELMORA_SERVICE_SLOT

}  // namespace velmora
