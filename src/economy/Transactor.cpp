#include "economy/Transactor.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "economy/ExchangeMenu.h"
#include "pipeline/References.h"
#include "platform/core/LocalTime.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

// The scene's messenger may be gone (destroyed with its scene) or not there
// at all (a headless tool): then the player simply sees no popup.
void popup(const std::string& text, platform::Color color) {
  if (PopupMessenger* messenger = References::messenger.get()) messenger->ShowMessage(text, color);
}

void openExchange() {
  if (ExchangeMenu* menu = References::exchangeMenu.get()) menu->OpenMenu();
}

// A shortage of gems or notes: say so, and offer the exchange.
bool shortage(const char* text) {
  popup(text, Transactor::kShortageColor);
  openExchange();
  return false;
}

// The profile did not take a change (a full or read-only disk): without a
// word the player would take the silence for the change.
bool notSaved() {
  popup(Transactor::kNotSavedText, Transactor::kShortageColor);
  return false;
}

// Spending rests on what the profile says, re-read now. An unreadable
// profile counts as none: nothing to spend from, and nothing written over it.
std::unique_ptr<UserData> profile() { return FileHandler::LoadUserData(); }

}  // namespace

int Transactor::GetBalanceOfGems() {
  const auto d = profile();
  return d ? d->gems : 0;
}

int Transactor::GetBalanceOfNotes() {
  const auto d = profile();
  return d ? d->noteGems : 0;
}

int Transactor::GetLastEnergyBalance() {
  const auto d = profile();
  return d ? d->energy : kMaxEnergy;
}

// The additions below return whether the profile took the change: "always
// true" would tell a caller that paid out that gems reached a profile that
// a full disk never let them reach. A change that was not written is not
// announced and not confirmed.
bool Transactor::AddToGems(int amount) {
  if (!FileHandler::saveUserData(amount, 0)) return notSaved();
  onBalanceChanged.invoke();
  popup("Got +" + std::to_string(amount) + " gems!", kSuccessColor);
  return true;
}

bool Transactor::AddToNotes(int amount) {
  if (!FileHandler::saveUserData(0, amount)) return notSaved();
  onBalanceChanged.invoke();
  popup("Got +" + std::to_string(amount) + " notes!", kSuccessColor);
  return true;
}

bool Transactor::SubstractFromGems(int amount) {
  const auto d = profile();
  if (!d || d->gems < amount) return shortage("Insufficient gems!");
  if (!FileHandler::saveUserData(-amount, 0)) return notSaved();
  onBalanceChanged.invoke();
  popup("Successful transaction!", kSuccessColor);
  return true;
}

bool Transactor::SubstractFromNotes(int amount) {
  const auto d = profile();
  if (!d || d->noteGems < amount) return shortage("Insufficient notes!");
  if (!FileHandler::saveUserData(0, -amount)) return notSaved();
  onBalanceChanged.invoke();
  popup("Successful transaction!", kSuccessColor);
  return true;
}

bool Transactor::exchangeNotesForGems(int notes, int gems) {
  const auto d = profile();
  if (!d || d->noteGems < notes) return shortage("Insufficient notes!");
  // Debit and credit in one write: no failure between them can take the
  // notes and keep the gems.
  if (!FileHandler::saveUserData(gems, -notes)) return notSaved();
  onBalanceChanged.invoke();
  popup("Successful transaction!", kSuccessColor);
  popup("Got +" + std::to_string(gems) + " gems!", kSuccessColor);
  return true;
}

bool Transactor::AddToEnergy(int amount) {
  const auto d = profile();
  // No ceiling with a profile; without one the new balance is the full meter.
  const long long energy = d ? static_cast<long long>(d->energy) + amount : kMaxEnergy;
  if (!FileHandler::saveEnergyData(static_cast<int>(std::clamp<long long>(energy, INT_MIN, INT_MAX)))) {
    return notSaved();
  }
  onBalanceChanged.invoke();
  return true;
}

bool Transactor::SubstractFromEnergy(int amount) {
  // Without a profile the balance is the full meter, as the getter says, and
  // it is spent by the same rule as a stored one.
  const auto d = profile();
  const int balance = d ? d->energy : kMaxEnergy;
  if (balance < amount) {
    popup("Not enough energy!", kEnergyShortageColor);
    return false;
  }
  if (!FileHandler::saveEnergyData(balance - amount)) return notSaved();
  // The time since the last update is carried over, and the clock restarts now.
  FileHandler::saveEnergyDate(platform::LocalTime::nowLocal(), -1, true);
  onBalanceChanged.invoke();
  return true;
}

platform::ListenerId Transactor::addListener(std::function<void()> call) {
  return onBalanceChanged.add(std::move(call));
}

void Transactor::removeListener(platform::ListenerId id) { onBalanceChanged.remove(id); }

}  // namespace beatclimb
