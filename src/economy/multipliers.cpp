// The multipliers through which cards, buffs, permanent upgrades, collections and
// replaying reach damage, fire rate and coin income. Each is computed from the stored
// levels on every call, so a purchase or a finished buff shows in the very next shot.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "core/game.h"

namespace sb {

namespace {

// The fairies' spray bonus is capped at +200 %.
constexpr float FairySpdCap = 200;
// Ride speed pieces count at a fifth, up to +60 % running speed.
constexpr float RunCap = 60;

}  // namespace

double Game::Power() const {
  return Config::Pressure(_economy._lv[0]) * PermPower() * SkinPower() * FairyPower() * PetPower() *
         BuffX(0) * SprayOverflow();
}

float Game::SpraySpeedRaw() const {
  return float(Config::Spray(_economy._lv[1]) / 100) * PermSpeed() * SkinSpeed() * FairySpeed() * PetSpeed() *
         ReplayMult() * float(BuffX(1));
}

float Game::SpraySpeed() const {
  const float raw = SpraySpeedRaw();
  if (raw <= SpraySoft) return raw;
  return std::min(SprayCap, 4 * std::sqrt(raw * 0.25f));
}

double Game::SprayOverflow() const {
  const double raw = SpraySpeedRaw(), speed = SpraySpeed();
  // A speed of 0 (only from a damaged level) has nothing to overflow.
  if (!(speed > 0)) return 1;
  return std::max(1.0, raw / speed);
}

double Game::ThanksMult() const { return Config::Thanks(_economy._lv[2]) / 100; }

double Game::StageCoinMult() const { return std::pow(Config::CoinStageMult, double(_cycle._stage - 1)); }

bool Game::Replay() const { return _cycle._stage < _cycle._bestStage && !InSideMode(); }

float Game::ReplayMult() const { return Replay() ? 2.f : 1.f; }

double Game::KillCoins(double fireCoinMult) const {
  return ThanksMult() * Config::CoinPerKill * StageCoinMult() * fireCoinMult * PermCoin() * SkinCoin() *
         FairyCoin() * PetCoin() * BuffX(2);
}

// The wardrobe: every owned item counts, worn or not.
double Game::SkinPower() const { return 1 + 0.01 * SkinSum(&Skin::Atk); }
float Game::SkinSpeed() const { return 1 + 0.01f * float(std::min(SkinSum(&Skin::Spd), SkinSpdCap)); }
double Game::SkinCoin() const { return 1 + 0.01 * SkinSum(&Skin::Coin); }

// Water fairies (_fairyOn) and rides (_tubeOn): the gear collection owns these.
double Game::FairyPower() const { return 1 + 0.01 * GearSum(_gear._fairyOn, 0); }
float Game::FairySpeed() const { return 1 + 0.01f * std::min(GearSum(_gear._fairyOn, 1), FairySpdCap); }
double Game::FairyCoin() const {
  return 1 + 0.01 * (double(GearSum(_gear._fairyOn, 2)) + GearSum(_gear._tubeOn, 2));
}
float Game::TubeRun() const {
  return 1 + 0.01f * std::min(RunK * (GearSum(_gear._tubeOn, 0) + GearSum(_gear._tubeOn, 1)), RunCap);
}

// The two pets brought along. The pet panel promises their bonus, so power, spray
// and coins take it.
double Game::PetPower() const { return 1 + 0.01 * PetSum(&PetDef::Atk); }
float Game::PetSpeed() const { return 1 + 0.01f * PetSum(&PetDef::Spd); }
double Game::PetCoin() const { return 1 + 0.01 * PetSum(&PetDef::Coin); }

}  // namespace sb
