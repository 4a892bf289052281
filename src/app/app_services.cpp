#include "app/app_services.h"

#include "backends/sim/simulated_outside.h"
#include "dressup/look_closet_file.h"
#include "pictures/picture_folders.h"
#include "platform/os/log.h"
#include "platform/os/random.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preference_store.h"
#include "platform/text/translations.h"

namespace velmora {

OutsideParts PartsOf(SimulatedOutside& outside) {
    return {*outside.web, outside.device, outside.android, outside.ads, outside.push, outside.settings};
}

// A field added to Services is set below, or this fails.
static_assert(sizeof(Services) == 15 * sizeof(void*), "set the new service in LaunchServices");

LaunchServices::LaunchServices(const LaunchParts& p)
    : prefs_(std::make_unique<PreferenceStore>(p.dataDir / "prefs.json", p.log)),
      random_(std::make_unique<Random>(p.seed)),
      files_(std::make_unique<FileSystem>(p.dataDir)),
      translations_(std::make_unique<Translations>(p.languageDir)) {
    // Writes into the pictures and gallery folders need the device's storage permission.
    files_->SetSharedStorage(&p.outside.device);
    // Picture saves killed in an earlier run left their temporaries; nothing else clears them.
    RemoveStalePictureTemporaries(*files_, p.outside.device);
    // So do the closet's saves, and a declined or interrupted look's picture that no look names.
    const ClosetTidying tidied = TidyClosetFolder(*files_);
    if (tidied.temporaries > 0 || tidied.pictures > 0)
        p.log.Write("Closet: removed " + std::to_string(tidied.temporaries) + " unfinished " +
                    (tidied.temporaries == 1 ? "file" : "files") + " and " + std::to_string(tidied.pictures) +
                    (tidied.pictures == 1 ? " picture" : " pictures") + " that no look names");
    Services& s = services_;
    s.log = &p.log;
    s.prefs = prefs_.get();
    s.random = random_.get();
    s.files = files_.get();
    s.clock = &p.clock;
    s.culture = &p.culture;
    s.renderer = p.renderer;
    s.audio = &p.audio;
    s.web = &p.outside.web;
    s.device = &p.outside.device;
    s.android = &p.outside.android;
    s.ads = &p.outside.ads;
    s.push = &p.outside.push;
    s.settings = &p.outside.settings;
    s.translations = translations_.get();
}

LaunchServices::~LaunchServices() = default;

}  // namespace velmora
