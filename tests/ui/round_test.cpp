// Rounded cells: see-through fills show no seams between their pieces at any scale.
#include <gtest/gtest.h>

#include "core/game_access.h"
#include "platform/gui.h"
#include "render_stage.h"
#include "test_context.h"

namespace sb {
namespace {

class RoundedCell : public TestContext {};

TEST_F(RoundedCell, SeeThroughFillsAreEvenAcrossThePieceJoins) {
  RenderStage stage;
  if (!stage.Open(240, 200, {0, 0, -10}, 5, Color::Black())) GTEST_SKIP() << "no software target";
  Game game;
  GameAccess a{game};
  // Scales of the phones and the landscape column; a fractional radius and position.
  for (float scale : {1.f, 0.5f, 2260 / 1920.f, 14 / 24.f, 0.6667f, 0.3751f, 1.4999f}) {
    Gui::DrawList().Clear();
    Gui::BeginPass(Event::Plain(EventType::Repaint));
    Gui::SetMatrix(Xform2{{0.3f, 0.7f}, scale});
    const Rect r(10.3f / scale, 12.6f / scale, 200.7f / scale, 170.2f / scale);
    a.Round(r, Color(1, 1, 1, 0.6f), 23.37f / scale);
    Gui::EndPass();
    stage.Backend->RenderFrame(Gui::DrawList());
    // A row through the side pieces and the middle column, and a column through the
    // top, middle and bottom: every pixel inside has the same grey.
    const Color want = stage.Target->ReadPixel(120, 100);
    EXPECT_NEAR(want.r, 0.6f, 0.02f) << scale;
    for (int x = 14; x < 208; ++x)
      EXPECT_LT(RenderStage::Distance(stage.Target->ReadPixel(x, 100), want), 0.02f) << "x " << x << " at " << scale;
    for (int y = 16; y < 180; ++y)
      EXPECT_LT(RenderStage::Distance(stage.Target->ReadPixel(120, y), want), 0.02f) << "y " << y << " at " << scale;
  }
}

}  // namespace
}  // namespace sb
