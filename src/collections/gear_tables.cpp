// The gear's static tables: stat and piece names of fairies and rides.
#include "core/game.h"

namespace sb {

const std::array<std::string_view, 3> Game::FairyStat = {"화력", "분사", "알동전"};
const std::array<std::string_view, 3> Game::TubeStat = {"달리기", "달리기", "알동전"};

const std::array<std::string_view, 6> Game::FairyNames = {"물방울 요정", "구름 요정", "비눗방울 요정",
                                                           "눈꽃 요정",   "물결 요정", "무지개 요정"};
const std::array<std::string_view, 6> Game::TubeNames = {"꼬마 킥보드",   "오리 바퀴차",   "물방울 범퍼카",
                                                          "꼬마 소방카트", "사다리 소방차", "무지개 물대포차"};

}  // namespace sb
