#include "dressup/look_closet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "dressup/look_tools.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/clock.h"
#include "platform/os/renderer.h"
#include "platform/sequences/off_thread.h"
#include "platform/storage/file_system.h"
#include "platform/text/translations.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"

namespace velmora {

namespace fs = std::filesystem;
using LC = LookCloset;

void LookCloset::Bind(ClassBinder<LookCloset>& b) {
    b.Field("Tools", &LC::Tools).Field("Menus", &LC::Menus);
    b.Field("Panel", &LC::Panel).Field("Places", &LC::Places).Field("EmptyNote", &LC::EmptyNote);
    b.Field("Count", &LC::Count);
    b.Field("Question", &LC::Question).Field("QuestionText", &LC::QuestionText).Field("Toast", &LC::Toast);
    b.Field("Subject", &LC::Subject).Field("ThumbnailFill", &LC::ThumbnailFill);
    b.Field("HideWhileTaking", &LC::HideWhileTaking);
    b.Op("SaveLook", &LC::SaveLook).Op("WearLook", &LC::WearLook).Op("DeleteLook", &LC::DeleteLook);
    b.Op("AskDeleteLook", &LC::AskDeleteLook).Op("AnswerYes", &LC::AnswerYes).Op("AnswerNo", &LC::AnswerNo);
    b.Op("OpenCloset", &LC::OpenCloset).Op("CloseCloset", &LC::CloseCloset);
}

namespace {
// Throws instead of returning null, so callers can use the reference without a check of their own.
FileSystem& Files(Engine& engine) {
    FileSystem* files = engine.services().files;
    if (!files) throw MissingReference("the game has no file system");
    return *files;
}

// The picture of the look: the subject's box (canvas coordinates, y up) filled out to a square, from the
// frame read at the screen's size.
std::shared_ptr<Texture> Thumbnail(const Texture& frame, RectF box, Screen screen, Color fill, int sideOut) {
    // RGB24 gives three bytes per pixel, which the output index further down relies on.
    auto out = std::make_shared<Texture>(sideOut, sideOut, Texture::Format::RGB24);
    if (box.w <= 0 || box.h <= 0) return out;
    // The girl's whole height fills the picture; the sides come from around her.
    const float side = std::max(box.w, box.h);
    // Screen units covered by one output pixel. A box 400 x 800 at (100, 100) gives side 800, and
    // at 256 pixels each one covers 3.125 units.
    const float perPixel = side / sideOut;
    // A square that fits on the screen stays on it, so the picture shows the scene around her rather than
    // the fill beyond its edge; a larger one is centred on the screen, its fill shared by both edges.
    auto onScreen = [side](float centre, float length) {
        // The comparison also keeps clamp's lower bound from passing its upper one, which clamp
        // requires. On a 1920 x 1080 screen a side of 800 moves a centre at x 300 to 400, so the
        // square starts at the left edge. A side of 1200 is taller than the screen, so its
        // vertical centre becomes 540 and 60 units of fill show above and below.
        return side <= length ? std::clamp(centre, side / 2, length - side / 2) : length / 2;
    };
    const float cx = onScreen(box.x + box.w / 2, static_cast<float>(screen.width));
    const float top = onScreen(box.y + box.h / 2, static_cast<float>(screen.height)) + side / 2;
    // The frame may differ in size from the screen, so canvas positions are scaled to frame pixels
    // on each axis separately.
    const float sx = static_cast<float>(frame.Width()) / static_cast<float>(screen.width);
    const float sy = static_cast<float>(frame.Height()) / static_cast<float>(screen.height);
    const int bpp = frame.BytesPerPixel();
    // Samples per axis within one output pixel, so that shrinking averages the source instead of
    // skipping pixels. At 3.125 source pixels per output pixel this is 4, or 16 samples; the cap
    // of 6 bounds the work at 36.
    const int taps = std::clamp(static_cast<int>(std::ceil(perPixel * sx)), 1, 6);
    const uint8_t fillRgb[3] = {static_cast<uint8_t>(std::lround(fill.r * 255)),
                                static_cast<uint8_t>(std::lround(fill.g * 255)),
                                static_cast<uint8_t>(std::lround(fill.b * 255))};
    std::vector<uint8_t>& px = out->Pixels();
    const std::vector<uint8_t>& src = frame.Pixels();
    for (int oy = 0; oy < sideOut; ++oy) {
        for (int ox = 0; ox < sideOut; ++ox) {
            int sum[3] = {0, 0, 0};
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    // Canvas coordinates have y up, the frame's rows go down.
                    const float x = cx + (ox - sideOut / 2.f + (tx + 0.5f) / taps) * perPixel;
                    const float y = top - (oy + (ty + 0.5f) / taps) * perPixel;
                    // Rounded down before the cast, because a cast alone turns -0.5 into 0 and
                    // would smear the edge pixel over what should be fill. With floor it becomes
                    // -1 and fails the bounds test.
                    const int fx = static_cast<int>(std::floor(x * sx));
                    const int fy = static_cast<int>(std::floor((static_cast<float>(screen.height) - y) * sy));
                    const uint8_t* p = fillRgb;
                    if (fx >= 0 && fy >= 0 && fx < frame.Width() && fy < frame.Height())
                        p = &src[(static_cast<size_t>(fy) * static_cast<size_t>(frame.Width()) +
                                  static_cast<size_t>(fx)) *
                                 static_cast<size_t>(bpp)];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            uint8_t* o = &px[(static_cast<size_t>(oy) * sideOut + static_cast<size_t>(ox)) * 3];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(sum[c] / (taps * taps));
        }
    }
    out->Apply();
    return out;
}

// Date and time to the second, as in "2026-12-25T09:40:00", which is 19 characters; whatever
// follows is cut off. Without a clock the stamp is empty, and callers carry on with that.
std::string Stamp(Engine& engine) {
    const Clock* clock = engine.services().clock;
    return clock ? clock->Now().ToIsoString().substr(0, 19) : std::string();
}
}  // namespace

std::string LookCloset::FilePath() const {
    return FileSystem::Combine(Files(engine()).PersistentDataPath(), kClosetFile);
}

ClosetLimits LookCloset::Limits() const {
    ClosetLimits limits;
    if (!Tools) return limits;
    const LookTools& t = *Tools;
    // A pair shares one number, so that number must exist in both lists: with 12 front and 10 back
    // hairs the limit is 10.
    auto shortest = [](const auto& a, const auto& b) {
        return static_cast<int>(std::min(a.size(), b.size()));
    };
    // Without bodies the girl stays unchecked at -1, whereas an empty item list gives a limit of
    // 0, which no number passes.
    if (!t.Bodies.empty()) limits.girls = static_cast<int>(t.Bodies.size());
    limits.hair = shortest(t.FrontHair, t.BackHair);
    limits.pamPam = shortest(t.PamPamLeft, t.PamPamRight);
    limits.shirt = static_cast<int>(t.Shirt.size());
    limits.pants = static_cast<int>(t.Pants.size());
    limits.dress = static_cast<int>(t.Dress.size());
    limits.socks = shortest(t.LeftSock, t.RightSock);
    limits.shoes = shortest(t.LeftShoe, t.RightShoe);
    return limits;
}

void LookCloset::OnCreated() {
    Load();
    Refresh();
}

void LookCloset::OnFrame() {
    // The back key closes the question without an answer: the look that waited for room is let go then.
    if (pending_ != Pending::None && !QuestionShown()) ForgetUnanswered();
}

bool LookCloset::QuestionShown() const {
    // A question closing by animation (the back key closed it) no longer waits for its answer.
    if (!Question || !Question->activeSelf()) return false;
    const Menu* menu = Question->Get<Menu>();
    return !menu || menu->IsOpen();
}

void LookCloset::ForgetUnanswered() {
    if (pending_ == Pending::MakeRoom) DeletePicture(waiting_);
    pending_ = Pending::None;
}

bool LookCloset::PicturesFolderUsable() {
    FileSystem& files = Files(engine());
    const std::string folder = FileSystem::Combine(files.PersistentDataPath(), kThumbnailFolder);
    if (!files.IsLink(folder)) return true;
    // A link could lead the pictures' writes and deletes anywhere (looks -> /etc).
    if (!linkLogged_)
        engine().LogLine("Closet: " + folder +
                         " is a link, which the game does not follow; the looks are kept without pictures");
    linkLogged_ = true;
    return false;
}

void LookCloset::DeletePicture(const SavedLook& look) {
    if (!PicturesFolderUsable()) return;
    FileSystem& files = Files(engine());
    try {
        files.Delete(FileSystem::Combine(files.PersistentDataPath(), look.ThumbnailPath()));
    } catch (const std::exception& e) {
        engine().LogLine(std::string("Closet: an old picture stays behind: ") + e.what());
    }
}

int LookCloset::NextId() const {
    int highest = 0;
    for (const SavedLook& s : looks_) highest = std::max(highest, s.id);
    if (highest < std::numeric_limits<int>::max()) return highest + 1;
    // Twelve looks at most: one of the first thirteen numbers is free.
    for (int id = 1;; ++id)
        if (std::none_of(looks_.begin(), looks_.end(), [id](const SavedLook& s) { return s.id == id; }))
            return id;
}

// Moves the closet's file out of the way under a new name. Failures are logged and not thrown, so
// Load can go on either way.
void LookCloset::SetAside(const std::string& reason) {
    const std::string file = FilePath();
    // "looks.json.damaged-20261225-094000", as the preference store names its damaged files.
    std::string stamp;
    for (char c : Stamp(engine()))
        if (c != '-' && c != ':') stamp += c == 'T' ? '-' : c;
    const std::string base = file + ".damaged-" + stamp;
    std::string target = base;
    try {
        // Tries the plain name first, then "-2", "-3" and so on until a rename succeeds, so an
        // earlier damaged file from the same second is not overwritten.
        for (int n = 2; !RenameWithoutReplacing(file, target); ++n) target = base + "-" + std::to_string(n);
        engine().LogLine("Closet " + file + " is damaged (" + reason + "); moved to " + target);
    } catch (const std::exception& e) {
        engine().LogLine("Closet " + file + " is damaged (" + reason + ") and could not be moved aside (" +
                         e.what() + ")");
    }
}

void LookCloset::Load() {
    looks_.clear();
    FileSystem& files = Files(engine());
    const std::string file = FilePath();
    if (!files.FileExists(file)) return;
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > kMaxClosetFileBytes) {
        SetAside("it is " + std::to_string(size) + " bytes, more than a closet can hold; it was not read");
        return;
    }
    ClosetReading reading;
    try {
        const std::vector<uint8_t> bytes = files.ReadAllBytes(file, kMaxClosetFileBytes);
        reading = ReadClosetFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 Limits());
    } catch (const std::exception& e) {
        reading.damaged = std::string("it could not be read: ") + e.what();
    }
    if (!reading.damaged.empty()) {
        SetAside(reading.damaged + "; the closet starts empty");
        return;
    }
    looks_ = std::move(reading.looks);
    if (reading.droppedCount == 0) return;
    // The looks that read well stay; the file as it was is kept aside for whoever wants to look into it.
    for (const std::string& d : reading.dropped) engine().LogLine("Closet " + file + ": dropped " + d);
    if (const size_t more = reading.droppedCount - reading.dropped.size(); more > 0)
        engine().LogLine("Closet " + file + ": dropped " + std::to_string(more) +
                         (more == 1 ? " more look" : " more looks"));
    SetAside(std::to_string(reading.droppedCount) + (reading.droppedCount == 1 ? " look" : " looks") +
             " could not be kept; the " + std::to_string(looks_.size()) + " that read well are kept");
    Store();
}

