/*
 * Creates and removes the temporary folders, and points the persistent data path at one for a
 * while.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/core/DataPath.h"

namespace testing_support {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "beatclimb-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so templ then holds the real name.
  if (!mkdtemp(templ.data())) throw std::runtime_error("TempDir: mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

ScopedDataPath::ScopedDataPath() : previous_(platform::DataPath::persistentDataPath()) {
  platform::DataPath::setPersistentDataPath(dir_.str());
}

ScopedDataPath::~ScopedDataPath() { platform::DataPath::setPersistentDataPath(previous_); }

}  // namespace testing_support
