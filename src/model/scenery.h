// The records a room keeps of its drawn scenery: every piece (tiles, walls, furniture)
// and every smoke puff. The room lists them so the scenery service can restore, clear
// and finally destroy them; the room itself never draws.
#pragma once
#include "platform/math.h"

namespace sb {

class SpriteRenderer;

// One drawn scenery element.
struct Piece {
  SpriteRenderer* Sr = nullptr;  // the picture (owned by the scene)
  Color Target;                  // the colour it shows when restored
  Vec2 Pos;
  bool Restored = true;
  bool Fixed = false;  // background element, drawn without depth scaling
  bool IsArt = false;  // a picture rather than a tinted shape
  double StartAt = -1;
  Vec2 BaseScale{1, 1};
};

// One smoke puff over the room.
struct Fog {
  SpriteRenderer* Sr = nullptr;
  Vec2 Pos;
  Vec2 Away;  // the direction it leaves in when cleared
  float Size = 1;
  float Seed = 0;       // 0..10, desynchronises the drift of neighbouring puffs
  double ClearAt = -1;  // game time its clearing starts; -1 = not scheduled
  float Show = 1;
  float Alpha = 0.9f;  // the alpha it starts with; a clearing puff fades from here
  bool Cleared = false;
};

}  // namespace sb