// Writes looks_ as it stands, so callers change the list first and undo the change when this
// returns false.
bool LookCloset::Store() {
    try {
        const std::string text = WriteClosetFile(looks_);
        WriteFileAtomically(FilePath(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                            true);
        return true;
    } catch (const std::exception& e) {
        engine().LogLine(std::string("Closet was not saved: ") + e.what());
        return false;
    }
}

void LookCloset::Refresh() {
    for (size_t i = 0; i < Places.size(); ++i) {
        if (!Places[i]) continue;
        GameObject& place = *Places[i];
        const bool used = i < looks_.size();
        place.SetActive(used);
        if (!used) continue;
        auto picture = pictures_.find(looks_[i].id);
        if (GameObject* thumb = place.Find("Thumbnail"))
            if (RawImage* raw = thumb->Get<RawImage>())
                raw->texture = picture == pictures_.end() ? nullptr : picture->second;
    }
    if (EmptyNote) EmptyNote->SetActive(looks_.empty());
    if (Count) Count->SetText(std::to_string(looks_.size()) + "/" + std::to_string(kClosetCapacity));
}

Sequence LookCloset::ReadPictures() {
    struct Job {
        std::vector<std::pair<int, std::string>> files;  // look number, path
        std::vector<std::shared_ptr<Texture>> pictures;
        std::vector<std::string> problems;
    };
    auto job = std::make_shared<Job>();
    const std::string data = Files(engine()).PersistentDataPath();
    for (const SavedLook& look : looks_)
        if (asked_.insert(look.id).second)
            job->files.emplace_back(look.id, FileSystem::Combine(data, look.ThumbnailPath()));
    if (job->files.empty() || !PicturesFolderUsable()) co_return;
    FileSystem* files = &Files(engine());
    auto reading = [job, files] {
        for (const auto& [id, path] : job->files) {
            std::shared_ptr<Texture> picture;
            try {
                if (files->FileExists(path)) {
                    // The closet writes its pictures at one size; a larger file or picture is not one of
                    // them, and taking it whole could cost the closet gigabytes.
                    const std::vector<uint8_t> bytes = files->ReadAllBytes(path, kMaxThumbnailBytes);
                    auto decoded = std::make_shared<Texture>(1, 1);
                    std::string error;
                    constexpr PngLimits kThumbnail{kThumbnailSide, kThumbnailSide,
                                                   uint64_t{kThumbnailSide} * kThumbnailSide};
                    if (decoded->LoadImage(bytes, &error, kThumbnail))
                        picture = decoded;
                    else
                        job->problems.push_back("the picture " + path + " cannot be shown: " + error);
                }
            } catch (const std::exception& e) {
                job->problems.push_back("the picture " + path + " cannot be read: " + e.what());
            }
            job->pictures.push_back(picture);
        }
    };
    co_await OffThread(reading);
    for (const std::string& problem : job->problems) engine().LogLine("Closet: " + problem);
    for (size_t i = 0; i < job->files.size(); ++i)
        if (job->pictures[i]) pictures_[job->files[i].first] = job->pictures[i];
    Refresh();
}

void LookCloset::OpenCloset() {
    if (!Panel) return;
    Menus->ShowPopUpMenu(Panel.get());
    Menus->ChangePopUpType(kPanelOpen);
    // Places appear at once with the pictures already held; ReadPictures refreshes them again when
    // the rest have arrived.
    Refresh();
    StartSequence(ReadPictures());
}

// Also resets the back-key state when the panel is already hidden.
void LookCloset::CloseCloset() {
    if (Panel && Panel->activeSelf()) Menus->ClosePopUpMenu(Panel.get());
    Menus->ChangePopUpType(kNothingOpen);
}

void LookCloset::SaveLook() {
    if (saving_) return;  // a press while the last one is still being saved
    if (pending_ != Pending::None && QuestionShown()) return;
    // A question the back key closed is no longer waiting for its answer.
    ForgetUnanswered();
    StartSequence(SaveSteps());
}

Sequence LookCloset::SaveSteps() {
    // Whatever fails on the way, the closet takes the next press, deletion and answer.
    saving_ = true;
    try {
        co_await TakeAndStore();
    } catch (...) {
        saving_ = false;
        throw;
    }
    saving_ = false;
}

Sequence LookCloset::TakeAndStore() {
    SavedLook look;
    look.look = Look::Recorded();
    look.saved = Stamp(engine());
    look.id = NextId();
    // With room in the closet, the new list is written with the picture, off the frame.
    const bool full = static_cast<int>(looks_.size()) >= kClosetCapacity;
    std::string closetText;
    if (!full) {
        std::vector<SavedLook> next = looks_;
        next.push_back(look);
        closetText = WriteClosetFile(next);
    }
    // The picture is taken first, of the girl alone: the buttons fade out for the frame it is read from.
    if (Toast) Toast->SetActive(false);
    std::vector<float> alphas;
    for (auto& group : HideWhileTaking) {
        alphas.push_back(group ? group->alpha : 1.f);
        if (group) group->alpha = 0;
    }
    co_await WaitEndOfFrame();
    for (size_t i = 0; i < HideWhileTaking.size(); ++i)
        if (HideWhileTaking[i]) HideWhileTaking[i]->alpha = alphas[i];
    auto frame =
        std::make_shared<Texture>(engine().screen().width, engine().screen().height, Texture::Format::RGB24);
    Renderer* renderer = engine().services().renderer;
    // Where the pictures' folder is a link the look is saved without one (PicturesFolderUsable logs it).
    const bool withPicture = PicturesFolderUsable();
    if (withPicture && renderer && renderer->CaptureFrame(*frame)) {
        // The picture is made, encoded and written off the frame; the look waits for it.
        const Screen screen = engine().screen();
        const RectF box =
            Subject ? Subject->rect().ComputeWorld().rect
                    : RectF{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        FileSystem* files = &Files(engine());
        struct Job {
            std::string folder, path, error;
            std::string closetFile, closetText, closetError;
            bool stored = false;
        };
        auto job = std::make_shared<Job>();
        job->closetFile = FilePath();
        job->closetText = std::move(closetText);
        job->folder = FileSystem::Combine(files->PersistentDataPath(), kThumbnailFolder);
        job->path = FileSystem::Combine(files->PersistentDataPath(), look.ThumbnailPath());
        const Color fill = ThumbnailFill;
        auto writing = [job, frame, box, screen, fill, files] {
            try {
                const std::shared_ptr<Texture> picture = Thumbnail(*frame, box, screen, fill, kThumbnailSide);
                files->CreateDirectory(job->folder);
                if (files->IsLink(job->folder))
                    throw std::runtime_error(job->folder + " is a link, which the game does not follow");
                WriteFileAtomically(job->path, picture->EncodeToPNG(), true);
            } catch (const std::exception& e) {
                job->error = e.what();
            }
            if (job->closetText.empty()) return;
            try {
                const std::string& text = job->closetText;
                WriteFileAtomically(job->closetFile,
                                    std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                    true);
                job->stored = true;
            } catch (const std::exception& e) {
                job->closetError = e.what();
            }
        };
        co_await OffThread(writing);
        // The look itself still goes into the closet; its place shows no picture.
        if (!job->error.empty())
            engine().LogLine("Closet: the picture of look " + std::to_string(look.id) +
                             " was not saved: " + job->error);
        if (!full) {
            if (job->stored) {
                looks_.push_back(look);
                Shown(look);
            } else {
                NotSaved(look, job->closetError);
            }
            co_return;
        }
    } else if (withPicture) {
        engine().LogLine("Closet: the frame could not be read, so look " + std::to_string(look.id) +
                         " is saved without a picture");
    }
    if (full) {
        // Full: the oldest look goes only if the player says so, over the closet she can see.
        waiting_ = look;
        if (Panel && !Panel->activeSelf()) OpenCloset();
        Ask(kFullQuestion, Pending::MakeRoom, 0);
        co_return;
    }
    Keep(look);
}

// Adds the look first because Store writes looks_, and takes it off again when the write fails, so
// memory and file agree.
void LookCloset::Keep(const SavedLook& look) {
    looks_.push_back(look);
    if (!Store()) {
        looks_.pop_back();
        NotSaved(look, "");
        return;
    }
    Shown(look);
}

void LookCloset::NotSaved(const SavedLook& look, const std::string& why) {
    if (!why.empty()) engine().LogLine("Closet was not saved: " + why);
    DeletePicture(look);
    if (Menus) Menus->ShowPopUpMessage(PlayerText("Closet"), PlayerText("Your look could not be saved."));
}

void LookCloset::Shown(const SavedLook& look) {
    // Its picture is read when the closet next shows it.
    asked_.erase(look.id);
    pictures_.erase(look.id);
    Refresh();
    if (Panel && Panel->activeSelf()) StartSequence(ReadPictures());
    StartSequence(ShowToast());
}

Sequence LookCloset::ShowToast() {
    if (!Toast) co_return;
    Toast->SetActive(true);
    if (Text* label = Toast->Get<Text>()) label->SetText(kSavedText);
    co_await WaitSeconds(kToastSeconds);
    // The handle is tested again because the scene may have changed during the wait.
    if (Toast) Toast->SetActive(false);
}

void LookCloset::Remove(int index) {
    const SavedLook gone = looks_[static_cast<size_t>(index)];
    looks_.erase(looks_.begin() + index);
    if (!Store()) {
        // Not on disk either way: put it back so that what the panel shows is what the file holds.
        looks_.insert(looks_.begin() + index, gone);
        Refresh();
        return;
    }
    pictures_.erase(gone.id);
    DeletePicture(gone);
    Refresh();
}

void LookCloset::WearLook(int index) {
    if (index < 0 || index >= static_cast<int>(looks_.size())) {
        engine().LogLine("Closet: no look " + std::to_string(index) + " (" + std::to_string(looks_.size()) +
                         " in the closet)");
        return;
    }
    if (!Tools) return;
    // The closet stays open when the tools report that the look was not put on.
    if (Tools->WearLook(looks_[static_cast<size_t>(index)].look)) CloseCloset();
}

// Deletes without asking; the question belongs to AskDeleteLook.
void LookCloset::DeleteLook(int index) {
    if (saving_) return;  // the file is being written with a new look; the closet changes after
    if (index < 0 || index >= static_cast<int>(looks_.size())) {
        engine().LogLine("Closet: no look " + std::to_string(index) + " (" + std::to_string(looks_.size()) +
                         " in the closet)");
        return;
    }
    Remove(index);
}

void LookCloset::AskDeleteLook(int index) {
    if (index < 0 || index >= static_cast<int>(looks_.size())) return;
    // One question at a time: the full closet's look keeps waiting for its answer.
    if (pending_ != Pending::None && QuestionShown()) return;
    ForgetUnanswered();
    Ask(kDeleteQuestion, Pending::Delete, index);
}

void LookCloset::Ask(const char* question, Pending pending, int index) {
    // Recorded before the test for Question, because AnswerNo reads it to decide whether a waiting
    // look's picture must be deleted.
    pending_ = pending;
    pendingIndex_ = index;
    if (!Question) {
        // Nobody to ask: nothing is let go.
        AnswerNo();
        return;
    }
    if (QuestionText) QuestionText->SetText(question);
    Menus->ShowPopUpMenu(Question.get());
    Menus->ChangePopUpType(kQuestionOpen);
}

void LookCloset::CloseQuestion() {
    if (Question && Question->activeSelf()) Menus->ClosePopUpMenu(Question.get());
    // Goes back to the state of whatever lies beneath: 11 if the panel is still open, otherwise 1.
    Menus->ChangePopUpType(Panel && Panel->activeSelf() ? kPanelOpen : kNothingOpen);
}

void LookCloset::AnswerYes() {
    if (saving_) return;
    const Pending pending = pending_;
    const int index = pendingIndex_;
    pending_ = Pending::None;
    CloseQuestion();
    if (pending == Pending::Delete && index >= 0 && index < static_cast<int>(looks_.size())) Remove(index);
    if (pending == Pending::MakeRoom) MakeRoomFor(waiting_);
}

void LookCloset::MakeRoomFor(const SavedLook& look) {
    // The oldest looks go and the new one comes in one write: when it fails, nothing of either changes
    // (and the player is told), so a folder that cannot be written costs one try, not an endless one.
    const size_t leaving = looks_.size() + 1 - std::min(looks_.size() + 1, size_t{kClosetCapacity});
    std::vector<SavedLook> before = looks_;
    looks_.erase(looks_.begin(), looks_.begin() + static_cast<std::ptrdiff_t>(leaving));
    looks_.push_back(look);
    if (!Store()) {
        looks_ = std::move(before);
        NotSaved(look, "");
        Refresh();
        return;
    }
    for (size_t i = 0; i < leaving; ++i) {
        pictures_.erase(before[i].id);
        DeletePicture(before[i]);
    }
    Shown(look);
}

void LookCloset::AnswerNo() {
    // The look that found no room: its picture goes too.
    ForgetUnanswered();
    CloseQuestion();
}

}  // namespace velmora
