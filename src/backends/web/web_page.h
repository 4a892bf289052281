#pragma once
// What the game asks of the page it runs in (tools/web/index.html): its size, the data folder in the
// browser's storage, new tabs, pictures handed to the browser, the browser's back gesture, and what the
// page shows around the canvas.
#include <string>
#include <vector>

namespace velmora {

class Log;

// The canvas's box: the largest box of the game's shape that the window holds, in CSS pixels, and its
// backing store in the screen's pixels (the box times the device pixel ratio, at most the game's size).
struct PageBox {
    int cssW = 0, cssH = 0, pixelW = 0, pixelH = 0;
};
// Sizes the canvas to that box (its style and its backing store) where either is off, and says the box.
PageBox FitPageCanvas(int gameW, int gameH);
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
// From now on every change to the data folder's files (a write, a rename, a delete, a new folder, from
// any thread) is followed by a save of the folder once the change is complete. Pictures the game keeps
// for the player (the camera's and the dialog's PNG files) are never stored: they go to the player.
void WatchDataFolder(Log* log);
// Every PNG file the game writes into an album below `folder` (the device's gallery folder) is downloaded
// as the player's picture, once per picture: the same bytes saved next into another album (the dialog's
// Save of the shot the camera has just kept) say they are there already and download nothing. The page's
// copies in that folder are let go once handed over.
void WatchGalleryFolder(const std::string& folder);

// Opens the address in a new tab with no way back to this page.
void OpenInNewTab(const std::string& url);
// Hands a PNG of the data folder (a path, or a file: address) to the browser: to its share sheet with the
// file where it has one and `share` is asked, else as a download. Any thread.
void OfferPicture(const std::string& pathOrFileUrl, bool share);

// The browser's back gesture, caught for the game: true once for each time it was used. Leaving the page
// calls velmora_web_page_hidden().
void WatchBrowserBack();
bool TakeBrowserBack();

// Whether the content of `scene` (its sprite packs and sounds) has arrived: the content of later scenes
// comes in packages the page fetches while the game runs.
bool SceneContentReady(const std::string& scene);
// For the page: a scene was held back for `ms` until its content arrived.
void ReportHeld(const std::string& scene, double ms);

// For the page: the scene now shown, and each frame's interval and cost (the first one hides the loading
// bar).
void ReportScene(const std::string& scene);
void ReportFrame(double intervalMs, double stepMs);
// A failure that escaped a frame, as an error on the console.
void ReportFrameFailure(const std::string& what);
// The browser's preferred languages, most wanted first.
std::vector<std::string> BrowserLanguages();
// The live region beside the canvas, for screen readers; the page's <html lang>.
void AnnounceOnPage(const std::string& text);
void SetPageLanguage(const std::string& tag);
// A message in place of the game.
void ShowPageError(const std::string& message);

}  // namespace velmora
