/*
 * Checks that a spectrum encoded in pieces gives the same bytes as one encoded in a single buffer,
 * from the encoder's callback down to the file on disk. The first test joins the pieces in memory,
 * the second reads back what a full save wrote, and the third drives the file writer alone with
 * hand-made pieces. The second test works through the global current song, which it sets before
 * saving and before asking for the song's folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "pipeline/References.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/SpectrumDataFormat.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

// A song's worth of frames in miniature: enough 513-bin frames to need
// several pieces, with values that differ from frame to frame.
SpectrumList frames(std::size_t count) {
  SpectrumList out(count, std::vector<float>(kSpectrumBins));
  for (std::size_t i = 0; i < count; ++i) {
    const std::span<float> frame = out.mutableFrame(i);
    // The whole part tells the frame and the fraction the bin, so frame 2, bin 3 holds about 2.003
    // and swapped frames would not compare equal.
    for (std::size_t k = 0; k < frame.size(); ++k) frame[k] = static_cast<float>(i) + static_cast<float>(k) * 1e-3f;
  }
  return out;
}

// Appends each piece as it arrives, so the result depends on the order of the callbacks. The
// optional list gets the size of each piece, in the same order.
std::vector<std::uint8_t> streamed(const SpectrumList* spectrum, std::vector<std::size_t>* pieces = nullptr) {
  std::vector<std::uint8_t> bytes;
  SpectrumDataFormat::encode(spectrum, [&](std::span<const std::uint8_t> piece) {
    if (pieces) pieces->push_back(piece.size());
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  });
  return bytes;
}

TEST(SpectrumStreamingTest, PiecesJoinToTheWholeEncodingAndStayNearThePieceSize) {
  const SpectrumList big = frames(700);  // about 1.4 MB
  const SpectrumList one = frames(1);
  const SpectrumList none;
  // The cast gives the null entry the same pointer type as the others; a bare nullptr would leave
  // the list without one element type.
  for (const SpectrumList* spectrum : {&big, &one, &none, static_cast<const SpectrumList*>(nullptr)}) {
    std::vector<std::size_t> pieces;
    EXPECT_EQ(streamed(spectrum, &pieces), SpectrumDataFormat::encode(spectrum));
    for (const std::size_t size : pieces) EXPECT_LT(size, SpectrumDataFormat::kPieceBytes + 4096);
  }
  std::vector<std::size_t> pieces;
  streamed(&big, &pieces);
  EXPECT_GE(pieces.size(), 5u);
  const auto decoded = SpectrumDataFormat::decode(SpectrumDataFormat::encode(&big));
  // Both levels are asserted because the comparison below dereferences both: the decode may fail,
  // and a decoded record may hold a null spectrum.
  ASSERT_TRUE(decoded.value && decoded.value->spectrum);
  EXPECT_EQ(*decoded.value->spectrum, big);
}

TEST(SpectrumStreamingTest, TheSavedSpectrumFileHoldsExactlyTheEncodedBytes) {
  testing_support::ScopedDataPath data;
  const std::string saved = References::currentSong;
  References::currentSong = "Streamed Song";
  const SpectrumList big = frames(300);
  ASSERT_TRUE(FileHandler::saveSpectrumData(big));
  std::string error;
  const auto file = SaveFile::read(FileHandler::songFolder() + "/spectrum_data.vqx", 1 << 30, error);
  References::currentSong = saved;
  ASSERT_TRUE(file.has_value()) << error;
  EXPECT_EQ(std::vector<std::uint8_t>(file->bytes().begin(), file->bytes().end()), SpectrumDataFormat::encode(&big));
}

TEST(SpectrumStreamingTest, AStreamedSaveWritesThePiecesInOrderAndLeavesNoTemporaryFile) {
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "pieces.vqx").string();
  std::string error;
  ASSERT_TRUE(SaveFile::write(
      path,
      [](const SaveFile::ByteSink& sink) {
        // The empty piece in the middle must add nothing and must not end the file early.
        const std::vector<std::uint8_t> a{1, 2, 3}, b{}, c{4, 5};
        sink(a);
        sink(b);
        sink(c);
      },
      error))
      << error;
  // The 5 passed here is exactly the file's length: 3 + 0 + 2 bytes.
  const auto file = SaveFile::read(path, 5, error);
  ASSERT_TRUE(file.has_value()) << error;
  EXPECT_EQ(std::vector<std::uint8_t>(file->bytes().begin(), file->bytes().end()),
            (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  // The file alone: its temporary went into its place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);
}

}  // namespace
}  // namespace beatclimb
