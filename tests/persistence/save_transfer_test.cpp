// Export and import of the save: a code carries the whole record to another store,
// and a code that fails any check leaves the current save exactly as it was.
#include "persistence/save_code.h"
#include "persistence/save_fixture.h"
#include "platform/os.h"

namespace sb {
namespace {

const std::string AsideKey = Game::ImportAsideKey(0);

class SaveTransferTest : public SaveTest {
 protected:
  // The code of a game on stage 37 with 500 gems, made in a store of its own.
  std::string CodeOfAnotherDevice() {
    std::string code;
    {
      TempPrefs other;
      Started s;
      s.a.Stage() = 37;
      s.a.Gems() = 500;
      code = s.game->ExportSaveCode().value_or("");
    }
    // TempPrefs put the data folder back; this test's own store is opened again.
    Prefs().Open(Prefs_.Dir + "/prefs.db");
    return code;
  }
};

TEST_F(SaveTransferTest, ACodeFromAnotherDeviceBecomesTheSaveAndTheOldOneIsKept) {
  Store(Record(R"("stage":4,"gems":9)"));
  const std::string before = Stored();
  const std::string code = CodeOfAnotherDevice();
  ASSERT_FALSE(code.empty());

  Started here;
  std::string why;
  ASSERT_TRUE(here.game->CheckSaveCode(code, why)) << why;
  EXPECT_EQ(Stored(), before) << "checking changes nothing";
  ASSERT_TRUE(here.game->StoreImport());
  EXPECT_EQ(Stored(AsideKey), before);

  Started next;  // the next start plays on from the imported record
  EXPECT_TRUE(next.loaded);
  EXPECT_EQ(next.a.Stage(), 37);
  EXPECT_DOUBLE_EQ(next.a.Gems(), 500);
}

// Imports in a row each keep the record they replaced: the one from before the first
// is still there after the second and the third, and only a fourth lets it go.
TEST_F(SaveTransferTest, ImportsInARowKeepEachReplacedRecord) {
  EXPECT_EQ(AsideKey, "soakbill_save_v1_before_import");  // where earlier versions kept it
  const std::string code = CodeOfAnotherDevice();
  std::vector<std::string> replaced;  // newest first
  for (int n = 0; n < Game::ImportAsideCount + 1; ++n) {
    SCOPED_TRACE(n);
    // The player plays on between imports: each replaces a record of its own.
    Store(Record(R"("stage":)" + std::to_string(10 + n)));
    replaced.insert(replaced.begin(), Stored());
    Started here;
    std::string why;
    ASSERT_TRUE(here.game->CheckSaveCode(code, why)) << why;
    ASSERT_TRUE(here.game->StoreImport());
    for (int i = 0; i < Game::ImportAsideCount && i < int(replaced.size()); ++i)
      EXPECT_EQ(Stored(Game::ImportAsideKey(i)), replaced[size_t(i)]) << i;
    Scene::Clear();
  }
}

TEST_F(SaveTransferTest, BadCodesAreRefusedWithoutTouchingTheSave) {
  Store(Record(R"("stage":4,"gems":9)"));
  const std::string before = Stored();
  const std::string good = CodeOfAnotherDevice();
  std::string cut = good.substr(0, good.size() - 3);
  const std::string cases[] = {
      "",
      "hello",
      cut,
      SaveCode::Encode("not json", 1),
      SaveCode::Encode(R"({"version":1,"stage":0})", 1),   // no stage: unreadable as a load finds it
      SaveCode::Encode(R"({"version":1,"stage":5})", 2),   // a newer version than this game's
      SaveCode::Encode(R"({"version":3,"stage":5})", 1),   // the record disagrees with its code
  };
  Started here;
  for (const std::string& c : cases) {
    std::string why;
    EXPECT_FALSE(here.game->CheckSaveCode(c, why)) << c;
    EXPECT_FALSE(why.empty()) << c;
    EXPECT_FALSE(here.game->StoreImport()) << "nothing waits after a refusal: " << c;
  }
  EXPECT_EQ(Stored(), before);
  EXPECT_FALSE(Prefs().HasKey(AsideKey));
}

TEST_F(SaveTransferTest, ThePanelAsksFirstAndStopsSavingAfterAnImport) {
  const std::string code = CodeOfAnotherDevice();
  Store(Record(R"("stage":4)"));
  const std::string before = Stored();
  Started here;
  Os::SetClipboard(code);
  here.a.PasteSaveCode();
  EXPECT_TRUE(here.a.ImportOpen());
  EXPECT_EQ(Stored(), before) << "nothing before the confirmation";
  ASSERT_TRUE(here.game->ApplyImport());
  EXPECT_FALSE(here.a.ImportOpen());
  EXPECT_TRUE(here.a.Fresh());
  const std::string imported = Stored();
  EXPECT_NE(imported, before);
  here.game->Save();  // the running game still holds stage 4: it must not write it back
  EXPECT_EQ(Stored(), imported);
}

TEST_F(SaveTransferTest, CommandLineImportTakesAGoodFileAndRefusesABadOne) {
  Store(Record(R"("stage":4)"));
  const std::string before = Stored();
  const std::string file = Prefs_.Dir + "/code.txt";
  Started here;
  ASSERT_TRUE(Os::WriteFile(file, "SOAKBILL-v1-e30=-00000000\n"));
  here.a.ImportFile() = file;
  here.a.RunImportArg();
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(WarningLogged("refused, the save is unchanged: the code does not check out"));
  here.a.ImportFile() = Prefs_.Dir + "/missing.txt";
  here.a.RunImportArg();
  EXPECT_EQ(Stored(), before);

  ASSERT_TRUE(Os::WriteFile(file, CodeOfAnotherDevice() + "\n"));
  here.a.ImportFile() = file;
  here.a.RunImportArg();
  Started next;
  EXPECT_EQ(next.a.Stage(), 37);
}

}  // namespace
}  // namespace sb
