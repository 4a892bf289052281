#pragma once
// Names for the cases of parameterised suites, made from what each case holds, so that a test's name says
// what it checks and stays the same from build to build (gtest's own names for structs are byte dumps).
#include <string>
#include <string_view>

namespace velmora::testing {

// Letters and digits are kept, a '-' that starts a number reads "minus", and every run of other
// characters becomes one '_' (none at either end). Text without letters or digits is "Empty" (nothing),
// "Blank" (only white space) or "Symbols".
std::string CaseName(std::string_view text);
// For tables whose texts may read alike once their punctuation is gone (addresses, damaged files): the
// case's place in its table, then its text.
std::string CaseName(size_t index, std::string_view text);

}  // namespace velmora::testing
