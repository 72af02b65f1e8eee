// Pictures of the ten water tools drawn from the game's shapes, for the bag, the squad
// cards and the collection while the tool pictures are not in the asset folder.
#pragma once
#include "model/tool.h"
#include "platform/math.h"

namespace sb {

// Draws tool t into the square r (canvas units), its accents in the star colour
// `accent`; every colour is multiplied by tint (dark for tools not yet found).
void DrawToolPictogram(Tool t, Rect r, Color accent, Color tint);

}  // namespace sb
