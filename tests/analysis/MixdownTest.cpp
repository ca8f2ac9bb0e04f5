#include "analysis/Mixdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace beatclimb {
namespace {

// Mean of each instant, summed channel by channel from 0 as a float.
std::vector<float> reference(const std::vector<float>& in, int channels) {
  std::vector<float> out;
  for (std::size_t n = 0; n + static_cast<std::size_t>(channels) <= in.size(); n += static_cast<std::size_t>(channels)) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += in[n + static_cast<std::size_t>(c)];
    out.push_back(sum / static_cast<float>(channels));
  }
  return out;
}

struct MixCase {
  int channels;
  std::vector<std::size_t> pieces;  // lengths the input is cut into
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const MixCase& c, std::ostream* os) {
  *os << c.channels << " channels cut into";
  for (std::size_t n : c.pieces) *os << " " << n;
}

class MixdownPieces : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixdownPieces, GivesTheSameBitsHoweverTheInputIsCut) {
  const MixCase c = GetParam();
  std::size_t total = 0;
  for (std::size_t p : c.pieces) total += p;
  std::vector<float> in(total);
  for (std::size_t i = 0; i < total; ++i) in[i] = static_cast<float>((i * 37) % 23) / 7.0f - 1.5f;
  in[0] = -0.0f;  // a negative zero must come out as the running sum makes it

  const std::vector<float> expected = reference(in, c.channels);
  std::vector<float> out(expected.size(), 99.0f);
  Mixdown mixdown(c.channels, out);
  std::size_t at = 0;
  for (std::size_t p : c.pieces) {
    mixdown.mix(std::span<const float>(in).subspan(at, p));
    at += p;
  }
  EXPECT_EQ(mixdown.written(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    ASSERT_EQ(out[n], expected[n]) << n;
    ASSERT_EQ(std::signbit(out[n]), std::signbit(expected[n])) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, MixdownPieces,
                         ::testing::Values(MixCase{1, {1, 99, 100}}, MixCase{2, {1, 1, 2, 5, 7, 64}},
                                           MixCase{2, {1000}}, MixCase{3, {1, 100, 2, 200}}, MixCase{6, {7, 5, 12, 1, 11}},
                                           MixCase{2, {0, 4, 0, 3, 1}}),
                         [](const ::testing::TestParamInfo<MixCase>& info) {
                           std::string name = std::to_string(info.param.channels) + "ChannelsCut";
                           // Appended in two steps: g++ 12 -O2 sees a false overlap
                           // (-Wrestrict) in "_" + a temporary string.
                           for (std::size_t n : info.param.pieces) {
                             name += '_';
                             name += std::to_string(n);
                           }
                           return name;
                         });

}  // namespace
}  // namespace beatclimb
