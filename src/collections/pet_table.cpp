// The pets' static tables: the eight animal friends and their rarities.
#include "core/game.h"

namespace sb {

// A pet's position here is its id, which also selects its level, pictures and shape look, so rows
// can't be reordered alone.
const std::array<Game::PetDef, 8> Game::Pets = {{
    {"달마시안 멍멍이", "소방서 터줏대감, 왈!", 2, 4, 0, 4},
    {"아기 물개", "코끝 물방울은 절대 안 떨어뜨려요", 1, 0, 3, 0},
    {"비옷 개구리", "비 오는 날이 제일 좋아 개굴", 0, 0, 0, 3},
    {"물탱크 거북이", "느려도 물은 가득", 1, 0, 0, 5},
    {"소화기 햄스터", "볼주머니엔 소화 분말", 0, 3, 0, 0},
    {"양동이 펭귄", "뒤뚱뒤뚱 물 나르기 담당", 0, 0, 2, 0},
    {"아기 코끼리", "코로 뿌우~ 천연 호스", 2, 6, 0, 0},
    {"꼬마 불새", "불을 다스리는 전설의 친구", 3, 8, 3, 5},
}};

const std::array<std::string_view, 4> Game::RarityName = {"흔함", "드묾", "귀함", "전설"};
// RollPet adds these up in order: a roll of 0.7 passes 0.6, falls below 0.87 and gives rarity 1.
const std::array<float, 4> Game::RarityChance = {0.6f, 0.27f, 0.11f, 0.02f};
const std::array<Color, 4> Game::RarityCol = {{
    {0.55f, 0.75f, 0.45f, 1},
    {0.4f, 0.62f, 0.95f, 1},
    {0.75f, 0.45f, 0.9f, 1},
    {1, 0.7f, 0.2f, 1},
}};

}  // namespace sb
