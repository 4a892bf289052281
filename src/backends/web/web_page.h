#pragma once
// What the game asks of the page it runs in (tools/web/index.html): its size, the data folder in the
// browser's storage, new tabs, pictures handed to the browser, the browser's back gesture, and what the
// page shows around the canvas.
#include <string>
#include <vector>

namespace velmora {

class Log;

// The page's size in CSS pixels.
void PageSize(int& width, int& height);
// Whether the browser is online (navigator.onLine); any thread.
bool BrowserOnline();

// The data folder lives in the browser's storage (IndexedDB); it is read back once at start.
void MountDataFolder(const char* folder);
// True once the read-back has ended. When it failed, that is logged once the game has a log, and the
// folder is never written back (the stored copy is kept as it is rather than replaced by an empty one).
bool DataFolderReady();
// Copies the data folder to the browser's storage; a failure goes to `log`. Saves asked for while one is
// running are made once it ends.
void SaveDataFolder(Log* log);

// Opens the address in a new tab with no way back to this page.
void OpenInNewTab(const std::string& url);
// Hands a PNG of the data folder (a path, or a file: address) to the browser: to its share sheet with the
// file where it has one and `share` is asked, else as a download. Any thread.
void OfferPicture(const std::string& pathOrFileUrl, bool share);

// The browser's back gesture, caught for the game: true once for each time it was used. Leaving the page
// calls velmora_web_page_hidden().
void WatchBrowserBack();
bool TakeBrowserBack();

// For the page: the scene now shown, and each frame's interval and cost (the first one hides the loading
// bar).
void ReportScene(const std::string& scene);
void ReportFrame(double intervalMs, double stepMs);
// The browser's preferred languages, most wanted first.
std::vector<std::string> BrowserLanguages();
// The live region beside the canvas, for screen readers; the page's <html lang>.
void AnnounceOnPage(const std::string& text);
void SetPageLanguage(const std::string& tag);
// A message in place of the game.
void ShowPageError(const std::string& message);
void ShowPageEnded();

}  // namespace velmora
