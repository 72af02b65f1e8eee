// The wardrobe: 24 items bought with gems. Owning an item raises the whole squad's
// power, spray speed or coins; wearing one dresses one duck in a coloured helmet, or
// in a hat over the bald look. Neck pieces are kept for show: they give nothing and
// are never drawn.
#include <algorithm>

#include "core/game.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "presentation/sfx.h"

namespace sb {

bool Game::OwnSkin(int k) const {
  // -1 is the usual "nothing worn": no shift by a negative amount.
  if (k < 0 || k >= int(Skins().size())) return false;
  return ((_skins._skinOwned >> k) & 1) != 0;
}

int Game::SkinSum(int Skin::*f) const {
  int sum = 0;
  for (int k = 0; k < int(Skins().size()); ++k)
    if (OwnSkin(k)) sum += Skins()[size_t(k)].*f;
  return sum;
}

std::string Game::SkinEffect(const Skin& s) {
  if (s.Type == 2) return "멋내기 전용";
  std::string out = "화력 +" + std::to_string(s.Atk) + "%";
  if (s.Spd > 0) out += " · 분사 +" + std::to_string(s.Spd) + "%";
  if (s.Coin > 0) out += " · 알동전 +" + std::to_string(s.Coin) + "%";
  return out;
}

bool Game::BuySkin(int k, int duck) {
  if (k < 0 || k >= int(Skins().size()) || OwnSkin(k) || duck < 0 || duck > 2) return false;
  const Skin& s = Skins()[size_t(k)];
  if (_economy._gems < s.Price) return false;
  _skins._skinOwned |= 1 << k;
  SpendGems(s.Price);
  Wear(k, duck);
  if (_sfx) _sfx->Play(Sfx::Buy, 0.9f, 0, 1.1f);
  const Color c = Palette::Helmets[size_t(duck) % Palette::Helmets.size()];
  CutIn(std::string(s.Name) + " 착! 멋지다", c, 1.2f, true, std::nullopt);
  Log("skin", std::string(s.Name));
  Save();
  return true;
}

void Game::Wear(int k, int duck) {
  if (k < 0 || k >= int(Skins().size()) || duck < 0 || duck > 2) return;
  std::array<int, 3>& slots = Skins()[size_t(k)].Type == 2 ? _skins._neckOn : _skins._skinOn;
  int& worn = slots[size_t(duck)];
  worn = worn == k ? -1 : k;
  ApplySkin(duck);
}

void Game::ApplySkin(int duck) {
  if (duck < 0 || duck >= int(_squadState._squad.size())) return;
  SB_ASSERT_MSG(size_t(duck) < _skins._skinOn.size(), "every squad slot has its wardrobe slot");
  sb::Duck& d = _squadState._squad[size_t(duck)].Duck;
  const int k = _skins._skinOn[size_t(duck)];
  const int type = OwnSkin(k) ? Skins()[size_t(k)].Type : -1;
  if (type == 1) {
    d.SetSkin(Duck::BaldLook);
    // Without the hat's picture the shape duck draws the hat from shapes.
    const SpritePtr hat = Art::Load(Skins()[size_t(k)].Art);
    d.SetHat(hat);
    d.SetHatShape(hat ? -1 : k - FirstHat);
  } else {
    d.SetSkin(type == 0 ? Duck::FirstHelmetSkin + k : -1);
    d.SetHat(nullptr);
    d.SetHatShape(-1);
  }
  d.SetNeck(nullptr);
}

bool Game::AutoWardrobe() {
  if (_squadState._squad.empty()) return false;
  // Neck pieces are left out: only the command line may own them.
  for (int k = 0; k < int(Skins().size()); ++k) {
    const Skin& s = Skins()[size_t(k)];
    if (s.Type == 2 || OwnSkin(k)) continue;
    if (_economy._gems < s.Price + 100) return false;
    return Raise({CommandKind::SkinBuy, k, k % int(_squadState._squad.size())});
  }
  return false;
}

}  // namespace sb
