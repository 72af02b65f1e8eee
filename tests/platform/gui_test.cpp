/*
 * Feeds made-up events to the interface code and checks what the controls return, which one is hot
 * and which quads reach the draw list. Tests hand a lambda to Pass, which runs it between
 * Gui::BeginPass and Gui::EndPass just as a frame would run the game's code. The hot control and
 * the last pointer position outlive a pass, so the order of the Pass calls in a test matters.
 * Input tests send a down, drags and an up; drawing tests send a Repaint and then read
 * Gui::DrawList(). The final test leaves the controls out and checks how raw SDL events become
 * interface events.
 */
#include "platform/gui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/gui_sdl.h"
#include "platform/screen.h"
#include "test_context.h"

namespace sb {
namespace {

class GuiInput : public TestContext {
 protected:
  // One interface pass: the game's code `ui` runs with the event current.
  bool Pass(Event e, const std::function<void()>& ui) {
    Gui::BeginPass(e);
    ui();
    // True when something in `ui` used the event: a press on a button gives true, a press beside
    // it false.
    return Gui::EndPass();
  }
  // `p` is in screen pixels, before any matrix that `ui` sets.
  bool Pass(EventType t, Vec2 p, const std::function<void()>& ui) { return Pass(Event::Pointer(t, p), ui); }

