#pragma once

#include <cstdint>

namespace platform {

// Keys the game and its tools ask for. Printable keys carry their lower-case
// ASCII value so that SDL's key codes for them map over unchanged; the rest
// are numbered from 0x100 and mapped one by one. Input recordings store these
// numbers: add new keys at the end, never renumber.
enum class Key : std::int32_t {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Left = 0x100,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  F11,
  PageUp,
  PageDown,
  Home,
  End,
  F5,
};

}  // namespace platform
