// UserData (the profile, USER_DATA.vqx).
#include "FuzzCheck.h"
#include "storage/UserDataFormat.h"

// Checks that an accepted profile survives saving and reading; check() aborts on failure, so
// returning 0 means passed or properly refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using beatclimb::UserDataFormat;
  beatclimb::fuzz::check<beatclimb::UserData>(data, size, UserDataFormat::decode,
                                              [](const beatclimb::UserData& d) { return UserDataFormat::encode(d); });
  return 0;
}
