// The ten building themes, in the order buildings use them.
#include "base/themes.h"

namespace sb {

namespace {

using P = std::vector<Prop>;

// A colour as the table writes it, three channels only; C() adds the full alpha, so a row cannot
// make a see-through wall or floor.
struct Rgb {
  float r, g, b;
  Color C() const { return {r, g, b, 1}; }
};

// One building theme as a plain aggregate. The rows are filled by position, so the field order
// here is part of the table: swapping two neighbours of the same type, such as Wall and Trim or
// Back and Main, still compiles and silently exchanges their values in every theme. A new field
// needs a value at the same place in every row.
struct ThemeRow {
  const char* Name;
  RoomType Room;
  FireKind Fire;
  bool Rug;
  // A number of its own, not the RoomType value: the two agree in eight rows, but the Mill row
  // (RoomType 7) has 2 and the Living row (RoomType 2) has 7. Each of 0 to 9 appears once.
  int Boss;
  FloorStyle Style;
  float Unit;
  // Floor and Floor2 are the same colour in the three Planks rows and differ in the others.
  Rgb Wall, Trim, Floor, Floor2, Grout;
  P Back, Main, Fill;
};

// Turns a row into a full theme: some fields are copied, some colours are mixed from the row's
// wall and trim, and the rest are the same for every building. A change to a derived or shared
// value here therefore reaches all ten themes at once.
WorldTheme Make(const ThemeRow& row) {
  WorldTheme t;
  t.BuildingName = row.Name;
  t.Room = row.Room;
  t.Fire = row.Fire;
  t.Rug = row.Rug;
  t.Boss = row.Boss;
  t.FloorStyle = row.Style;
  t.FloorUnit = row.Unit;
  t.Wall = row.Wall.C();
  t.Trim = row.Trim.C();
  t.Floor = row.Floor.C();
  t.Floor2 = row.Floor2.C();
  t.Grout = row.Grout.C();
  // Panels are the wall tinted a little toward the trim; the roof a darker trim.
  t.WallAlt = Color::Lerp(t.Wall, t.Trim, 0.12f);
  // A tenth of the way to black leaves 90% of each channel: the café's trim of 0.72, 0.48, 0.34
  // gives a roof of 0.648, 0.432, 0.306. Both ends have alpha 1, so the roof stays opaque.
  t.Roof = Color::Lerp(t.Trim, Color(0, 0, 0, 1), 0.10f);
  t.Window = Color(0.62f, 0.85f, 1, 1);
  t.Sky = Color(0.65f, 0.85f, 0.98f, 1);
  // Each theme gets its own copy of the four shared colours. This call may be the first use of
  // Warm(), which builds its array on demand, so no start-up order has to be arranged.
  t.Furniture.assign(Themes::Warm().begin(), Themes::Warm().end());
  // The prop lists are copied because the rows are locals of Build and are gone once it returns.
  t.Back = row.Back;
  t.Main = row.Main;
  t.Fill = row.Fill;
  return t;
}

// Lists the rows and converts them in order. A row's position is the theme's index, and it is not
// the RoomType order: index 1 is Orchard, whose RoomType is 5. Moving a row changes which building
// comes when.
std::array<WorldTheme, Themes::Count> Build() {
  using R = RoomType;
  using F = FireKind;
  using S = FloorStyle;
  // Six of the ten rows use it as their Grout; the Dept, Office, Mill and Light rows give their
  // own.
  const Rgb Soot{0.2f, 0.14f, 0.1f};  // the dark grout most themes share
  // clang-format off
  const ThemeRow rows[Themes::Count] = {
      {"동네 카페", R::Cafe, F::Spark, false, 0, S::Checker, 1.0f,
       {0.98f, 0.9f, 0.8f}, {0.72f, 0.48f, 0.34f}, {0.95f, 0.9f, 0.8f}, {0.6f, 0.44f, 0.34f}, Soot,
       P{{"cafe_cake", 1.5f}, {"cafe_counter", 1.5f}, {"furniture_plant", 1.4f}, {"cafe_counter", 1.5f}},
       P{{"cafe_table", 1.1f}, {"cafe_table", 1.1f}, {"armchair", 1.1f}, {"cafe_menu", 1.3f}},
       P{{"cafe_table", 1.1f}, {"furniture_plant", 1.3f}, {"armchair", 1.0f}}},
      {"사과 창고", R::Orchard, F::Coal, false, 5, S::Planks, 1.25f,
       {0.92f, 0.86f, 0.74f}, {0.58f, 0.36f, 0.22f}, {0.5f, 0.34f, 0.2f}, {0.5f, 0.34f, 0.2f}, Soot,
       P{{"orch_crate", 1.6f}, {"orch_barrel", 1.4f}, {"orch_ladder", 1.9f}, {"orch_crate", 1.6f},
         {"orch_sacks", 1.2f}},
       P{{"orch_crate", 1.4f}, {"orch_basket", 1.1f}, {"orch_barrel", 1.3f}, {"orch_sacks", 1.1f}},
       P{{"orch_basket", 1.0f}, {"orch_barrel", 1.2f}, {"orch_sacks", 1.0f}, {"orch_crate", 1.3f}}},
      {"마을 도서관", R::Library, F::Fox, true, 3, S::Carpet, 1.6f,
       {0.86f, 0.92f, 0.84f}, {0.45f, 0.36f, 0.26f}, {0.3f, 0.5f, 0.4f}, {0.62f, 0.46f, 0.26f}, Soot,
       P{{"lib_shelf", 2.1f}, {"lib_shelf", 2.1f}, {"lib_shelf", 2.1f}, {"lib_shelf", 2.1f}},
       P{{"lib_shelf", 2.0f}, {"lib_table", 1.0f}, {"lib_shelf", 2.0f}, {"lib_globe", 1.1f}, {"lib_cart", 1.1f}},
       P{{"lib_shelf", 2.0f}, {"lib_cart", 1.1f}, {"lib_table", 1.0f}, {"lib_globe", 1.1f}}},
      {"오리 백화점", R::Dept, F::Twin, false, 6, S::Marble, 1.8f,
       {0.99f, 0.93f, 0.95f}, {0.8f, 0.45f, 0.55f}, {0.95f, 0.92f, 0.93f}, {0.88f, 0.83f, 0.87f},
       {0.8f, 0.72f, 0.76f},
       P{{"dept_shoes", 1.9f}, {"dept_rack", 1.6f}, {"dept_mannequin", 1.8f}, {"dept_shoes", 1.9f},
         {"dept_rack", 1.6f}},
       P{{"dept_rack", 1.5f}, {"dept_counter", 1.2f}, {"dept_mannequin", 1.7f}, {"dept_bags", 1.0f}},
       P{{"dept_bags", 1.0f}, {"dept_mannequin", 1.6f}, {"dept_rack", 1.4f}, {"furniture_plant", 1.3f}}},
      {"오리 회사", R::Office, F::Smoke, false, 1, S::Checker, 1.2f,
       {0.88f, 0.92f, 0.96f}, {0.4f, 0.48f, 0.6f}, {0.56f, 0.62f, 0.7f}, {0.5f, 0.56f, 0.64f},
       {0.38f, 0.42f, 0.5f},
       P{{"office_board", 1.5f}, {"office_cabinet", 1.5f}, {"office_cooler", 1.5f}, {"office_cabinet", 1.5f},
         {"furniture_plant", 1.4f}},
       P{{"office_desk", 1.2f}, {"office_desk", 1.2f}, {"office_cabinet", 1.4f}},
       P{{"office_desk", 1.2f}, {"office_cabinet", 1.4f}, {"furniture_plant", 1.3f}, {"office_cooler", 1.4f}}},
      {"방앗간", R::Mill, F::Spark, false, 2, S::Stone, 0.85f,
       {0.97f, 0.9f, 0.72f}, {0.7f, 0.48f, 0.3f}, {0.76f, 0.7f, 0.58f}, {0.7f, 0.64f, 0.52f},
       {0.42f, 0.36f, 0.28f},
       P{{"mill_sacks", 1.5f}, {"mill_wheat", 1.7f}, {"mill_bin", 1.4f}, {"mill_sacks", 1.5f},
         {"mill_wheat", 1.7f}},
       P{{"mill_stone", 1.6f}, {"mill_bin", 1.3f}, {"mill_cart", 1.3f}, {"mill_sacks", 1.3f}},
       P{{"mill_sacks", 1.2f}, {"mill_wheat", 1.5f}, {"mill_cart", 1.2f}, {"mill_bin", 1.2f}}},
      {"오리 아파트", R::Living, F::Trio, true, 7, S::Planks, 0.6f,
       {0.99f, 0.94f, 0.78f}, {0.75f, 0.52f, 0.36f}, {0.84f, 0.68f, 0.48f}, {0.84f, 0.68f, 0.48f}, Soot,
       P{{"furniture_shelf", 2.1f}, {"tv", 1.5f}, {"furniture_lamp", 1.6f}, {"furniture_plant", 1.4f}},
       P{{"furniture_sofa", 1.1f}, {"armchair", 1.1f}, {"furniture_table", 0.9f}, {"furniture_lamp", 1.6f}},
       P{{"armchair", 1.0f}, {"furniture_plant", 1.3f}, {"furniture_lamp", 1.6f}, {"furniture_table", 0.9f},
         {"furniture_shelf", 1.9f}}},
      {"등대", R::Light, F::Smoke, false, 8, S::Planks, 0.7f,
       {0.88f, 0.94f, 1.0f}, {0.8f, 0.3f, 0.28f}, {0.5f, 0.6f, 0.68f}, {0.5f, 0.6f, 0.68f},
       {0.22f, 0.26f, 0.32f},
       P{{"light_net", 1.4f}, {"light_lantern", 1.6f}, {"light_rope", 1.3f}, {"light_wheel", 1.6f},
         {"light_net", 1.4f}},
       P{{"light_wheel", 1.5f}, {"light_anchor", 1.6f}, {"light_rope", 1.2f}, {"light_lantern", 1.4f}},
       P{{"light_rope", 1.1f}, {"light_net", 1.2f}, {"light_anchor", 1.4f}, {"light_lantern", 1.3f}}},
      {"오리 식당", R::Kitchen, F::Wide, false, 4, S::Checker, 0.8f,
       {0.99f, 0.91f, 0.82f}, {0.78f, 0.42f, 0.28f}, {0.93f, 0.93f, 0.9f}, {0.24f, 0.25f, 0.28f}, Soot,
       P{{"kit_stove", 1.5f}, {"kit_fridge", 2.1f}, {"kit_stove", 1.5f}, {"kit_bread", 1.5f}},
       P{{"kit_table", 1.2f}, {"kit_table", 1.2f}, {"kit_bread", 1.6f}},
       P{{"kit_table", 1.2f}, {"kit_bread", 1.6f}, {"furniture_plant", 1.3f}, {"kit_stove", 1.3f}}},
      {"온천 여관", R::Inn, F::Fox, false, 9, S::Tatami, 1.0f,
       {0.95f, 0.88f, 0.78f}, {0.52f, 0.32f, 0.24f}, {0.8f, 0.78f, 0.52f}, {0.3f, 0.4f, 0.26f}, Soot,
       P{{"inn_screen", 1.7f}, {"inn_towel", 1.6f}, {"inn_screen", 1.7f}, {"inn_bucket", 1.2f}},
       P{{"inn_table", 1.0f}, {"inn_stool", 1.2f}, {"inn_bucket", 1.1f}, {"inn_screen", 1.6f}},
       P{{"inn_bucket", 1.0f}, {"inn_towel", 1.5f}, {"inn_table", 1.0f}, {"inn_stool", 1.1f}}},
  };
  // clang-format on
  std::array<WorldTheme, Themes::Count> all;
  // The array bound stops a surplus row from compiling, but a missing one would pass: the leftover
  // entry is zero-filled, with a null Name, black colours and empty prop lists. Keep the rows in
  // step with Themes::Count.
  for (int i = 0; i < Themes::Count; ++i) all[size_t(i)] = Make(rows[i]);
  return all;
}

}  // namespace

// The accent colours Make hands to every theme as Furniture. The reference stays valid for the
// rest of the run, since the array is a function-local static.
const std::array<Color, 4>& Themes::Warm() {
  static const std::array<Color, 4> warm = {Color(0.9f, 0.4f, 0.35f, 1), Color(0.35f, 0.62f, 0.85f, 1),
                                            Color(0.98f, 0.78f, 0.3f, 1), Color(0.45f, 0.72f, 0.4f, 1)};
  return warm;
}

const std::array<WorldTheme, Themes::Count>& Themes::All() {
  // Built once, on the first call, and then shared; the language makes concurrent first callers
  // wait for it. Nothing reached from Build may call All(), as that would re-enter this
  // initialisation before it has finished.
  static const std::array<WorldTheme, Themes::Count> all = Build();
  return all;
}

}  // namespace sb
