#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "storage/Decoded.h"
#include "storage/UserData.h"

namespace beatclimb {

// The profile record in its stored form.
struct UserDataFormat {
  static std::vector<std::uint8_t> encode(const UserData& record);
  static Decoded<UserData> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace beatclimb
