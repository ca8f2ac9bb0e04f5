#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "analysis/SpectrumList.h"
#include "storage/Decoded.h"
#include "storage/SaveFile.h"
#include "storage/SpectrumData.h"

namespace beatclimb {

// The spectrum record in its stored form: a List<float[]>, one array per frame.
struct SpectrumDataFormat {
  // Writes a SpectrumData whose list is `spectrum` (nullptr: an absent list).
  static std::vector<std::uint8_t> encode(const SpectrumList* spectrum);
  // The same bytes, handed to sink in pieces of about kPieceBytes: a song's
  // spectrum is some 19 MB, and a second copy of it in one buffer costs a
  // page fault per 4 KiB on top of the memory.
  static void encode(const SpectrumList* spectrum, const SaveFile::ByteSink& sink);

  static constexpr std::size_t kPieceBytes = std::size_t{256} << 10;  // small enough to stay in the cache
  // A record whose frames are copies: it owns them, and bytes may go.
  static Decoded<SpectrumData> decode(std::span<const std::uint8_t> bytes);
  // A record whose frames view bytes where they lie (SpectrumList); keeper
  // keeps bytes alive for as long as the list or a copy of it lives.
  static Decoded<SpectrumData> decodeInPlace(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> keeper);
};

}  // namespace beatclimb
