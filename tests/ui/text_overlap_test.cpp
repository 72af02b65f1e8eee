// No text of the display covers another, at the phone sizes the game meets and on a
// landscape screen: the display is drawn with every badge, timer and dock entry
// showing, the ink of each text is noted, and any two that overlap are reported.
#include <string>

#include "ui/text_probe.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

struct Size {
  int W, H;
  float Inset;  // the phone's top inset in pixels
};
constexpr Size Sizes[] = {{540, 960, 0}, {720, 1280, 0}, {1080, 1920, 0}, {1080, 2340, 80}, {1280, 720, 0}};

class TextOverlap : public UiTest {
 protected:
  // Everything open, a replay after a long run, buffs and the auto-upgrade ticking.
  void Everything() {
    a.BestStage() = 40;
    a.Stage() = 22;
    a.BuffT() = {30, 95, 0};
    a.AutoUpT() = 30;
    a.Coins() = a.CoinsShown() = 1.38e15;
    a.Gems() = a.GemsShown() = 88888;
  }

  // The gear panel of a kind with full slots and a bag of pieces of every major.
  static void Gear(GameAccess& g, int kind, bool dex) {
    g.GearBag().clear();
    for (int k = 0; k < 12; ++k) g.GearBag().push_back(sb::Gear{kind, 1 + (k * 5) % 18, k % 3});
    (kind == 0 ? g.FairyOn() : g.TubeOn()) = {sb::Gear{kind, 4, 0}, sb::Gear{kind, 17, 2}, sb::Gear{kind, 12, 1}};
    g.GearSeen()[size_t(kind)] = 0x2AAAA;
    g.GearOpen() = true;
    g.GearKind() = kind;
    g.GearDex() = dex;
  }

  // The texts of one repaint at w x h, with the offending pairs written out.
  std::string Covered(const Size& s) {
    Screen::Set(s.W, s.H, Rect(0, 0, float(s.W), float(s.H) - s.Inset));
    std::vector<DrawnText> texts;
    TextProbe::Listen(&texts);
    Repaint();
    TextProbe::Listen(nullptr);
    EXPECT_GT(texts.size(), 20u) << "the display drew its texts";
    std::string out;
    for (const auto& [i, j] : TextProbe::Overlaps(texts))
      out += "\"" + texts[i].Text + "\" covers \"" + texts[j].Text + "\"; ";
    // Where the column keeps its readable scale, no label is drawn too small to read;
    // and at every size no text is drawn below the floor font size.
    for (const DrawnText& t : texts) {
      if (s.W > s.H && t.Px < 14 - 0.01f) out += "\"" + t.Text + "\" is " + std::to_string(t.Px) + " px; ";
      if (t.Units < Game::FloorUnits - 0.01f)
        out += "\"" + t.Text + "\" is drawn at " + std::to_string(t.Units) + " units; ";
    }
    const std::vector<long> hidden = TextProbe::CoveredBy(texts);
    for (size_t i = 0; i < texts.size(); ++i) {
      Rect p;
      if (hidden[i] >= 0 && TextProbe::Paint(size_t(hidden[i]), p))
        out += "\"" + texts[i].Text + "\" lies under a piece at (" + std::to_string(int(p.x)) + ", " +
               std::to_string(int(p.y)) + "); ";
    }
    return out;
  }
};

