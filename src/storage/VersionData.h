#pragma once

#include "pipeline/References.h"

namespace beatclimb {

// Root of the level version file: the format version a cached level was
// generated with. A new record takes the running build's version.
struct VersionData {
  float version = References::VERSION;
};

}  // namespace beatclimb
