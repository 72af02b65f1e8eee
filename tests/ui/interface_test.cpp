#include "ui/ui_fixture.h"

namespace sb {
namespace {

TEST_F(UiTest, FiveTapsInTheTopStripToggleTheDebugPanel) {
  for (int i = 0; i < 5; ++i) {
    Tap({540, 50});
    Time::Advance(0.5);
  }
  EXPECT_TRUE(a.Debug());
}

}  // namespace
}  // namespace sb
