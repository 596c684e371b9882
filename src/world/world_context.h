#pragma once

namespace vh {

class Clock;
class RandomSource;
class TAnimater;
class TCharImager;
class TMap;
class TObjectDataList;
class WorldCanvas;

// What the world objects use of the rest of the client. Everything outlives the objects;
// map and objects may be null where nothing needs them (tests).
struct WorldContext {
  TCharImager& imager;
  const TAnimater& animater;
  WorldCanvas& canvas;
  Clock& clock;
  RandomSource& random;
  TMap* map = nullptr;
  TObjectDataList* objects = nullptr;
};

}  // namespace vh