  // Covers x 100 to 300 and y 100 to 200, so Inside lies well within it and Outside is off to the
  // upper left.
  const Rect Box{100, 100, 200, 100};
  const Vec2 Inside{150, 150}, Outside{50, 50};
};

TEST_F(GuiInput, ButtonClicksOnlyWhenPressedAndReleasedInside) {
  struct Case {
    const char* Name;
    Vec2 Down, Up;
    bool Clicked;
  };
  // The first case releases at (290, 190), far from the press but still in the box: a click needs
  // the same button, not the same point.
  const Case cases[] = {
      {"down and up inside", Inside, {290, 190}, true},
      {"down inside, up outside", Inside, Outside, false},
      {"down outside, up inside", Outside, Inside, false},
  };
  for (const Case& c : cases) {
    // The cases share the interface's global state, so a press left over from one must not reach
    // the next.
    Gui::ResetInput();
    int clicks = 0;
    // Adds the returned bool, so `clicks` counts the passes on which the button reported a click.
    auto ui = [&] { clicks += Gui::Button(Box); };
    EXPECT_EQ(Pass(EventType::MouseDown, c.Down, ui), Box.Contains(c.Down)) << c.Name;  // used when taken
    // A repaint comes between press and release, as in a real frame; the press has to survive it
    // without counting as a click.
    Pass(Event::Plain(EventType::Repaint), ui);
    Pass(EventType::MouseDrag, c.Up, ui);
    Pass(EventType::MouseUp, c.Up, ui);
    Pass(EventType::MouseUp, c.Up, ui);  // a stray second release clicks nothing
    EXPECT_EQ(clicks, c.Clicked ? 1 : 0) << c.Name;
    // The release must free the hot control even when it lands outside, or the button would go on
    // owning the pointer.
    EXPECT_EQ(Gui::HotControl(), 0) << c.Name;
  }
}

TEST_F(GuiInput, UsedAndIgnoredEventsPressNothing) {
  int clicks = 0;
  auto button = [&] { clicks += Gui::Button(Box); };
  Event used = Event::Pointer(EventType::MouseDown, Inside);
  // Only the type changes; the position still lies in the box, so the type alone has to keep the
  // button from reacting.
  used.Type = EventType::Used;
  Pass(used, button);
  EXPECT_EQ(Gui::HotControl(), 0);
  // A popup shields what lies behind it for the duration of those calls.
  auto shielded = [&] {
    // A reference to the live event: writing its type changes what the button sees, and it is put
    // back so that code later in the pass gets the real event.
    Event& e = Event::Current();
    EventType saved = e.Type;
    e.Type = EventType::Ignore;
    button();
    e.Type = saved;
  };
  EXPECT_FALSE(Pass(EventType::MouseDown, Inside, shielded));
  EXPECT_EQ(Gui::HotControl(), 0);
  // The unshielded button now sees a release inside it, but it never took the press, so this is no
  // click.
  Pass(EventType::MouseUp, Inside, button);
  EXPECT_EQ(clicks, 0);
}

TEST_F(GuiInput, FirstButtonToTakeTheDownOwnsIt) {
  bool first = false, second = false;
  // Two buttons share one rect. The operator |= does not short-circuit, so both run on both
  // passes, and the second finds the down already used by the first.
  auto ui = [&] {
    first |= Gui::Button(Box);
    second |= Gui::Button(Box);
  };
  Pass(EventType::MouseDown, Inside, ui);
  Pass(EventType::MouseUp, Inside, ui);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

TEST_F(GuiInput, RepeatButtonIsTrueOnEveryPassWhileHeldInside) {
  int trues = 0, passes = 0;
  // Counts passes next to true results, so the checks below can state how many passes were not
  // true.
  auto ui = [&] {
    trues += Gui::RepeatButton(Box);
    ++passes;
  };
  Pass(EventType::MouseDown, Inside, ui);
  Pass(Event::Plain(EventType::Layout), ui);
  Pass(Event::Plain(EventType::Repaint), ui);
  Pass(EventType::MouseDrag, {250, 120}, ui);
  Pass(Event::Plain(EventType::Repaint), ui);
  EXPECT_EQ(trues, passes);
  Pass(EventType::MouseDrag, Outside, ui);  // slid off: held, but not over it
  Pass(Event::Plain(EventType::Repaint), ui);
  // Seven passes so far and five true: the drag outside and the repaint after it add none.
  EXPECT_EQ(trues, passes - 2);
  Pass(EventType::MouseDrag, Inside, ui);
  Pass(EventType::MouseUp, Inside, ui);
  Pass(Event::Plain(EventType::Repaint), ui);
  // Ten passes, six true: sliding back in while still held resumes the press, and the release ends
  // it.
  EXPECT_EQ(trues, passes - 4);
  // A press that starts outside does nothing, even when it slides in.
  Pass(EventType::MouseDown, Outside, ui);
  Pass(EventType::MouseDrag, Inside, ui);
  Pass(Event::Plain(EventType::Repaint), ui);
  // Thirteen passes and still six true, as the last three add none.
  EXPECT_EQ(trues, passes - 7);
}

TEST_F(GuiInput, MousePositionFollowsTheMatrix) {
  Vec2 scaled, plain, repaint;
  Pass(EventType::MouseDown, {110, 70}, [&] {
    // The matrix is an offset and a scale, undone for the pointer: (110 - 10) / 0.5 = 200 and (70
    // - 20) / 0.5 = 100.
    Gui::SetMatrix({{10, 20}, 0.5f});
    scaled = Event::Current().MousePosition();
    // A default matrix changes nothing, so the same event now reads as its raw pixels: the
    // position is worked out on each call and not fixed when the pass begins.
    Gui::SetMatrix({});
    plain = Event::Current().MousePosition();
  });
  EXPECT_EQ(scaled, Vec2(200, 100));
  EXPECT_EQ(plain, Vec2(110, 70));
  // Passes without a pointer of their own see it where it last was.
  Pass(Event::Plain(EventType::Repaint), [&] {
    Gui::SetMatrix({{0, 0}, 2});
    repaint = Event::Current().MousePosition();
  });
  EXPECT_EQ(repaint, Vec2(55, 35));
  // The button at canvas (200, 100) is hit through the matrix.
  Gui::ResetInput();
  Pass(EventType::MouseDown, {110, 70}, [&] {
    Gui::SetMatrix({{10, 20}, 0.5f});
    // Spans (190, 90) to (210, 110) on the canvas. The raw pixel (110, 70) is outside that, so
    // only the converted position can hit it.
    Gui::Button({190, 90, 20, 20});
  });
  EXPECT_NE(Gui::HotControl(), 0);
}

TEST_F(GuiInput, DrawingReachesTheListOnlyWhenRepainting) {
  Texture tex(200, 100);
  auto ui = [&] {
    Gui::SetMatrix({{5, 0}, 2});
    Gui::SetColor({1, 0, 0, 0.5f});
    Gui::DrawTexture({0, 0, 100, 100}, &tex, ScaleMode::ScaleToFit);
    Gui::DrawTexture({0, 0, 100, 100}, &tex, ScaleMode::ScaleAndCrop);
    Gui::DrawTexture({0, 0, 50, 20}, nullptr);
  };
  // Runs the same drawing code on a mouse event first, so the empty list shows that the calls were
  // made and dropped.
  Pass(EventType::MouseDown, Inside, ui);
  EXPECT_TRUE(Gui::DrawList().Quads().empty());
  Pass(Event::Plain(EventType::Repaint), ui);
  const auto& q = Gui::DrawList().Quads();
  ASSERT_EQ(q.size(), 3u);
  // Fitting a 200 by 100 picture into 100 by 100 gives 100 by 50 at y 25; doubling and shifting by
  // 5 gives (5, 50, 200, 100).
  EXPECT_EQ(q[0].Dst, Rect(5, 50, 200, 100));  // 2:1 picture fitted, centred vertically
  EXPECT_EQ(q[0].Uv, Rect(0, 0, 1, 1));
  EXPECT_EQ(q[1].Dst, Rect(5, 0, 200, 200));  // cropped: the middle half of its width
  EXPECT_EQ(q[1].Uv, Rect(0.25f, 0, 0.5f, 1));
  EXPECT_EQ(q[2].Tex, nullptr);  // a plain box in the tint
  EXPECT_EQ(q[2].Tint, Color(1, 0, 0, 0.5f));
}

TEST_F(GuiInput, SpriteDrawsItsRegionAndKeepsItsProportionsWhenFitted) {
  auto tex = std::make_shared<Texture>(400, 200);
  auto sprite = Sprite::Create(tex, {100, 0, 100, 50}, {0.5f, 0.5f}, 100);
  Pass(Event::Plain(EventType::Repaint), [&] { Gui::DrawSprite({0, 0, 100, 100}, *sprite, true); });
  ASSERT_EQ(Gui::DrawList().Quads().size(), 1u);
  const GuiQuad& q = Gui::DrawList().Quads()[0];
  // The region starts at 100 of 400 texels and is 100 wide, hence u 0.25 and width 0.25; its
  // height is 50 of 200, again 0.25.
  EXPECT_EQ(q.Uv, Rect(0.25f, 0, 0.25f, 0.25f));
  // The region is 2:1, so it fills the width, takes 50 of the height and leaves 25 above and
  // below.
  EXPECT_EQ(q.Dst, Rect(0, 25, 100, 50));
}

TEST_F(GuiInput, AClipRegionCutsDrawsAndMovesTheOriginToItsCorner) {
  Vec2 inside;
  auto ui = [&] {
    Gui::SetMatrix({{10, 0}, 2});
    Gui::BeginClip({50, 50, 100, 40});  // screen pixels (110, 100) to (310, 180)
    inside = Event::Current().MousePosition();
    Gui::DrawTexture({-10, 20, 40, 40}, nullptr);  // sticks out left and below
    Gui::DrawTexture({0, 100, 10, 10}, nullptr);   // wholly outside
    Gui::EndClip();
    Gui::DrawTexture({0, 0, 10, 10}, nullptr);  // the matrix is back, nothing is cut
    Gui::BeginClip({0, 0, 1, 1});               // left open: the pass ends it
  };
  Pass(EventType::MouseDown, {130, 120}, ui);
  // The clip's corner is at pixel (110, 100) and the scale is 2, so (130, 120) becomes (20 / 2, 20
  // / 2).
  EXPECT_EQ(inside, Vec2(10, 10));
  Pass(Event::Plain(EventType::Repaint), ui);
  const auto& q = Gui::DrawList().Quads();
  // The draw wholly outside the clip adds no quad at all, not an empty one.
  ASSERT_EQ(q.size(), 2u);
  // Uncut it would span x 90 to 170 and y 140 to 220; the clip leaves x 110 to 170 and y 140 to
  // 180.
  EXPECT_EQ(q[0].Dst, Rect(110, 140, 60, 40));
  EXPECT_EQ(q[0].Uv, Rect(0.25f, 0.5f, 0.75f, 0.5f));  // its left quarter and lower half cut away
  EXPECT_EQ(q[1].Dst, Rect(10, 0, 20, 20));
  // Neither the matrix nor the clip left open by the last pass may carry over: the box comes out
  // whole and at its plain position.
  Pass(Event::Plain(EventType::Repaint), [] { Gui::DrawTexture({0, 0, 10, 10}, nullptr); });
  EXPECT_EQ(Gui::DrawList().Quads().back().Dst, Rect(0, 0, 10, 10));
}

TEST_F(GuiInput, TheWheelKeepsItsOwnPositionAndPressesNothing) {
  Vec2 at;
  bool pressed = false;
  // Leaves the last known pointer position outside the box, so that `at` can equal Inside only if
  // the wheel event brings its own.
  Pass(EventType::MouseDown, Outside, [] {});
  Pass(EventType::MouseUp, Outside, [] {});
  Pass(Event::Wheel(Inside, 3), [&] {
    at = Event::Current().MousePosition();
    pressed = Gui::Button(Box) || Gui::RepeatButton(Box);
  });
  EXPECT_EQ(at, Inside);
  EXPECT_FALSE(pressed);
  EXPECT_EQ(Gui::HotControl(), 0);
}

TEST_F(GuiInput, AlignedAndClippedLabelsStayInTheirRect) {
  GuiStyle s;
  s.FontSize = 40;
  const Rect r{100, 200, 300, 160};
  const Xform2 m{{20, 10}, 0.5f};
  auto label = [&](const GuiStyle& st, const char* text, Rect where) {
    Gui::DrawList().Clear();
    Pass(Event::Plain(EventType::Repaint), [&] {
      Gui::SetMatrix(m);
      Gui::Label(where, text, st);
    });
    // The lambda returns a copy of the quads, so `spill` below stays valid when the next call
    // clears the list.
    return Gui::DrawList().Quads();
  };
  // Alignment: the line's box touches the matching side of the padded rect.
  const Rect padded = m.Apply({r.x + 2, r.y + 2, r.w - 4, r.h - 4});
  auto edge = [](const Rect& b, int side, bool vertical) {
    float lo = vertical ? b.y : b.x, len = vertical ? b.h : b.w;
    return lo + len * 0.5f * float(side);  // side 0, 1, 2: start, middle, end
  };
  // The nine anchors run row by row: 5, for example, is column 2 and row 1, the right side at
  // middle height.
  for (int a = 0; a < 9; ++a) {
    s.Alignment = TextAnchor(a);
    auto q = label(s, "출동!", r);
    ASSERT_EQ(q.size(), 1u);
    int col = a % 3, row = a / 3;
    EXPECT_NEAR(edge(q[0].Dst, col, false), edge(padded, col, false), 1) << "anchor " << a;
    EXPECT_NEAR(edge(q[0].Dst, row, true), edge(padded, row, true), 1) << "anchor " << a;
  }
  // A text far too big spills out unless clipped; clipped quads keep their texels in place.
  s.Alignment = TextAnchor::LowerRight;  // spills left and up only
  s.FontSize = 120;
  const char* big = "화재 진압 완료";
  // Only 60 units high for a font size of 120, so the text has to spill over the top.
  const Rect thin{100, 200, 300, 60};
  const Rect screen = m.Apply(thin);
  auto spill = label(s, big, thin);
  ASSERT_EQ(spill.size(), 1u);
  const Rect full = spill[0].Dst;
  // Makes sure there is something to cut; otherwise the clipping checks below would hold without
  // any clipping.
  EXPECT_LT(full.x, screen.x);
  EXPECT_LT(full.y, screen.y);
  s.Clip = TextClipping::Clip;
  auto clipped = label(s, big, thin);
  ASSERT_EQ(clipped.size(), 1u);
  const GuiQuad& q = clipped[0];
  EXPECT_NEAR(q.Dst.x, screen.x, 1e-3f);
  EXPECT_NEAR(q.Dst.y, screen.y, 1e-3f);
  EXPECT_EQ(q.Dst.XMax(), full.XMax());  // the far sides were inside already
  EXPECT_EQ(q.Dst.YMax(), full.YMax());
  EXPECT_LE(q.Dst.XMax(), screen.XMax());
  EXPECT_LE(q.Dst.YMax(), screen.YMax());
  EXPECT_NEAR(q.Uv.w * float(q.Tex->Width()), q.Dst.w, 1e-2f);  // still one texel per pixel
  EXPECT_NEAR(q.Uv.h * float(q.Tex->Height()), q.Dst.h, 1e-2f);
  // The first u is the share of the full quad cut off at the left.
  EXPECT_NEAR(q.Uv.x, (q.Dst.x - full.x) / full.w, 1e-4f);
  // Nothing is cut at the bottom here, so v still starts at 0 and the cut at the top only shortens
  // its extent.
  EXPECT_NEAR(q.Uv.y, (full.YMax() - q.Dst.YMax()) / full.h, 1e-4f);  // v runs upwards
}

class GuiSdl : public TestContext {};

// SDL to events: one press per touch, drags only while held, positions in drawable pixels.
TEST_F(GuiSdl, MapsPointerAndKeysWithoutDoubles) {
  // Finger positions come as fractions of this size: (0.5, 0.25) becomes (540, 480).
  Screen::Set(1080, 1920);
  // `which` tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL puts on mouse events it makes up
  // from touches.
  auto mouse = [](Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  };
  auto motion = [](int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion = {SDL_MOUSEMOTION, 0, 0, which, state, x, y, 3, -1};
    return e;
  };
  // The touch id 7 stands for an ordinary touch device; SDL_MOUSE_TOUCHID marks touches that SDL
  // makes up from the mouse.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  auto key = [](SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
  };
  struct Case {
    SDL_Event In;
    bool Out;
    EventType Type;
    Vec2 Pos;
    KeyCode Key = KeyCode::None;
  };
  // The order matters, since a press lasts across cases. Finger 1 goes down and owns the pointer
  // until its own up, so all of finger 2's events in between give nothing. The made-up mouse press
  // at (270, 240) would double to (540, 480), the very spot finger 1 already pressed, and must not
  // press twice.
  const Case cases[] = {
      {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), true, EventType::MouseDown, {20, 40}},
      {motion(15, 25, SDL_BUTTON_LMASK), true, EventType::MouseDrag, {30, 50}},
      {mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25), true, EventType::MouseUp, {30, 50}},
      {motion(16, 26, 0), false, {}, {}},
      {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), false, {}, {}},
      {finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), true, EventType::MouseDown, {540, 480}},
      {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 240, SDL_TOUCH_MOUSEID), false, {}, {}},
      {motion(270, 250, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), false, {}, {}},
      {finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), false, {}, {}},
      {finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f), false, {}, {}},
      {finger(SDL_FINGERUP, 2, 0.2f, 0.1f), false, {}, {}},
      {finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), true, EventType::MouseDrag, {540, 960}},
      {finger(SDL_FINGERUP, 1, 0.5f, 0.5f), true, EventType::MouseUp, {540, 960}},
      {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), false, {}, {}},
      {key(SDLK_f), true, EventType::KeyDown, {}, KeyCode::F},
      {key(SDLK_F1), true, EventType::KeyDown, {}, KeyCode::F1},
      {key(SDLK_7), true, EventType::KeyDown, {}, KeyCode::Alpha7},
      {key(SDLK_KP_PLUS), true, EventType::KeyDown, {}, KeyCode::KeypadPlus},
      {key(SDLK_AC_BACK), true, EventType::KeyDown, {}, KeyCode::Escape},
      {key(SDLK_CAPSLOCK), false, {}, {}},
  };
  int i = 0;
  for (const Case& c : cases) {
    Event out;
    // The factor 2 takes mouse positions from window units to drawable pixels: (10, 20) becomes
    // (20, 40).
    bool got = EventFromSdl(c.In, out, 2.f);
    EXPECT_EQ(got, c.Out) << "case " << i;
    if (got && c.Out) {
      EXPECT_EQ(out.Type, c.Type) << "case " << i;
      // Key events have no position to compare, while the key is checked for pointer events too
      // and must then be None.
      if (out.IsPointer()) {
        EXPECT_EQ(out.ScreenPosition, c.Pos) << "case " << i;
      }
      EXPECT_EQ(out.Key, c.Key) << "case " << i;
    }
    ++i;
  }
}

}  // namespace
}  // namespace sb
