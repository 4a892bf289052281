#include "backends/web/web_page.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/quote.h"

namespace velmora {

namespace {
Log* syncLog = nullptr;
bool readFailureLogged = false;
}  // namespace

// Where the page's JavaScript reports back.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_sync_failed(const char* why) {
    if (syncLog) syncLog->Write("The data folder was not saved to the browser's storage: " + Quote(why));
}

// clang-format off
EM_JS(int, velmora_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, velmora_page_height, (), { return window.innerHeight | 0; });
EM_JS(int, velmora_page_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(void, velmora_page_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    Module.velmoraData = { state: 0, running: false, again: false, error: "" };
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

EM_JS(void, velmora_page_open, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

// `text` was allocated by the caller and is freed here.
EM_JS(void, velmora_page_offer_picture, (char* text, int share), {
    var where = UTF8ToString(text);
    _free(text);
    var path = where.startsWith("file://") ? decodeURIComponent(where.substring(7)) : where;
    var bytes;
    try {
        bytes = FS.readFile(path);
    } catch (e) {
        console.warn("velmora: no picture at " + path);
        return;
    }
    var name = path.substring(path.lastIndexOf("/") + 1) || "velmora.png";
    var blob = new Blob([bytes], { type: "image/png" });
    var download = function() {
        var a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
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
});

EM_JS(int, velmora_page_take_back, (), {
    if (!Module.velmoraBacks) return 0;
    Module.velmoraBacks--;
    return 1;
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
EM_JS(void, velmora_page_error, (const char* text), {
    if (Module.velmoraError) Module.velmoraError(UTF8ToString(text));
});
EM_JS(void, velmora_page_ended, (), {
    if (Module.velmoraEnded) Module.velmoraEnded();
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

void PageSize(int& width, int& height) {
    width = velmora_page_width();
    height = velmora_page_height();
}

bool BrowserOnline() {
    return velmora_page_online() != 0;
}

void MountDataFolder(const char* folder) {
    velmora_page_mount(folder);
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

void ShowPageError(const std::string& message) {
    velmora_page_error(message.c_str());
}

void ShowPageEnded() {
    velmora_page_ended();
}

}  // namespace velmora
