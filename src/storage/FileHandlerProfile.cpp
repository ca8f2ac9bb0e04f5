// The profile store and the energy clock of FileHandler.
#include "storage/FileHandler.h"

namespace beatclimb {

bool FileHandler::saveUserData(int /*gems*/, int /*noteGems*/) {
  // not built yet
  return false;
}

bool FileHandler::saveCurrentTheme(platform::Color /*color1*/, platform::Color /*color2*/, platform::Color /*color3*/,
                                   platform::Color /*color4*/) {
  // not built yet
  return false;
}

bool FileHandler::saveThemeData(int /*id*/, bool /*purchased*/) {
  // not built yet
  return false;
}

bool FileHandler::saveCharacterStyleData(int /*id*/, bool /*purchased*/) {
  // not built yet
  return false;
}

bool FileHandler::saveEnergyData(int /*energy*/) {
  // not built yet
  return false;
}

bool FileHandler::saveEnergyDate(platform::Ticks /*date*/, int /*residualTime*/, bool /*saveDate*/) {
  // not built yet
  return false;
}

std::optional<std::pair<double, double>> FileHandler::GetSecondsFromLastEnergyDate() {
  // not built yet
  return std::nullopt;
}

int FileHandler::CalculateCurrentEnergy(int pastEnergy) {
  // not built yet
  return pastEnergy;
}

UserData::Color FileHandler::ColorToFloat(platform::Color /*color*/) {
  // not built yet
  return {};
}

platform::Color FileHandler::FloatToColor(const UserData::Color& /*f*/) {
  // not built yet
  return platform::Color::clear();
}

}  // namespace beatclimb
