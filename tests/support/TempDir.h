#pragma once

#include <filesystem>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Makes the persistent data directory a fresh TempDir for the life of the
// object, then puts back the one that was set before.
class ScopedDataPath {
 public:
  ScopedDataPath();
  ~ScopedDataPath();
  const std::filesystem::path& path() const { return dir_.path(); }
  std::string str() const { return dir_.str(); }

 private:
  TempDir dir_;
  std::string previous_;
};

}  // namespace testing_support
