#include "platform/storage/preference_store.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/os/log.h"
#include "platform/os/main_thread.h"
#include "platform/storage/file_system.h"
#include "platform/text/quote.h"

namespace velmora {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The float widened to a double is exact, and JSON writes doubles so that they read back exactly.
    return static_cast<double>(value);
}

bool FloatFromJson(const json& v, float& out) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool IntFromJson(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

std::string LocalStamp() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
    try {
        Load();
    } catch (const std::exception& e) {
        // Whatever went wrong, the file is not overwritten by the next save before someone has seen it.
        entries_.clear();
        SetAside(std::string("it could not be loaded: ") + Clip(e.what()), 0);
    }
    try {
        RemoveStaleTemporaries();
    } catch (const std::exception& e) {
        log_.Write("Preferences " + file_.string() + ": old temporary files were not cleared: " + e.what());
    }
}

void PreferenceStore::Load() {
    const FileSystem files("");  // for its file reading only; it owns no data folder here
    if (!files.FileExists(file_)) {
        std::error_code ec;
        if (fs::exists(file_, ec))
            log_.Write("Preferences " + file_.string() + " is not a file; starting empty");
        return;
    }
    // The store holds a few dozen short values; a file far larger than that is not ours to parse (a
    // 200 MB file took minutes and gigabytes).
    std::error_code ec;
    const uintmax_t size = fs::file_size(file_, ec);
    if (!ec && size > kMaxFileBytes) {
        SetAside(
            "it is " + std::to_string(size) + " bytes, more than the 1 MiB a store may hold; it was not read",
            0);
        return;
    }
    std::map<std::string, Entry> entries;
    std::vector<std::string> dropped;
    try {
        const std::vector<uint8_t> bytes = files.ReadAllBytes(file_);
        const json doc = json::parse(bytes.begin(), bytes.end());
        if (!doc.is_object()) {
            SetAside("it is not a JSON object", 0);
            return;
        }
        for (const auto& [key, value] : doc.items()) {
            Entry entry;
            std::string why;
            if (ReadEntry(value, entry, why))
                entries.emplace(key, std::move(entry));
            else
                dropped.push_back("the value of " + Quote(key) + " " + why);
        }
    } catch (const json::exception& e) {
        // Syntax errors and numbers JSON cannot hold (1e400) alike; the message gives the place.
        SetAside(std::string("it is not JSON that can be read: ") + Clip(e.what()), 0);
        return;
    } catch (const std::exception& e) {
        // Reading failed or ran out of memory: set aside like a damaged file, so the next save does not
        // overwrite what could not be read.
        SetAside(std::string("it could not be read: ") + Clip(e.what()), 0);
        return;
    }
    entries_ = std::move(entries);
    if (dropped.empty()) {
        inFile_ = entries_;
        return;
    }
    // One entry nothing reads must not cost the player the others: they are kept, the file as it was is
    // set aside, and the store is written again without the entries that were dropped.
    for (const std::string& d : dropped) log_.Write("Preferences " + file_.string() + ": dropped " + d);
    SetAside(
        std::to_string(dropped.size()) + (dropped.size() == 1 ? " entry" : " entries") + " could not be read",
        entries_.size());
    if (!entries_.empty()) Save();
}

bool PreferenceStore::ReadEntry(const json& value, Entry& out, std::string& reason) {
    if (!value.is_object() || value.size() != 1) {
        reason = "is not an object with one of \"int\", \"float\" or \"string\"";
        return false;
    }
    const std::string& type = value.begin().key();
    const json& v = value.begin().value();
    if (type == "int") {
        int i;
        if (!IntFromJson(v, i)) {
            reason = "is not a 32-bit whole number";
            return false;
        }
        out = i;
    } else if (type == "float") {
        float f;
        if (!FloatFromJson(v, f)) {
            reason = "is not a float";
            return false;
        }
        out = f;
    } else if (type == "string") {
        if (!v.is_string()) {
            reason = "is not a text";
            return false;
        }
        out = v.get<std::string>();
    } else {
        reason = "has the unknown type " + Quote(type);
        return false;
    }
    return true;
}

