// The fixed tables of the world: furniture layouts, the stand-in furniture kinds and
// the forest props.
#include "presentation/world.h"

namespace sb {

// Hands out fixed tables by const reference, each held in a function-local static, so a returned
// reference stays valid while the program runs. Layouts builds its vectors on the first call,
// while the other tables are compile-time constants. Its five lists hold 6, 7, 8, 6 and 7 spots,
// so a caller has to go by the size of the list it picked. GenericNames, GenericW and GenericH run
// in parallel: one index picks the same kind in all three.
const std::array<std::vector<Vec2>, 5>& World::Layouts() {
  // Main furniture spots as fractions of the room's width and height; the floor picks
  // one list by (chapter + floor) mod 5, so neighbouring floors never look alike.
  static const std::array<std::vector<Vec2>, 5> layouts = {
      std::vector<Vec2>{
          {0.22f, 0.3f}, {0.5f, 0.3f}, {0.78f, 0.3f}, {0.22f, 0.56f}, {0.5f, 0.56f}, {0.78f, 0.56f}},
      std::vector<Vec2>{{0.25f, 0.24f},
                        {0.75f, 0.24f},
                        {0.14f, 0.48f},
                        {0.86f, 0.48f},
                        {0.3f, 0.7f},
                        {0.7f, 0.7f},
                        {0.5f, 0.46f}},
      std::vector<Vec2>{{0.32f, 0.2f},
                        {0.32f, 0.38f},
                        {0.32f, 0.56f},
                        {0.32f, 0.74f},
                        {0.68f, 0.2f},
                        {0.68f, 0.38f},
                        {0.68f, 0.56f},
                        {0.68f, 0.74f}},
      std::vector<Vec2>{
          {0.18f, 0.22f}, {0.38f, 0.36f}, {0.58f, 0.5f}, {0.8f, 0.64f}, {0.24f, 0.66f}, {0.76f, 0.24f}},
      std::vector<Vec2>{{0.16f, 0.24f},
                        {0.28f, 0.32f},
                        {0.84f, 0.24f},
                        {0.72f, 0.32f},
                        {0.16f, 0.7f},
                        {0.84f, 0.7f},
                        {0.5f, 0.5f}},
  };
  return layouts;
}

const std::array<std::string_view, World::GenericKinds>& World::GenericNames() {
  // The order is tied to GenericW and GenericH. Too many entries would not compile, but a missing
  // one would silently become an empty name.
  static constexpr std::array<std::string_view, GenericKinds> names = {
      "furniture_sofa", "furniture_shelf", "furniture_plant", "furniture_table", "furniture_lamp"};
  return names;
}

const std::array<float, World::GenericKinds>& World::GenericW() {
  // Index 0, the sofa, pairs 1.9 here with 1.1 in GenericH; a missing entry would become 0.
  static constexpr std::array<float, GenericKinds> w = {1.9f, 1.2f, 0.8f, 1.6f, 0.6f};
  return w;
}

const std::array<float, World::GenericKinds>& World::GenericH() {
  static constexpr std::array<float, GenericKinds> h = {1.1f, 2.2f, 1.4f, 1.0f, 1.6f};
  return h;
}

const std::array<World::ForestProp, 7>& World::ForestProps() {
  // The outer double braces are needed because each row is itself a brace list. The count 7 also
  // stands in the return type, so a new row changes both.
  static constexpr std::array<ForestProp, 7> props = {{{"forest_pine", 2.3f, 0.8f},
                                                       {"forest_tree", 2.0f, 0.6f},
                                                       {"forest_pine_s", 1.5f, 0.6f},
                                                       {"forest_tree_au", 2.0f, 0.6f},
                                                       {"forest_bush", 0.9f, 1.0f},
                                                       {"forest_rock", 0.8f, 1.0f},
                                                       {"forest_stump", 0.8f, 0.6f}}};
  return props;
}

}  // namespace sb
