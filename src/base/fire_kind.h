// The look of a fire creature. The numbers are stored with the fire and chosen by
// the building theme, so the order must not change. Target is the training dummy and
// is never chosen for an ordinary floor.
#pragma once

namespace sb {

enum class FireKind { Spark = 0, Smoke = 1, Coal = 2, Fox = 3, Twin = 4, Wide = 5, Trio = 6, Target = 7 };

}  // namespace sb
