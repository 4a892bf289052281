/*
 * Plays the Java side with small tagged objects and a list of held runnables. Java calls pass
 * through Enter, which records them and then throws if Android is off or the test named the call
 * as failing; the objects passed in are checked after that. A utilities object must go through
 * SetContext before ReturnGalleryFolder or RefreshGallery accepts it. Work given to RunOnUiThread
 * waits for RunUiThread.
 */
#include "support/recording_android_bridge.h"

namespace velmora::testing {

namespace {
struct RecordedObject : JavaObject {
    explicit RecordedObject(std::string k, int i = 0) : kind(std::move(k)), instance(i) {}
    std::string kind;  // "activity" or "utils"
    int instance;
    bool hasContext = false;
};

// Gives null for an empty reference, an object of another class and an object of the other kind,
// so callers need one check for all three.
RecordedObject* As(const JavaRef& ref, const char* kind) {
    auto* o = dynamic_cast<RecordedObject*>(ref.get());
    return o && o->kind == kind ? o : nullptr;
}
}  // namespace

// Records before either throw, so a failed attempt still shows in calls. Failures are matched on
// name, without arguments: refreshing a.png records "Utils.RefreshGallery a.png" but fails on
// "Utils.RefreshGallery".
void RecordingAndroidBridge::Enter(const std::string& name, const std::string& call) {
    calls.push_back(call);
    if (!android) throw AndroidUnavailable(name);
    if (failing.count(name)) throw AndroidFailure("java.lang.RuntimeException: " + name + " failed (test)");
}

JavaRef RecordingAndroidBridge::Track(JavaRef ref) {
    // The list holds weak references, so tracking an object does not keep it alive and liveObjects
    // sees when the last owner lets go.
    handedOut_.push_back(ref);
    return ref;
}

int RecordingAndroidBridge::liveObjects() const {
    int n = 0;
    for (auto& w : handedOut_) n += w.expired() ? 0 : 1;
    return n;
}

void RecordingAndroidBridge::Share(const ShareIntent& intent) {
    Enter("Share", "Share");
    shares.push_back(intent);
}

JavaRef RecordingAndroidBridge::CurrentActivity() {
    Enter("currentActivity", "currentActivity");
    return Track(std::make_shared<RecordedObject>("activity"));
}

JavaRef RecordingAndroidBridge::CreateUtilsInstance() {
    Enter("Utils.CreateInstance", "Utils.CreateInstance");
    // The number goes up only after Enter has passed, so a failed creation uses none and the first
    // object made is 1.
    return Track(std::make_shared<RecordedObject>("utils", ++instancesCreated));
}

void RecordingAndroidBridge::SetContext(const JavaRef& utils, const JavaRef& activity) {
    Enter("Utils.setContext", "Utils.setContext");
    auto* u = As(utils, "utils");
    if (!u || !As(activity, "activity")) throw AndroidFailure("java.lang.NullPointerException: setContext");
    u->hasContext = true;
}

std::optional<std::string> RecordingAndroidBridge::ReturnGalleryFolder(const JavaRef& utils) {
    Enter("Utils.returnGalleryFolder", "Utils.returnGalleryFolder");
    auto* u = As(utils, "utils");
    if (!u || !u->hasContext) throw AndroidFailure("java.lang.NullPointerException: returnGalleryFolder");
    return galleryFolder;
}

void RecordingAndroidBridge::RefreshGallery(const JavaRef& utils, const std::string& path) {
    Enter("Utils.RefreshGallery", "Utils.RefreshGallery " + path);
    auto* u = As(utils, "utils");
    if (!u || !u->hasContext) throw AndroidFailure("java.lang.NullPointerException: RefreshGallery");
    refreshes.push_back(Refresh{path, u->instance, onUiThread_});
}

void RecordingAndroidBridge::RunOnUiThread(const JavaRef& activity, std::function<void()> runnable) {
    Enter("runOnUiThread", "runOnUiThread");
    if (!As(activity, "activity")) throw AndroidFailure("java.lang.NullPointerException: runOnUiThread");
    runnables_.push_back(std::move(runnable));
}

int RecordingAndroidBridge::RunUiThread() {
    // The list is moved out before running: a runnable that posts another adds to the emptied
    // member, not to the batch being walked, and the new one waits for the next RunUiThread.
    auto batch = std::move(runnables_);
    runnables_.clear();
    onUiThread_ = true;
    for (auto& r : batch) {
        try {
            r();
        } catch (const std::exception&) {
            // Failures on the UI thread never reach the game.
        }
    }
    onUiThread_ = false;
    // Runnables that threw are counted too.
    return static_cast<int>(batch.size());
}

std::string RecordingAndroidBridge::PublicPicturesDirectory() {
    Enter("PublicPicturesDirectory", "PublicPicturesDirectory");
    return picturesDirectory;
}

void RecordingAndroidBridge::RequestPermission(const std::string& permission) {
    // Does not go through Enter, so it neither throws with Android off nor can be made to fail. It
    // grants nothing: HasPermission looks at the set the test fills.
    calls.push_back("RequestPermission " + permission);
}

}  // namespace velmora::testing
