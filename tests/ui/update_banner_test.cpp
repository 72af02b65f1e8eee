/*
 * Draws the new-version banner and presses its buttons through whole interface passes. Setup gives
 * the game a version and a site, and routes link opening into a list of addresses. Presses are
 * then judged by that list, drawing by the text of the last repaint.
 */
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_fixture.h"

namespace sb {
namespace {

// On the 1080-unit-wide canvas the banner runs from x 20 to 760 at y 120-204, its
// two buttons at its right end.
constexpr Vec2 Get{561, 162}, Later{691, 162};

std::vector<std::string> g_opened;
bool Record(const std::string& url) {
  g_opened.push_back(url);
  return true;
}

class UpdateBannerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The list is global and outlives a test, so counts such as the single opened page need it
    // emptied first.
    g_opened.clear();
    a.OpenUrl() = &Record;
    a.NewVersion() = "1.2.40";
    a.Site() = "https://releases.example.com/soakbill";
  }
};

TEST_F(UpdateBannerTest, ShowsTheNewVersionWithItsTwoButtons) {
  Repaint();
  EXPECT_TRUE(Drew("새 버전 1.2.40 있어요!"));
  EXPECT_TRUE(Drew("받기"));
  EXPECT_TRUE(Drew("나중"));

  a.NewVersion().clear();
  Repaint();
  EXPECT_FALSE(Drew("받기")) << "no newer version, no banner";
}

TEST_F(UpdateBannerTest, GetOpensTheDownloadPageAndLaterHidesTheBanner) {
  Tap(Get);
  // Stops the test here when nothing opened, before element 0 is read.
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0], "https://releases.example.com/soakbill/apk");
  Repaint();
  EXPECT_TRUE(Drew("새 버전 1.2.40 있어요!")) << "the banner stays until the player says later";

  Tap(Later);
  EXPECT_TRUE(a.UpdateHidden());
  Repaint();
  EXPECT_FALSE(Drew("새 버전 1.2.40 있어요!"));
  Tap(Get);
  // Still 1, from the first tap.
  EXPECT_EQ(g_opened.size(), 1u) << "a hidden banner has no buttons";
}

TEST_F(UpdateBannerTest, APlainHttpSiteOpensNothing) {
  for (const char* site : {"http://127.0.0.1:8000", "http://localhost/soakbill"}) {
    a.Site() = site;
    Tap(Get);
    EXPECT_TRUE(g_opened.empty()) << site;
  }
}

TEST_F(UpdateBannerTest, StaysAwayWhileAPanelIsOpen) {
  a.BagOpen() = true;
  Repaint();
  EXPECT_FALSE(Drew("새 버전 1.2.40 있어요!"));
  // Closed again so that only the loading screen can hide the banner below.
  a.BagOpen() = false;
  a.LoadT() = 0.5f;  // the loading screen covers everything
  Repaint();
  EXPECT_FALSE(Drew("새 버전 1.2.40 있어요!"));
}

}  // namespace
}  // namespace sb