TEST_F(TextOverlap, NoTextCoversAnotherAtAnySize) {
  struct Case {
    const char* Name;
    void (*Set)(GameAccess&);
  } cases[] = {
      {"some buffs and the auto-upgrade", [](GameAccess&) {}},
      {"every buff", [](GameAccess& g) { g.BuffT() = {30, 40, 50}; }},
      {"a locked entry next", [](GameAccess& g) { g.BestStage() = 25; }},
      {"the roof boss fight",
       [](GameAccess& g) {
         g.Boss() = true;
         g.BossT() = 45;
       }},
      // The panels: their texts must not cover each other either.
      {"the bag", [](GameAccess& g) { g.BagOpen() = true; }},
      {"the collection",
       [](GameAccess& g) {
         g.BagOpen() = g.DexOpen() = true;
         g.DexTool() = -1;
       }},
      {"a tool's page",
       [](GameAccess& g) {
         g.BagOpen() = g.DexOpen() = true;
         g.DexTool() = 0;
       }},
      {"the siren panel", [](GameAccess& g) { g.SirenOpen() = true; }},
      {"the move to a new district", [](GameAccess& g) { g.MetaOpen() = true; }},
      {"the boss menu", [](GameAccess& g) { g.BossMenu() = true; }},
      {"the boss result", [](GameAccess& g) { g.BossResult() = 2; }},
      {"the fairies", [](GameAccess& g) { Gear(g, 0, false); }},
      {"the rides", [](GameAccess& g) { Gear(g, 1, false); }},
      {"the ride collection", [](GameAccess& g) { Gear(g, 1, true); }},
      {"the pets",
       [](GameAccess& g) {
         g.PetLv() = {3, 10, 1, 0, 2, 5, 1, 10};
         g.PetOn() = {7, 1};
         g.PetOpen() = true;
       }},
      {"the wardrobe",
       [](GameAccess& g) {
         g.SkinOwned() = 0x55555;
         g.SkinOn() = {2, 8, -1};
         g.SkinOpen() = true;
       }},
      {"a wardrobe item",
       [](GameAccess& g) {
         g.SkinOpen() = true;
         g.SkinPick() = 19;
       }},
      {"the settings panel", [](GameAccess& g) { g.SoundOpen() = true; }},
      {"the import question", [](GameAccess& g) { g.ImportOpen() = true; }},
      {"the showcase's bar",
       [](GameAccess& g) {
         g.Showcase() = true;
         g.ShowTool() = 4;
         g.ShowTier() = 16;
       }},
      {"the training ground",
       [](GameAccess& g) {
         g.Train() = true;
         g.TrainT() = 45;
         g.TrainKills() = 28;
       }},
      {"the forest fires",
       [](GameAccess& g) {
         g.Forest() = true;
         g.ForestT() = 45;
         g.ForestTotal() = 420;
       }},
      {"the supply defence",
       [](GameAccess& g) {
         g.Defend() = true;
         g.DefendT() = 30;
       }},
      {"the training menu", [](GameAccess& g) { g.TrainMenu() = true; }},
      {"the forest menu", [](GameAccess& g) { g.ForestMenu() = true; }},
      {"the defence menu", [](GameAccess& g) { g.DefendMenu() = true; }},
      {"the side-mission results",
       [](GameAccess& g) {
         g.PendGems() = 40;
         g.PendAcorns() = 1234;
         g.TrainResultKills() = 290;
       }},
      {"a won forest",
       [](GameAccess& g) {
         g.PendGems() = 20;
         g.PendAcorns() = 112;
         g.ForestResult() = 1;
       }},
      {"a lost defence",
       [](GameAccess& g) {
         g.PendGems() = 5;
         g.PendAcorns() = 8;
         g.DefendResult() = 2;
       }},
      {"the mission diary",
       [](GameAccess& g) {
         g.MisOpen() = true;
         g.Mis() = {1000, 4, 3, 1, 0};
         g.MisClaimed() = 1 << 3;
       }},
      {"the supply crate", [](GameAccess& g) { g.SupplyOpen() = true; }},
      {"time away with a climb",
       [](GameAccess& g) {
         g.OfflineReward() = 1.8e4;
         g.OfflineFrom() = 22;
         g.OfflineTo() = 40;
       }},
      {"time away, coins only", [](GameAccess& g) { g.OfflineReward() = 1.8e4; }},
  };
  for (const Case& c : cases)
    for (const Size& s : Sizes) {
      Everything();
      c.Set(a);
      EXPECT_EQ(Covered(s), "") << c.Name << " at " << s.W << "x" << s.H;
      a.BagOpen() = a.DexOpen() = a.SirenOpen() = a.MetaOpen() = a.BossMenu() = a.Boss() = false;
      a.GearOpen() = a.GearDex() = a.PetOpen() = a.SkinOpen() = false;
      a.SkinPick() = -1;
      a.SoundOpen() = a.ImportOpen() = a.Showcase() = false;
      a.BossResult() = 0;
      a.Train() = a.Forest() = a.Defend() = a.TrainMenu() = a.ForestMenu() = a.DefendMenu() = false;
      a.TrainResultKills() = -1;
      a.ForestResult() = a.DefendResult() = 0;
      a.MisOpen() = a.SupplyOpen() = false;
      a.OfflineReward() = 0;
      a.OfflineFrom() = a.OfflineTo() = 0;
    }
}

TEST_F(TextOverlap, TheProbeSeesTwoTextsDrawnOverEachOther) {
  // The fixture that shows the fault: a badge's timer drawn over a caption.
  std::vector<DrawnText> texts;
  TextProbe::Listen(&texts);
  Gui::DrawList().Clear();
  a.BuildStyles();
  Gui::BeginPass(Event::Plain(EventType::Repaint));
  GuiStyle& st = a.ToolStyle();
  a.Label(Rect(100, 100, 200, 40), "사이렌", st, Color::White(), 24);
  a.Label(Rect(120, 110, 200, 40), "0:30", st, Color::White(), 24);
  a.Label(Rect(100, 300, 200, 40), "자동", st, Color::White(), 24);
  Gui::EndPass();
  TextProbe::Listen(nullptr);
  ASSERT_EQ(texts.size(), 3u);
  const auto pairs = TextProbe::Overlaps(texts);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(texts[pairs[0].first].Text, "사이렌");
  EXPECT_EQ(texts[pairs[0].second].Text, "0:30");
  // Ink, not boxes: the glyphs lie inside the label's rectangle.
  EXPECT_GE(texts[2].Ink.y, 300);
  EXPECT_LE(texts[2].Ink.YMax(), 340);
}

}  // namespace
}  // namespace sb
