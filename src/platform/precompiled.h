#pragma once
// Precompiled once per library (see velmora_precompile in CMakeLists.txt): the standard and JSON headers
// that most of the engine's and the game's files read. Nothing of ours, so an edit to one of our headers
// rebuilds only the files that include it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
