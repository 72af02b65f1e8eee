// On a crowded floor the squad hits many fires at once, and their health bars would
// pile up beside the ducks. After the fires' drawn tick, a bar that overlaps the bar of
// a more recently hit fire is taken off, so the bars left on screen never overlap and
// each one still reads.
#pragma once

namespace sb {

class FireTable;

// Hides every shown bar that a more recently hit fire's shown bar overlaps (of two hit
// at the same moment, the one in the higher table slot gives way). Each fire looks only
// at its neighbours through the table's grid; allocates nothing; drawing only.
void ThinFireBars(const FireTable& fires);

}  // namespace sb
