#pragma once

namespace beatclimb {

// Root of the per-song score file ("user_data.vqx" in the song folder).
struct LevelScoreData {
  int distance = 0;  // the best distance reached on the song

  LevelScoreData() = default;
  explicit LevelScoreData(int distance_) : distance(distance_) {}
};

}  // namespace beatclimb
