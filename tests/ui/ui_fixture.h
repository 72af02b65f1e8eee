// A game with a built first floor, a camera and a 1080 x 1920 screen, driven through
// whole interface passes the way the host drives it: one event, one DrawInterface.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "core/game_access.h"
#include "model/room.h"
#include "persistence/temp_prefs.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text_cache.h"
#include "presentation/world.h"
#include "test_context.h"

namespace sb {

class UiTest : public TestContext {
 protected:
  void SetUp() override {
    Screen::Set(1080, 1920);
    Node* n = Scene::Create("Main Camera");
    a.Cam() = n->AddCamera();
    a.RoomPtr() = _world.Build(1, 0, 1);
    a.StartSquad() = 3;
    a.FormSquad();
  }
  void TearDown() override {
    _world.DestroyRoom(a.RoomPtr().get());
    a.RoomPtr().reset();
  }

  // One interface pass for e; true when something used the event. What the pass raised
  // is kept in Raised and (unless Carry is off) carried out after it, as the frame's
  // Step would.
  bool Pass(const Event& e) {
    const int before = a.Queue().Size();
    Gui::BeginPass(e);
    game.DrawInterface();
    const bool used = Gui::EndPass();
    for (int i = before; i < a.Queue().Size(); ++i) Raised.push_back(a.Queue()[i]);
    if (Carry) a.RunCommands();
    return used;
  }
  // The last command of kind k a pass raised (with first number n, when given).
  std::optional<Command> LastRaised(CommandKind k, std::optional<int> n = std::nullopt) const {
    for (auto it = Raised.rbegin(); it != Raised.rend(); ++it)
      if (it->Kind == k && (!n || it->A == *n)) return *it;
    return std::nullopt;
  }
  bool WasRaised(CommandKind k, std::optional<int> n = std::nullopt) const {
    return LastRaised(k, n).has_value();
  }
  static Game::CanvasMap Map() { return Game::MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea()); }
  // A canvas point in screen pixels, through the mapping of the pieces pressed: the
  // upper half's of the current screen unless a test sets Through.
  Vec2 ToScreen(Vec2 canvas) const { return (Through ? *Through : Map().Upper()).Apply(canvas); }
  void Down(Vec2 canvas) { Pass(Event::Pointer(EventType::MouseDown, ToScreen(canvas))); }
  void Up(Vec2 canvas) { Pass(Event::Pointer(EventType::MouseUp, ToScreen(canvas))); }
  void Repaint() {
    Gui::DrawList().Clear();
    Pass(Event::Plain(EventType::Layout));
    Pass(Event::Plain(EventType::Repaint));
  }
  // Press and release at a canvas point, with a repaint in between as a frame has.
  void Tap(Vec2 canvas) {
    Down(canvas);
    Repaint();
    Up(canvas);
  }
  void Key(KeyCode k) { Pass(Event::KeyPress(k)); }
  // Whether the last repaint drew this exact line of text, at any size: a drawn line
  // is a cached texture, and asking the cache for the same line gives the same one.
  bool Drew(std::string_view line) {
    Font* font = a.UiFont() ? a.UiFont().get() : Font::Default().get();
    if (!font) return false;
    for (int px = 6; px <= 64; ++px) {
      const Texture* tex = TextCache::Shared().Line(*font, px, true, line).Tex.get();
      if (!tex) continue;
      for (const GuiQuad& q : Gui::DrawList().Quads())
        if (q.Tex == tex) return true;
    }
    return false;
  }

  TempPrefs _prefs;  // panels that claim or start something save, into a store of the test's own
  std::vector<Command> Raised;  // every command the passes raised, oldest first
  bool Carry = true;            // whether a pass's commands are carried out after it
  std::optional<Xform2> Through;
  World _world;
  Game game;
  GameAccess a{game};
};

}  // namespace sb
