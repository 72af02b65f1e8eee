// A fixture for tests that build rooms with the World service: rooms are kept until
// the end of the test and taken down through DestroyRoom, as the game does.
#pragma once
#include <memory>
#include <vector>

#include "base/themes.h"
#include "model/room.h"
#include "presentation/art_assets.h"
#include "presentation/world.h"

namespace sb {

class WorldRoomsTest : public ArtAssetsTest {
 protected:
  void TearDown() override {
    for (auto& r : _rooms) _world.DestroyRoom(r.get());
    _rooms.clear();
    ArtAssetsTest::TearDown();
  }
  // A room kept until the end of the test.
  Room& Keep(std::unique_ptr<Room> r) {
    _rooms.push_back(std::move(r));
    return *_rooms.back();
  }
  Room& BuildStage(int stage) {
    return Keep(_world.Build(Themes::ChapterOf(stage), Themes::FloorOf(stage), stage));
  }

  World _world;
  std::vector<std::unique_ptr<Room>> _rooms;
};

}  // namespace sb
