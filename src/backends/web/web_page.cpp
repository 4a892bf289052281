#include "backends/web/web_page.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/os/log.h"
#include "platform/text/quote.h"

namespace velmora {

namespace {
Log* syncLog = nullptr;
bool readFailureLogged = false;
void SaveOnPage();
}  // namespace

// Where the page's JavaScript reports back.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_sync_failed(const char* why) {
    if (syncLog) syncLog->Write("The data folder was not saved to the browser's storage: " + Quote(why));
}

// A file of the data folder changed (the page's watch, on the main thread).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_data_changed() {
    SaveOnPage();
}

// clang-format off
// The box's four numbers go into `out`. The style is set in CSS pixels, the backing store in the screen's.
EM_JS(void, velmora_page_fit, (int gameW, int gameH, int* out), {
    var canvas = Module.canvas;
    var w = window.innerWidth, h = window.innerHeight;
    var boxH = Math.max(160, Math.min(h, Math.floor(w * gameH / gameW)));
    var boxW = Math.floor(boxH * gameW / gameH);
    var ratio = window.devicePixelRatio || 1;
    var pixelW = Math.min(gameW, Math.round(boxW * ratio));
    var pixelH = Math.min(gameH, Math.round(pixelW * gameH / gameW));
    if (canvas.width !== pixelW) canvas.width = pixelW;
    if (canvas.height !== pixelH) canvas.height = pixelH;
    if (canvas.style.width !== boxW + "px") canvas.style.width = boxW + "px";
    if (canvas.style.height !== boxH + "px") canvas.style.height = boxH + "px";
    HEAP32[out >> 2] = boxW;
    HEAP32[(out >> 2) + 1] = boxH;
    HEAP32[(out >> 2) + 2] = pixelW;
    HEAP32[(out >> 2) + 3] = pixelH;
});
EM_JS(int, velmora_page_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(void, velmora_page_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    Module.velmoraData = { state: 0, running: false, again: false, error: "", dir: dir, saves: 0 };
    // What never goes into the site's storage: the pictures the game keeps for the player (they are
    // downloaded) and the temporaries of a write still under way. Leaving them out of the folder's list
    // also removes stored copies of earlier runs at the next save.
    var notKept = new RegExp("^(Screenshot_[0-9]+[.]png|(Fizzmoro|Velmora) .*[.]png|[.].*[.]tmp-[0-9]+-[0-9]+)$");
    var kept = function(path) { return !notKept.test(path.substring(path.lastIndexOf("/") + 1)); };
    var localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function(mount, callback) {
        localSet(mount, function(err, set) {
            if (!err)
                for (var path in set.entries)
                    if (!kept(path)) delete set.entries[path];
            callback(err, set);
        });
    };
    try {
        FS.mkdir(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        Module.velmoraData.state = 2;
        Module.velmoraData.error = String(e);
        return;
    }
    FS.syncfs(true, function(err) {
        Module.velmoraData.state = err ? 2 : 1;
        if (err) Module.velmoraData.error = String(err && err.message ? err.message : err);
    });
});

EM_JS(int, velmora_page_data_state, (), { return Module.velmoraData ? Module.velmoraData.state : 0; });

EM_JS(char*, velmora_page_data_error, (), {
    var s = (Module.velmoraData && Module.velmoraData.error) || "unknown";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

// One write-back at a time; saves asked for meanwhile are made together once it ends.
EM_JS(void, velmora_page_save, (), {
    var d = Module.velmoraData;
    if (d.running) {
        d.again = true;
        return;
    }
    var run = function() {
        d.running = true;
        d.again = false;
        FS.syncfs(false, function(err) {
            d.running = false;
            d.saves++;
            if (err) {
                var s = String(err && err.message ? err.message : err);
                var n = lengthBytesUTF8(s) + 1;
                var p = _malloc(n);
                stringToUTF8(s, p, n);
                _velmora_web_sync_failed(p);
                _free(p);
            }
            if (d.again) run();
        });
    };
    run();
});

// Every change to a file or folder below the data folder asks for a save a moment later, when the write,
// rename or delete in progress (each a call of the file system's own, from any thread: the threads' file
// calls all run here) is complete; the changes of one save of the game are stored together. A file written
// into the gallery folder is offered to the player once it is closed or renamed into place.
EM_JS(void, velmora_page_watch_files, (), {
    var data = Module.velmoraData;
    var below = function(path, dir) {
        return typeof path === "string" && !!dir && (path === dir || path.indexOf(dir + "/") === 0);
    };
    var pending = false;
    var changed = function(path) {
        if (!below(path, data.dir) || pending) return;
        pending = true;
        setTimeout(function() {
            pending = false;
            _velmora_web_data_changed();
        }, 20);
    };
    var gallery = function(path) {
        var dir = Module.velmoraGallery;
        if (!below(path, dir) || !path.toLowerCase().endsWith(".png")) return;
        var album = path.substring(0, path.lastIndexOf("/"));
        if (path.substring(album.length + 1).charAt(0) === ".") return;
        // Once the player has the picture, the page's copies of it outside the data folder (the album's,
        // and the phone's one in the pictures folder) are let go: each is some 2 MB of the tab's memory
        // and nothing reads them again (a Share of a picture whose copy is gone saves it anew).
        setTimeout(function() {
            if (album !== dir) Module.velmoraKeepPicture(path, false);
            try {
                FS.unlink(path);
            } catch (e) {
            }
        }, 0);
    };
    var wrap = function(name, after) {
        var call = FS[name];
        FS[name] = function() {
            var result = call.apply(this, arguments);
            try {
                after(arguments);
            } catch (e) {
            }
            return result;
        };
    };
    wrap("write", function(a) {
        a[0].velmoraWritten = true;
        changed(a[0].path);
    });
    wrap("close", function(a) {
        if (a[0].velmoraWritten) gallery(a[0].path);
    });
    wrap("rename", function(a) {
        changed(a[0]);
        changed(a[1]);
        gallery(a[1]);
    });
    ["unlink", "rmdir", "mkdir", "truncate", "utime", "chmod"].forEach(function(name) {
        wrap(name, function(a) { changed(a[0]); });
    });
    wrap("symlink", function(a) { changed(a[1]); });
    wrap("ftruncate", function(a) {
        var stream = FS.getStream(a[0]);
        if (stream) changed(stream.path);
    });
});

EM_JS(void, velmora_page_watch_gallery, (const char* folder), {
    var dir = UTF8ToString(folder);
    while (dir.length > 1 && dir.endsWith("/")) dir = dir.substring(0, dir.length - 1);
    Module.velmoraGallery = dir;
});

EM_JS(void, velmora_page_open, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

// The player's pictures. A picture the game keeps goes into an album below the gallery folder (the copy
// of the same shot directly in the pictures folder is the phone's and stays here); the first copy of it is
// downloaded under its album name, and a copy of the same bytes saved next into another album (the dialog's
// Save of the shot the camera has just kept) or shared where the browser has no share sheet is not
// downloaded again. A new shot into the same album is a new picture, even of an unchanged screen.
// The page says what happened.
EM_JS(void, velmora_page_pictures, (), {
    var last = { key: "", folder: "", name: "" };
    var tell = function(text) {
        if (Module.velmoraToast) Module.velmoraToast(text);
    };
    var key = function(bytes) {
        var h = 2166136261;
        for (var i = 0; i < bytes.length; i += 3) h = Math.imul(h ^ bytes[i], 16777619);
        return bytes.length + ":" + (h >>> 0);
    };
    Module.velmoraKeepPicture = function(path, share) {
        var bytes;
        try {
            bytes = FS.readFile(path);
        } catch (e) {
            console.warn("velmora: no picture at " + path);
            return;
        }
        var name = path.substring(path.lastIndexOf("/") + 1) || "velmora.png";
        var folder = path.substring(0, path.lastIndexOf("/"));
        var blob = new Blob([bytes], { type: "image/png" });
        var k = key(bytes);
        var download = function() {
            if (k === last.key && (share || folder !== last.folder)) {
                tell("This picture is in your downloads already, as \u201c" + last.name + "\u201d");
                return;
            }
            last = { key: k, folder: folder, name: name };
            var a = document.createElement("a");
            a.href = URL.createObjectURL(blob);
            a.download = name;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
            if (Module.velmoraDownloads !== undefined) Module.velmoraDownloads++;
            tell("Downloaded \u201c" + name + "\u201d: your pictures are in the browser's downloads");
        };
        if (share && typeof File === "function" && navigator.canShare) {
            var file = new File([blob], name, { type: "image/png" });
            if (navigator.canShare({ files: [file] })) {
                navigator.share({ files: [file], title: "Velmora" }).catch(function(e) {
                    if (!e || e.name !== "AbortError") download();
                });
                return;
            }
        }
        download();
    };
    Module.velmoraDownloads = 0;
});

// `text` was allocated by the caller and is freed here.
EM_JS(void, velmora_page_offer_picture, (char* text, int share), {
    var where = UTF8ToString(text);
    _free(text);
    var path = where.startsWith("file://") ? decodeURIComponent(where.substring(7)) : where;
    Module.velmoraKeepPicture(path, share !== 0);
});

EM_JS(void, velmora_page_watch, (), {
    Module.velmoraBacks = 0;
    // One history entry of our own: the gesture takes it, the game sees a back key, and the entry is put
    // back, so the page stays.
    history.pushState({ velmora: 1 }, "");
    window.addEventListener("popstate", function() {
        Module.velmoraBacks++;
        history.pushState({ velmora: 1 }, "");
    });
    // Leaving the page (a reload, another address, a closed tab) is going to the background: the game
    // stores what it keeps for the next visit and the data folder goes to the browser's storage.
    window.addEventListener("pagehide", function() { _velmora_web_page_hidden(); });
    window.addEventListener("pageshow", function(e) {
        if (e.persisted) _velmora_web_page_shown();
    });
});

EM_JS(int, velmora_page_take_back, (), {
    if (!Module.velmoraBacks) return 0;
    Module.velmoraBacks--;
    return 1;
});

EM_JS(int, velmora_page_scene_ready, (const char* name), {
    return !Module.velmoraSceneReady || Module.velmoraSceneReady(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, velmora_page_held, (const char* name, double ms), {
    if (Module.velmoraHeld) Module.velmoraHeld(UTF8ToString(name), ms);
});

EM_JS(char*, velmora_page_languages, (), {
    var s = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join(",");
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(void, velmora_page_announce, (const char* text), {
    if (Module.velmoraAnnounce) Module.velmoraAnnounce(UTF8ToString(text));
});

EM_JS(void, velmora_page_language, (const char* tag), {
    document.documentElement.lang = UTF8ToString(tag);
});

EM_JS(void, velmora_page_scene, (const char* name), {
    if (Module.velmoraScene) Module.velmoraScene(UTF8ToString(name));
});
EM_JS(void, velmora_page_frame, (double intervalMs, double stepMs), {
    if (Module.velmoraFrame) Module.velmoraFrame(intervalMs, stepMs);
});
EM_JS(void, velmora_page_frame_failure, (const char* text), {
    console.error("velmora: " + UTF8ToString(text));
});
EM_JS(void, velmora_page_error, (const char* text), {
    if (Module.velmoraError) Module.velmoraError(UTF8ToString(text));
});
// clang-format on

namespace {
void SaveOnPage() {
    if (velmora_page_data_state() == 1) {
        velmora_page_save();
    } else if (!readFailureLogged && syncLog) {
        char* why = velmora_page_data_error();
        syncLog->Write("The data folder could not be read from the browser's storage (" + Quote(why) +
                       "); it is kept there as it was and nothing of this run is saved to it");
        std::free(why);
        readFailureLogged = true;
    }
}

void OfferOnPage(void* arg) {
    auto* job = static_cast<std::pair<char*, int>*>(arg);
    velmora_page_offer_picture(job->first, job->second);
    delete job;
}
}  // namespace

PageBox FitPageCanvas(int gameW, int gameH) {
    int out[4] = {0, 0, 0, 0};
    velmora_page_fit(gameW, gameH, out);
    return PageBox{out[0], out[1], out[2], out[3]};
}

bool BrowserOnline() {
    return velmora_page_online() != 0;
}

void MountDataFolder(const char* folder) {
    velmora_page_mount(folder);
    velmora_page_pictures();
}

bool DataFolderReady() {
    return velmora_page_data_state() != 0;
}

void SaveDataFolder(Log* log) {
    syncLog = log;
    // The file system's copy in the browser is the main thread's to make.
    if (emscripten_is_main_runtime_thread())
        SaveOnPage();
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, SaveOnPage);
}

void WatchDataFolder(Log* log) {
    syncLog = log;
    velmora_page_watch_files();
}

void WatchGalleryFolder(const std::string& folder) {
    if (!folder.empty()) velmora_page_watch_gallery(folder.c_str());
}

void OpenInNewTab(const std::string& url) {
    velmora_page_open(url.c_str());
}

void OfferPicture(const std::string& pathOrFileUrl, bool share) {
    // The page's document and file system are the main thread's; the text goes as a copy the page frees.
    auto* job = new std::pair<char*, int>(strdup(pathOrFileUrl.c_str()), share ? 1 : 0);
    if (emscripten_is_main_runtime_thread())
        OfferOnPage(job);
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, OfferOnPage, job);
}

void WatchBrowserBack() {
    velmora_page_watch();
}

bool TakeBrowserBack() {
    return velmora_page_take_back() != 0;
}

bool SceneContentReady(const std::string& scene) {
    return velmora_page_scene_ready(scene.c_str()) != 0;
}

void ReportHeld(const std::string& scene, double ms) {
    velmora_page_held(scene.c_str(), ms);
}

std::vector<std::string> BrowserLanguages() {
    char* p = velmora_page_languages();
    std::string all = p ? p : "";
    free(p);
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= all.size()) {
        size_t comma = all.find(',', at);
        if (comma == std::string::npos) comma = all.size();
        if (comma > at) out.push_back(all.substr(at, comma - at));
        at = comma + 1;
    }
    return out;
}

void AnnounceOnPage(const std::string& text) {
    velmora_page_announce(text.c_str());
}

void SetPageLanguage(const std::string& tag) {
    velmora_page_language(tag.c_str());
}

void ReportScene(const std::string& scene) {
    velmora_page_scene(scene.c_str());
}

void ReportFrame(double intervalMs, double stepMs) {
    velmora_page_frame(intervalMs, stepMs);
}

void ReportFrameFailure(const std::string& what) {
    velmora_page_frame_failure(what.c_str());
}

void ShowPageError(const std::string& message) {
    velmora_page_error(message.c_str());
}

}  // namespace velmora
