// On a crowded floor the squad hits many fires at once, and their health bars would
// pile up beside the ducks. After the fires' drawn tick, a bar that overlaps the bar of
// a more recently hit fire is taken off, so the bars left on screen never overlap and
// each one still reads.
#pragma once

namespace sb {

class FireTable;

// Hides every shown bar that a more recently hit fire's bar overlaps (on equal times the
// earlier fire in the table keeps its bar). Allocates nothing; drawing only.
void ThinFireBars(const FireTable& fires);

}  // namespace sb
