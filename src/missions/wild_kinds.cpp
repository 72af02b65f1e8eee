// The animals of the forest: their pictures, their thanks, and the fur and ears of
// the figure drawn when the pictures are missing. Entries 4 to 7 borrow the frames of
// four pets, the second frame being the frightened look.
#include "core/game.h"

namespace sb {

const std::array<Game::WildKind, 13> Game::WildKinds = {{
    {"pet/wild_squirrel_0", "pet/wild_squirrel_1", "감사합니다람쥐!", {0.78f, 0.46f, 0.24f, 1}, 1},
    {"pet/wild_bear_0", "pet/wild_bear_1", "곰맙습니다!", {0.52f, 0.34f, 0.2f, 1}, 0},
    {"pet/wild_rabbit_0", "pet/wild_rabbit_1", "고마워요, 깡총!", {0.94f, 0.92f, 0.9f, 1}, 2},
    {"pet/wild_fox_0", "pet/wild_fox_1", "여우 감동했어우~", {0.96f, 0.52f, 0.2f, 1}, 1},
    {"pet/pet_2_f_1", "pet/pet_2_f_0", "개굴! 고마워개굴!", {0.45f, 0.76f, 0.36f, 1}, 0},
    {"pet/pet_3_f_1", "pet/pet_3_f_0", "느리지만... 진심 고마워요", {0.5f, 0.66f, 0.42f, 1}, 0},
    {"pet/pet_4_f_1", "pet/pet_4_f_0", "볼주머니 가득 감사!", {0.96f, 0.8f, 0.55f, 1}, 0},
    {"pet/pet_7_f_1", "pet/pet_7_f_0", "불은 제가 낸 거 아니에요!", {0.9f, 0.38f, 0.32f, 1}, 1},
    {"pet/wild_deer_0", "pet/wild_deer_1", "사슴이 뭉클해요!", {0.74f, 0.52f, 0.32f, 1}, 2},
    {"pet/wild_owl_0", "pet/wild_owl_1", "부엉! 고마워엉!", {0.62f, 0.5f, 0.36f, 1}, 1},
    {"pet/wild_boar_0", "pet/wild_boar_1", "멧돼지 감동 꿀꿀!", {0.46f, 0.36f, 0.3f, 1}, 1},
    {"pet/wild_hedgehog_0", "pet/wild_hedgehog_1", "따끔하게 고마워요!", {0.56f, 0.46f, 0.38f, 1}, 0},
    {"pet/wild_raccoon_0", "pet/wild_raccoon_1", "너구리 너무 고마워구리!", {0.56f, 0.56f, 0.58f, 1}, 0},
}};

}  // namespace sb
