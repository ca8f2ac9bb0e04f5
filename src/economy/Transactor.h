#pragma once

#include <functional>

#include "platform/core/ListenerList.h"
#include "platform/render/Color.h"

namespace beatclimb {

// The wallet: the one place where gems, notes and energy are added and
// spent. Every change is written to the user profile at once, announced on
// the balance-changed list (after the write, so listeners that re-read the
// profile see the new value) and confirmed with a popup on the global
// messenger; a shortage of gems or notes also opens the currency-exchange
// menu. Static only: the balances live in the profile, not here.
class Transactor {
 public:
  Transactor() = delete;

  static constexpr int kMaxEnergy = 20;  // the energy meter's maximum, and the balance without a profile
  static constexpr platform::Color kSuccessColor{0, 1, 0, 1};
  static constexpr platform::Color kShortageColor{1, 0, 0, 1};
  static constexpr platform::Color kEnergyShortageColor{1, 0.80392f, 0, 1};

  static inline platform::ListenerList onBalanceChanged;

  static int GetBalanceOfGems();     // 0 without a profile
  static int GetBalanceOfNotes();    // 0 without a profile
  static int GetLastEnergyBalance(); // 20 without a profile

  static bool AddToGems(int amount);   // always true
  static bool AddToNotes(int amount);  // always true
  static bool SubstractFromGems(int amount);   // false on a shortage: nothing written
  static bool SubstractFromNotes(int amount);  // false on a shortage: nothing written
  static bool AddToEnergy(int amount);         // always true
  static bool SubstractFromEnergy(int amount); // false on a shortage: nothing written

  static platform::ListenerId addListener(std::function<void()> call);
  static void removeListener(platform::ListenerId id);
};

}  // namespace beatclimb
