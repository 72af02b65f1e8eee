// Carrying out the commands around play: sleep and presence, the joystick and the
// camera, the settings and the save code; the showcase and the debug keys and cheats.
#include <algorithm>

#include "base/comfort.h"
#include "base/config.h"
#include "core/game.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

// Hands one comfort row's value to its setter, along with the preferences store. Values are
// clamped rather than refused: 7 becomes 2 for motion or numbers, which have three levels, and 1
// for notation, which has two choices. The default case takes row 2 and also any row outside 0 to
// 2, so the caller has to check the row first, as ExecuteControls does.
void Game::SetComfortRow(int row, int value) {
  KeyValueStore& store = Prefs();
  switch (row) {
    case 0:
      Comfort::SetMotion(Comfort::Level(std::clamp(value, 0, 2)), store);
      break;
    case 1:
      Comfort::SetNumbers(Comfort::Level(std::clamp(value, 0, 2)), store);
      break;
    default:
      Comfort::SetNotation(Comfort::Notation(std::clamp(value, 0, 1)), store);
      break;
  }
}

// Third in Execute's chain. True means the kind belongs here, even when the command was refused
// and nothing changed; false passes it on to ExecuteDebug. Returning false for a refused command
// would end in the warning that nothing carries it out.
bool Game::ExecuteControls(const Command& c) {
  switch (c.Kind) {
    case CommandKind::Sleep:
      EnterSleep();
      return true;
    case CommandKind::Wake:
      ExitSleep();
      return true;
    case CommandKind::Touch:
      NoteTouch();
      return true;
    case CommandKind::Steer:
      // -500000, 0 becomes a throw of (-0.5, 0). The numbers converted are the ones the record
      // holds, so a replay steers by the same values.
      SetSteer({FromMillionths(c.A), FromMillionths(c.B)});
      return true;
    case CommandKind::Rally:
      StartRally({FromMillionths(c.A), FromMillionths(c.B)});
      return true;
    case CommandKind::CamFollow:
      // -1, the whole squad, passes. An index past the squad's end changes neither the camera nor
      // plays the sound.
      if (c.A < -1 || c.A >= int(_squadState._squad.size())) return true;
      FollowMember(c.A);
      if (_sfx) _sfx->Play(Sfx::Buy, 0.5f, 0, 1.4f);
      return true;
    case CommandKind::Volume: {
      const float v = Clamp01(FromMillionths(c.B));
      if (!_sfx) return true;
      if (c.A == 0) {
        _sfx->SetBgmVol(v);
        // 5000 millionths is 0.005: the volume is set, but the music is switched off. 20000 is
        // 0.02 and switches it on again.
        _sfx->SetBgmOn(v > 0.01f);
      } else if (c.A == 1) {
        _sfx->SetSfxVol(v);
      }
      return true;
    }
    case CommandKind::Comfort:
      if (c.A < 0 || c.A > 2) return true;
      SetComfortRow(c.A, c.B);
      if (_sfx) _sfx->Play(Sfx::Buy, 0.45f, 0, 1.35f);
      return true;
    case CommandKind::CopyCode:
      CopySaveCode();
      return true;
    case CommandKind::PasteCode:
      PasteSaveCode();
      return true;
    case CommandKind::ApplyImport:
      // A press carried out after the import panel closed applies nothing.
      if (_ui._importOpen) ApplyImport();
      return true;
    case CommandKind::CancelImport:
      CloseImport();
      ForgetImport();
      return true;
    case CommandKind::UpdatePage:
      OpenUpdatePage();
      return true;
    default:
      return false;
  }
}

// Last in Execute's chain, so a kind that gets false here is reported as carried out by nothing.
bool Game::ExecuteDebug(const Command& c) {
  switch (c.Kind) {
    case CommandKind::ShowcaseStart:
      StartShowcase();
      return true;
    case CommandKind::ShowcaseStep:
      if (_showcaseState._showcase) ShowStep(std::clamp(c.A, -1, 1), std::clamp(c.B, -1, 1));
      return true;
    case CommandKind::ShowcaseEnd:
      if (_showcaseState._showcase) EndShowcase();
      return true;
    case CommandKind::Jump:
      JumpToNextChapter();
      return true;
    case CommandKind::AddMember:
      QueueJoins(1);
      return true;
    case CommandKind::ForceTool:
      // The index is checked while still signed; cast to size_t, -1 would become a huge one.
      if (c.A < 0 || c.A >= int(_squadState._squad.size())) return true;
      SetMemberTool(size_t(c.A), Tool(std::clamp(c.B, 0, Tools::Count - 1)));
      Log("tool", Tools::Get(_squadState._squad[size_t(c.A)].Tool).Name);
      return true;
    case CommandKind::ForceTier:
      if (c.A >= 0 && c.A < int(_squadState._squad.size()))
        StepMemberTier(size_t(c.A), std::clamp(c.B, -1, 1));
      return true;
    case CommandKind::CheatGems:
      _automation._infGems = c.A != 0;
      // The bag keeps them topped up every frame; the first top-up shows at once.
      if (_automation._infGems) TopUpGems(100000.0);
      return true;
    case CommandKind::CheatSeeds:
      AddSeeds(50);
      return true;
    case CommandKind::CheatTool: {
      if (!Tools::IsValid(Tool(c.A))) return true;
      const Tool t = Tool(c.A);
      // The tier is raised to at least 7 and never lowered: a member of tier 3 gets 7, one of tier
      // 12 keeps 12.
      EquipEach([t](const Member& m) { return Item{t, std::max(m.Tier, 7), 0}; }, false);
      if (_fx && _cam && _cam->Owner()) {
        const Vec3 at = _cam->Owner()->Position();
        _fx->Text(Tools::Get(t).Name, Vec3(at.x, at.y + 3, 0), Color::White(), 60, 1.2f, false);
      }
      return true;
    }
    case CommandKind::CheatMajor:
      if (c.A < 0 || c.A >= Tiers::MajorCount) return true;
      EquipEach(
          [&c](const Member& m) {
            // A member holding the cup or no valid tool gets the water gun; the others keep their
            // tool and change tier only.
            const Tool t = !Tools::IsValid(m.Tool) || m.Tool == Tool::Cup ? Tool::WaterGun : m.Tool;
            // Star colours are three tiers apart: colour 0 gives tier 1, colour 2 gives tier 7.
            return Item{t, 3 * c.A + 1, 0};
          },
          true);
      return true;
    case CommandKind::CheatOffline:
      // FakeOffline counts a rate below 1 as 1, so even a game that earns nothing yet is offered 1
      // x 3600 x 0.5 = 1800.
      FakeOffline();
      return true;
    case CommandKind::CheatPrestige:
      NoteBestStage(15);
      return true;
    case CommandKind::WipeSave:
      ResetSave();
      return true;
    default:
      return false;
  }
}

}  // namespace sb
