// How each tool is carried by the duck rig: which frames it runs and holds with, how
// fast its walk cycle turns, how tall its picture is drawn, and how hard a shot kicks.
#include "model/tools.h"
#include "presentation/duck.h"

namespace sb {

const std::array<Duck::ToolLook, 10>& Duck::Looks() {
  // Run, Hold, Tempo, ArtH, RecoilDecay, BodyKick, Squash, PropKick, PropPull.
  static const std::array<ToolLook, 10> looks = {{
      {"runaim", "", 1.f, 0.34f, 12, 0.07f, 0.08f, 0, 0.06f},          // Cup
      {"runhug", "holdhug", 0.9f, 0.62f, 12, 0.07f, 0.08f, 5, 0.06f},  // Extinguisher
      {"runaim", "", 1.f, 0.44f, 12, 0.07f, 0.08f, 7, 0.06f},          // WaterGun
      {"runhug", "holdhug", 1.1f, 0.72f, 12, 0.07f, 0.08f, 0, 0.06f},  // Balloon
      {"runaim", "", 1.f, 0.32f, 12, 0.08f, 0.08f, 2, 0.06f},          // Hose
      {"runsh", "holdsh", 0.75f, 0.5f, 4, 0.35f, 0.15f, 22, 0.25f},    // Cannon
      {"runaim", "holdhip", 1.f, 0.46f, 12, 0.07f, 0.08f, 12, 0.06f},  // Foam
      {"run", "", 1.f, 0.f, 12, 0.07f, 0.08f, 0, 0.06f},               // Sprinkler (its hat art)
      {"runhug", "", 1.f, 0.78f, 12, 0.07f, 0.08f, 0, 0.06f},          // Mortar
      {"run", "", 1.f, 0.26f, 12, 0.07f, 0.08f, 0, 0.06f},             // Drone (the remote)
  }};
  return looks;
}

const Duck::ToolLook& Duck::LookOf(Tool t) { return Looks()[size_t(Tools::IsValid(t) ? int(t) : 0)]; }

}  // namespace sb
