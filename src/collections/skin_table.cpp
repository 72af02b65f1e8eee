// The wardrobe's table. Each item is declared with rough bonuses and a price; the
// declared bonuses only pick the item's main stat. Then the items are re-priced in
// order of declared price along 100, 200, 300 ... gems, and each bonus follows from
// its price: power = price, speed = price / 10, coins = price / 4 (whole numbers).
// Neck pieces keep their declared price and give nothing.
#include <algorithm>
#include <numeric>

#include "core/game.h"

namespace sb {

namespace {

Game::Skin H(std::string_view n, std::string_view art, int atk, int spd, int coin, int price,
             std::string_view line, int type) {
  Game::Skin s;
  s.Name = n;
  s.Art = art;
  s.Line = line;
  s.Price = price;
  s.Type = type;
  s.Main = atk >= coin && atk >= spd ? 0 : (spd < coin ? 2 : 1);
  return s;
}

void Rate(Game::Skin& s) {
  s.Atk = s.Price;
  s.Spd = s.Main == 1 ? s.Price / 10 : 0;
  s.Coin = s.Main == 2 ? s.Price / 4 : 0;
}

std::array<Game::Skin, 24> Priced(std::array<Game::Skin, 24> a) {
  std::array<int, 24> order{};
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return a[size_t(x)].Price < a[size_t(y)].Price; });
  int next = 100;
  for (int k : order) {
    Game::Skin& s = a[size_t(k)];
    if (s.Type == 2) {
      s.Atk = s.Spd = s.Coin = 0;
      continue;
    }
    s.Price = next;
    next += 100;
    Rate(s);
  }
  return a;
}

std::array<Game::Skin, 24> Build() {
  std::array<Game::Skin, 24> a = {
      H("노을 헬멧", "hat/helm_0", 10, 0, 0, 100, "저녁노을처럼 따끈따끈", 0),
      H("물방울 헬멧", "hat/helm_1", 0, 5, 0, 100, "물이 더 잘 나와요 (기분 탓)", 0),
      H("새싹 헬멧", "hat/helm_2", 0, 0, 10, 150, "알동전이 쑥쑥", 0),
      H("꽃분홍 헬멧", "hat/helm_3", 15, 0, 0, 200, "예쁘다고 약한 거 아니에요", 0),
      H("밤하늘 헬멧", "hat/helm_4", 15, 5, 0, 300, "야간 출동 전문", 0),
      H("수박 헬멧", "hat/helm_5", 0, 0, 20, 300, "시원~한 줄무늬", 0),
      H("황금 헬멧", "hat/helm_6", 25, 0, 10, 500, "대장 오리의 상징", 0),
      H("무지개 헬멧", "hat/helm_7", 30, 10, 15, 1000, "전설의 소방 오리만 쓴대요", 0),
      H("개구리 모자", "hat/hat_frog", 8, 0, 0, 120, "개굴! 물 만난 오리", 1),
      H("식빵 모자", "hat/hat_toast", 0, 0, 12, 120, "갓 구운 냄새가 솔솔", 1),
      H("토끼 모자", "hat/hat_bunny", 0, 6, 0, 150, "깡총깡총 빨라져요", 1),
      H("병아리 모자", "hat/hat_chick", 10, 0, 0, 150, "삐약! 동생 아니에요", 1),
      H("요리사 모자", "hat/hat_chef", 0, 0, 15, 200, "불 조절은 요리사 몫", 1),
      H("곰돌이 모자", "hat/hat_bear", 12, 3, 0, 220, "곰처럼 든든하게", 1),
      H("고양이 모자", "hat/hat_cat", 0, 8, 5, 250, "냥! 오리 아니에요", 1),
      H("호박 모자", "hat/hat_pumpkin", 15, 0, 5, 300, "가을 한정 멋쟁이", 1),
      H("딸기 모자", "hat/hat_strawberry", 0, 0, 25, 300, "새콤달콤 알동전", 1),
      H("해적 모자", "hat/hat_pirate", 20, 5, 0, 450, "불 해적단을 물리쳐라", 1),
      H("마법사 모자", "hat/hat_wizard", 20, 8, 10, 700, "물의 마법, 퐁!", 1),
      H("왕관", "hat/hat_crown", 35, 10, 20, 1200, "오늘부터 소방 왕", 1),
      H("빨간 나비넥타이", "hat/neck_bowtie", 5, 0, 5, 100, "멋은 놓칠 수 없지", 2),
      H("뜨개 목도리", "hat/neck_scarf", 0, 5, 0, 150, "목 따뜻, 마음 따뜻", 2),
      H("꽃 목걸이", "hat/neck_lei", 0, 0, 15, 200, "알로하~", 2),
      H("영웅 망토", "hat/neck_cape", 20, 5, 0, 500, "오늘의 히어로는 나", 2),
  };
  for (Game::Skin& s : a) Rate(s);
  return Priced(a);
}

}  // namespace

const std::array<Game::Skin, 24>& Game::Skins() {
  static const std::array<Skin, 24> table = Build();
  return table;
}

}  // namespace sb
