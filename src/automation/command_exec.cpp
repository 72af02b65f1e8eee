// Carrying out the commands of play: the cards, the bag, gear, pets and the wardrobe;
// buffs, the move to a new district and the rewards; the side missions and the boss.
// Each checks what the panel checked before raising it, since a command may meet a
// game that changed in between (another command of the same frame, the automatic play).
#include <algorithm>

#include "core/game.h"
#include "presentation/sfx.h"

namespace sb {

bool Game::ExecuteCollections(const Command& c) {
  switch (c.Kind) {
    case CommandKind::HoldCard:
      HoldCard(c.A);
      return true;
    case CommandKind::OpenBox:
      OpenBox();
      return true;
    case CommandKind::BagAutoMerge:
      AutoMerge();
      return true;
    case CommandKind::BagMerge:
      // Only the two tools the panel showed: a bag changed under the press is left alone.
      if (BagCode(c.A) == c.C && BagCode(c.B) == c.D) Merge(c.A, c.B);
      return true;
    case CommandKind::BagToMember:
      if (BagCode(c.A) == c.C && !MergeIntoMember(c.A, c.B)) EquipFromBag(c.A, c.B);
      return true;
    case CommandKind::SwapMembers:
      SwapMembers(c.A, c.B);
      return true;
    case CommandKind::GearDraw:
      DrawGear(c.A);
      return true;
    case CommandKind::GearMergeAll:
      MergeGear(c.A);
      return true;
    case CommandKind::GearMove:
      if (c.A == 0 || c.A == 1) GearAct(ShownGear(c.A), GearOn(c.A), c.B, c.C, c.D, c.E);
      return true;
    case CommandKind::GearUnequip:
      if (c.A == 0 || c.A == 1) UnequipGear(GearOn(c.A), c.B);
      return true;
    case CommandKind::PetCall:
      CallPet(c.A != 0);
      return true;
    case CommandKind::PetToggle:
      TogglePet(c.A);
      return true;
    case CommandKind::SkinBuy:
      BuySkin(c.A, c.B);
      return true;
    case CommandKind::SkinWear:
      if (!OwnSkin(c.A) || c.B < 0 || c.B > 2) return true;
      Wear(c.A, c.B);
      if (_sfx) _sfx->Play(Sfx::Buy, 0.5f, 0, 1.3f);
      Save();
      return true;
    default:
      return false;
  }
}

bool Game::ExecuteProgress(const Command& c) {
  const auto claim = [&](bool shown, auto close) {
    if (!shown || (c.B != 1 && c.B != 3)) return;
    ClaimPending(c.B);
    close();
  };
  switch (c.Kind) {
    case CommandKind::Buff:
      StartBuff(c.A);
      return true;
    case CommandKind::AutoUpgrade:
      StartAutoUp();
      return true;
    case CommandKind::PermBuy:
      BuyPerm(c.A);
      return true;
    case CommandKind::Prestige:
      if (c.A == 1) {
        Prestige(1);
      } else if (c.A == 3 && SideModeFree()) {
        // Counted only when the move can start, so a refused press leaves the day's count.
        UsePrestAd();
        Prestige(3);
      }
      return true;
    case CommandKind::ClaimOffline:
      if (c.A == 1 || c.A == 2) ClaimOffline(c.A);
      return true;
    case CommandKind::ClaimSupply:
      ClaimSupply();
      return true;
    case CommandKind::ClaimMission:
      ClaimMission(c.A);
      return true;
    case CommandKind::ClaimReward:
      switch (RewardPanel(c.A)) {
        case RewardPanel::Diary:
          claim(_ui._misRewardOpen, [&] { CloseMissionReward(); });
          break;
        case RewardPanel::Training:
          claim(_training._trainResultKills >= 0, [&] { DismissMissionResult(MissionKind::Training); });
          break;
        case RewardPanel::Forest:
          claim(_forestState._forestResult != 0, [&] { DismissMissionResult(MissionKind::Forest); });
          break;
        case RewardPanel::Defend:
          claim(_defence._defendResult != 0, [&] { DismissMissionResult(MissionKind::Defend); });
          break;
      }
      return true;
    case CommandKind::ClaimBoss:
      if (c.A == 1 || c.A == 3) ClaimBossReward(c.A);
      return true;
    case CommandKind::CloseBossResult:
      DismissMissionResult(MissionKind::Boss);
      return true;
    case CommandKind::StartMission:
      // One start at a time: a start earlier in the frame makes the guard refuse the rest.
      if (!SideModeFree()) return true;
      switch (MissionKind(c.A)) {
        case MissionKind::Boss:
          if (_cycle._state != State::Playing) break;
          StartBoss();
          SnapCamera();
          break;
        case MissionKind::Training:
          StartTraining();
          break;
        case MissionKind::Forest:
          StartForest();
          break;
        case MissionKind::Defend:
          StartDefend();
          break;
      }
      return true;
    case CommandKind::LeaveMission: {
      // The retreat button's own rule: only while the mission is played, not behind the
      // loading screen.
      const MissionKind k = MissionKind(c.A);
      const bool on = (k == MissionKind::Boss && _bossState._boss) ||
                      (k == MissionKind::Training && _training._train) ||
                      (k == MissionKind::Forest && _forestState._forest) ||
                      (k == MissionKind::Defend && _defence._defend);
      if (!on || _cycle._state != State::Playing || _display._loadT > 0) return true;
      if (_sfx) _sfx->Play(Sfx::Buy, 0.5f, 0, 0.9f);
      switch (k) {
        case MissionKind::Boss:
          BossFail(true);
          break;
        case MissionKind::Training:
          EndTraining();
          break;
        case MissionKind::Forest:
          EndForest(false);
          break;
        case MissionKind::Defend:
          DefendEnd(false);
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sb
