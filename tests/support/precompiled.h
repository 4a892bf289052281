#pragma once
// Precompiled once for the test executable (see velmora_precompile in CMakeLists.txt): GoogleTest, JSON and
// the standard headers, with the test world most tests build on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/precompiled.h"
#include "support/test_world.h"
