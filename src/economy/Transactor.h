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
  // The red popup of a change that the profile did not take.
  static constexpr const char* kNotSavedText = "Your balance could not be saved. Nothing was changed.";

  static inline platform::ListenerList onBalanceChanged;

  static int GetBalanceOfGems();     // 0 without a profile
  static int GetBalanceOfNotes();    // 0 without a profile
  static int GetLastEnergyBalance(); // 20 without a profile

  // Each returns whether the change reached the profile: false on a
  // shortage (nothing written), and false when the profile could not be
  // written (then nothing is announced or confirmed either, and a red popup
  // says that nothing was changed).
  static bool AddToGems(int amount);
  static bool AddToNotes(int amount);
  static bool SubstractFromGems(int amount);
  static bool SubstractFromNotes(int amount);
  static bool AddToEnergy(int amount);
  static bool SubstractFromEnergy(int amount);  // without a profile, spends from a full meter of 20
  // Notes for gems in one profile write, so that nothing between the debit
  // and the credit can take the notes without giving the gems. The player
  // sees what SubstractFromNotes and then AddToGems would show; listeners
  // hear of it once.
  static bool exchangeNotesForGems(int notes, int gems);

  static platform::ListenerId addListener(std::function<void()> call);
  static void removeListener(platform::ListenerId id);
};

}  // namespace beatclimb
