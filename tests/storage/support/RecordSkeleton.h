#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Lists the records of an MS-NRBF stream with everything but their object,
// metadata, reference and library ids: record kinds, class and member names
// and types, array shapes, null runs and the bytes of every value. Two
// streams with equal skeletons differ at most in how they number objects.
// Test-only and trusting: it expects a well-formed stream.
std::vector<std::string> recordSkeleton(const std::vector<std::uint8_t>& bytes);

}  // namespace testing_support
