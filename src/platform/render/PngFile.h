#pragma once

#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace platform {

// Reads a PNG (a screenshot, say) into RGBA rows, top row first; nullopt
// with *error set ("render: FILE: reason") when it cannot.
std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);

}  // namespace platform
