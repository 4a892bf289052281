/*
 * Carries three requests to Java through the engine's Android bridge: share a file, find the
 * gallery folder, scan a file. Each checks the platform before it fetches the bridge. The two
 * gallery requests also need a utilities object tied to the current activity, while the share
 * works from the filled intent alone.
 */
#include "pictures/share.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/android_bridge.h"
#include "platform/os/device.h"
#include "platform/text/quote.h"

namespace velmora {

namespace {
bool OnAndroid(Engine& engine) {
    const Device* device = engine.services().device;
    return device && device->IsAndroid();
}

AndroidBridge& Bridge(Engine& engine) {
    // Callers have already found the device to be Android, so a missing bridge is an error here
    // and not the quiet return of other platforms.
    if (!engine.services().android) throw AndroidUnavailable("the Android side");
    return *engine.services().android;
}

// The current activity and a fresh utilities instance that knows it.
struct UtilsWithContext {
    JavaRef activity;
    JavaRef utils;
};
UtilsWithContext NewUtils(AndroidBridge& android) {
    UtilsWithContext u;
    u.activity = android.CurrentActivity();
    u.utils = android.CreateUtilsInstance();
    android.SetContext(u.utils, u.activity);
    return u;
}
}  // namespace

void Share::Bind(ClassBinder<Share>& b) {
    // Two overloads bear this name; the cast picks the one that takes only the destination.
    b.Op("ShareScreenshot", static_cast<void (Share::*)(std::string)>(&Share::ShareScreenshot));
}

void Share::ShareScreenshot(Engine& engine, const std::string& destination) {
    if (!OnAndroid(engine)) return;
    ShareIntent intent;
    intent.streamUri = "file://" + destination;
    intent.text = kShareText;
    intent.subject = kShareSubject;
    intent.mimeType = kPngType;
    intent.chooserTitle = kChooserTitle;
    Bridge(engine).Share(intent);
}

std::string Share::ReturnGalleryFolder(Engine& engine, bool logged) {
    if (!OnAndroid(engine)) {
        if (logged) engine.LogLine("GALERY FOLDER null");
        return "";
    }
    AndroidBridge& android = Bridge(engine);
    UtilsWithContext u = NewUtils(android);
    std::optional<std::string> answer = android.ReturnGalleryFolder(u.utils);
    // A null answer throws only for a logged query; an unlogged one turns it into empty text
    // below.
    if (logged) {
        if (!answer)
            throw AndroidFailure("java.lang.NullPointerException: the gallery folder answer is null");
        engine.LogLine("GALERY FOLDER " + ClipMiddle(*answer));
    }
    // A null answer is no folder: joined to a folder name it would name a folder relative to wherever the
    // app happens to run.
    return answer.value_or("");
}

void Share::RefreshGalleryFolder(Engine& engine, const std::string& path) {
    if (!OnAndroid(engine)) return;
    AndroidBridge& android = Bridge(engine);
    UtilsWithContext u = NewUtils(android);
    // The block can run after this call has returned, so it holds its own copies of the path and
    // the utilities reference. The bridge is held by reference and must still exist then.
    android.RunOnUiThread(u.activity,
                          [&android, utils = u.utils, path] { android.RefreshGallery(utils, path); });
}

}  // namespace velmora