void PreferenceStore::SetAside(const std::string& reason, size_t kept) {
    inFile_.reset();
    const std::string what = "Preferences " + file_.string() + " are damaged (" + reason + ")";
    const std::string after = kept == 0
                                  ? "starting empty"
                                  : "the " + std::to_string(kept) + (kept == 1 ? " entry" : " entries") +
                                        " that read well are kept";
    const std::string base = file_.string() + ".damaged-" + LocalStamp();
    std::string target = base;
    try {
        for (int n = 2; !RenameWithoutReplacing(file_, target); ++n) target = base + "-" + std::to_string(n);
        log_.Write(what + "; moved to " + target + "; " + after);
    } catch (const std::exception& e) {
        log_.Write(what + " and could not be moved aside (" + e.what() + "); " + after);
    }
}

void PreferenceStore::RemoveStaleTemporaries() const {
    // A save killed between writing and renaming leaves its temporary file; the writer's process id is in
    // its name, so files of processes that are gone can be removed safely.
    const std::string own = file_.filename().string();
    velmora::RemoveStaleTemporaries(file_.parent_path(),
                                    [&own](std::string_view name) { return name == own; });
}

bool PreferenceStore::HasKey(const std::string& key) const {
    VELMORA_MAIN_THREAD_GUARD();
    return entries_.count(key) != 0;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
    VELMORA_MAIN_THREAD_GUARD();
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    VELMORA_MAIN_THREAD_GUARD();
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    VELMORA_MAIN_THREAD_GUARD();
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    VELMORA_MAIN_THREAD_GUARD();
    entries_[key] = value;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    VELMORA_MAIN_THREAD_GUARD();
    entries_[key] = value;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    VELMORA_MAIN_THREAD_GUARD();
    entries_[key] = value;
}
void PreferenceStore::DeleteKey(const std::string& key) {
    VELMORA_MAIN_THREAD_GUARD();
    entries_.erase(key);
}
void PreferenceStore::DeleteAll() {
    VELMORA_MAIN_THREAD_GUARD();
    entries_.clear();
}

json PreferenceStore::ToJson() const {
    json doc = json::object();
    for (const auto& [key, entry] : entries_) {
        if (const int* i = std::get_if<int>(&entry))
            doc[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&entry))
            doc[key] = {{"float", FloatToJson(*f)}};
        else
            doc[key] = {{"string", std::get<std::string>(entry)}};
    }
    return doc;
}

bool PreferenceStore::Save() {
    if (groups_ > 0) {
        saveHeld_ = true;
        return true;
    }
    return Write();
}

PreferenceStore::Group::Group(PreferenceStore& store) : store_(store), outermost_(store.groups_ == 0) {
    if (outermost_) {
        store_.beforeGroup_ = store_.entries_;
        store_.saveHeld_ = false;
        store_.groupAbandoned_ = false;
    }
    ++store_.groups_;
}

PreferenceStore::Group::~Group() {
    if (ended_) return;
    // Left without Commit(): part of the action may have run, so none of it may be written.
    --store_.groups_;
    if (!outermost_) {
        store_.groupAbandoned_ = true;
        return;
    }
    store_.entries_ = std::move(store_.beforeGroup_);
    store_.beforeGroup_.clear();
}

bool PreferenceStore::Group::Commit() {
    if (ended_) return false;
    ended_ = true;
    --store_.groups_;
    if (!outermost_) return !store_.groupAbandoned_;
    bool written = false;
    if (store_.groupAbandoned_)
        store_.log_.Write("Preferences were not saved: a part of the action did not finish");
    else
        written = !(store_.saveHeld_ || store_.entries_ != store_.beforeGroup_) || store_.Write();
    if (!written) store_.entries_ = std::move(store_.beforeGroup_);
    store_.beforeGroup_.clear();
    return written;
}

bool PreferenceStore::Write() {
    if (inFile_ && *inFile_ == entries_) return true;
    try {
        // Text that is not valid UTF-8 is written with replacement characters rather than failing every save.
        const std::string text = ToJson().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        const fs::path folder = file_.parent_path();
        if (!folder.empty()) {
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (ec)
                throw std::runtime_error("Could not create folder '" + folder.string() +
                                         "': " + ec.message());
        }
        WriteFileAtomically(file_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                            true);
        inFile_ = entries_;
    } catch (const std::exception& e) {
        log_.Write(std::string("Preferences were not saved: ") + e.what());
        return false;
    }
    if (afterSave_) afterSave_();
    return true;
}

}  // namespace velmora
