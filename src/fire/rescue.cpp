// Rescue rules: where the trapped ducks stand, when a squad member frees one, what a
// rescue pays, and the calls for help.
#include <string>

#include "base/amounts.h"
#include "base/config.h"
#include "base/themes.h"
#include "core/game.h"
#include "fire/lines.h"
#include "model/room.h"
#include "platform/random.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

namespace {

constexpr float RescueReach = 4.5f;  // a squad member this close frees a duck...
constexpr float FireClear = 1.9f;    // ...unless a fire still burns this close to it
constexpr float SmileReach2 = 99;    // squared distance within which the nearest duck smiles
constexpr float BubbleLife = 2.2f;
constexpr float SmokeClear = 1.6f;

// The speech follows the room; before a room is built, the building's theme.
RoomType SpeechRoom(const Room* room, int chapter) { return room ? room->Type : RoomTypes::For(chapter, 0); }

}  // namespace

void Game::PlaceSurvivors(int floor) {
  if (!_fire._room) return;
  const int theme = ((_cycle._chapter - 1) % 10 + 10) % 10;
  _fire._survivors.reserve(_fire._room->SurvivorSpots.size());
  for (const Vec2& spot : _fire._room->SurvivorSpots) {
    auto s = std::make_unique<Survivor>(_fireRoot, spot, floor, theme);
    // The first calls come 0.6, 1.7 and 2.8 s into the floor, one duck after another.
    s->TalkT = 1.1f * float(_fire._survivors.size()) + 0.6f;
    _fire._survivors.push_back(std::move(s));
  }
}

void Game::CheckRescues() {
  for (auto& s : _fire._survivors) {
    if (s->Rescued) continue;
    bool near = false;
    for (const Member& m : _squadState._squad)
      if ((m.Pos - s->Pos).SqrMagnitude() <= RescueReach * RescueReach) {
        near = true;
        break;
      }
    if (!near) continue;
    bool burning = false;
    for (const auto& f : _fire._fires)
      if (f->Alive && (f->Pos - s->Pos).SqrMagnitude() <= FireClear * FireClear) {
        burning = true;
        break;
      }
    if (!burning) RescueOne(*s);
  }
}

void Game::RescueOne(Survivor& s) {
  // A duck is rescued, thanked and paid for once only.
  if (s.Rescued) return;
  s.Rescue();

  NearestEmote(s.Pos, SmileReach2, "smile", 1.1f);

  if (_fx)
    _fx->Bubble(Lines::ThanksFor(SpeechRoom(_fire._room.get(), _cycle._chapter)), Vec3(s.Pos + Vec2(0, 1.2f)),
                0, BubbleLife);

  // Replays and the forest pay no gems for rescues.
  if (!Replay() && !_forestState._forest && Rand::Value() < Config::RescueGemChance) {
    const int gems = Rand::Range(2, 6);
    CreditGems(gems);
    PunchGems();
    if (_fx)
      _fx->Text("[gem] +" + std::to_string(gems) + " 고마워요!", Vec3(s.Pos + Vec2(0, 2)), Color(0.55f, 0.85f, 1, 1),
                40, 1.3f, false);
  }

  if (_world && _fire._room) _world->Restore(_fire._room.get(), s.Pos, SmokeClear);
  if (_sfx) _sfx->Play(Sfx::Quack, 0.8f, 0.2f, 1.25f);
  Log("rescue", StageLabel());
}

void Game::CallForHelp(const Survivor& s) {
  if (_fx)
    _fx->Bubble(Lines::HelpFor(SpeechRoom(_fire._room.get(), _cycle._chapter)), Vec3(s.Pos + Vec2(0, 1.2f)),
                0, BubbleLife);
}

}  // namespace sb
