#pragma once

#include <optional>

#include "analysis/SpectrumList.h"

namespace beatclimb {

// Root of the spectrum file: the analysis frames of one song. The list is
// assigned after construction and may be absent in a stored record.
struct SpectrumData {
  std::optional<SpectrumList> spectrum;
};

}  // namespace beatclimb
