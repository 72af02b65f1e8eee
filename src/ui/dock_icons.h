// Pictograms for the dock buttons, drawn from the game's shapes while the icon
// pictures are not in the asset folder, so the dock reads as a finished one.
#pragma once
#include <string_view>

#include "platform/math.h"

namespace sb {

// Draws the pictogram of dock icon key ("toolbox", "truck", ...) into the square r in
// canvas units, over a cell of colour bg; every colour is multiplied by tint (locked
// entries are dark). False, and nothing drawn, for a key without a pictogram.
bool DrawDockPictogram(std::string_view key, Rect r, Color bg, Color tint);

}  // namespace sb
