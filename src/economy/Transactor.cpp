#include "economy/Transactor.h"

namespace beatclimb {

int Transactor::GetBalanceOfGems() {
  // not built yet
  return 0;
}

int Transactor::GetBalanceOfNotes() {
  // not built yet
  return 0;
}

int Transactor::GetLastEnergyBalance() {
  // not built yet
  return kMaxEnergy;
}

bool Transactor::AddToGems(int /*amount*/) {
  // not built yet
  return true;
}

bool Transactor::AddToNotes(int /*amount*/) {
  // not built yet
  return true;
}

bool Transactor::SubstractFromGems(int /*amount*/) {
  // not built yet
  return false;
}

bool Transactor::SubstractFromNotes(int /*amount*/) {
  // not built yet
  return false;
}

bool Transactor::AddToEnergy(int /*amount*/) {
  // not built yet
  return true;
}

bool Transactor::SubstractFromEnergy(int /*amount*/) {
  // not built yet
  return false;
}

platform::ListenerId Transactor::addListener(std::function<void()> /*call*/) {
  // not built yet
  return 0;
}

void Transactor::removeListener(platform::ListenerId /*id*/) {
  // not built yet
}

}  // namespace beatclimb
