// What a save costs with everything collected: a full bag, the whole collection book,
// a full gear bag and every slot filled. Save builds the record, writes the JSON, reads
// it back and commits it to the store with a full sync, here in a data folder in memory
// so the figure is the game's own work (the disk's sync is store_bench's DiskSync). And
// what a hostile record or save code costs to read: lists of hundreds of thousands of
// entries where the game holds two or three must still be read in about the time of
// parsing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_folder.h"
#include "core/game.h"
#include "persistence/save_code.h"
#include "persistence/save_data.h"
#include "platform/host_internal.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "service_reset.h"

namespace sb {
namespace {

SaveData FullRecord() {
  SaveData d;
  d.coins = 1.234567890123e45;
  d.gems = 98765.4321;
  d.rate = 3.3e40;
  d.lv = {812, 640, 777};
  d.stage = 35;
  d.best = 120;
  d.boxes = 17;
  for (int i = 0; i < 20; ++i) d.bag.push_back(ItemData{i % 10, 1 + i % 18});
  for (int t = 0; t < 10; ++t)
    for (int m = 0; m < 6; ++m) d.dex.push_back(t * 10 + m);
  d.seeds = 4.5e12;
  d.perm = {40, 30, 35};
  d.buffs = std::vector<float>{123.25f, 0.5f, 599.9f};
  d.bossLv = 24;
  d.seen = 0x3FF;
  d.autoUp = 88.5f;
  d.skins = (1 << 24) - 1;
  d.skinOn = std::vector<int>{8, 9, 19};
  d.neckOn = std::vector<int>{20, 23, 22};
  d.petLv = std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10};
  d.petOn = std::vector<int>{0, 6};
  d.snacks = 12345.5;
  d.mis = std::vector<int>{3, 10, 1, 7, 2};
  d.trainDay = d.misDay = d.forestDay = d.defendDay = d.supplyDay = d.prestAdDay = 638700000000000000;
  d.gear.emplace();
  for (int i = 0; i < 20; ++i) d.gear->insert(d.gear->end(), {i % 2, 1 + i % 18, i % 3});
  d.gearOn = std::vector<int>{0, 18, 0, 0, 17, 1, 0, 16, 2, 1, 18, 0, 1, 17, 1, 1, 16, 2};
  d.gearSeen = std::vector<int64_t>{(1 << 19) - 2, (1 << 19) - 2};
  d.forestLv = d.defendLv = 30;
  return d;
}

// A started game that saves (no throw-away option), in a folder in memory.
struct SavingGame {
  bench::Folder Dir;
  Game* Instance = nullptr;
  SavingGame() {
    // A game started after others (an automatic run, a throw-away floor) must not take
    // their command line or services: it is started as a fresh process starts it.
    ResetAllServices();
    Dir = bench::Folder("sb_save_bench", bench::Folder::Where::Memory);
    setenv("SOAKBILL_DATA_DIR", Dir.Path().c_str(), 1);
    Os::ResetDataDirForTests();
    Prefs().Open((Dir.Path() / "prefs.db").string());
    Logs::SetEcho(false);
    Time::Reset();
    Scene::Clear();
    Bootstrap::Ensure();
    Instance = Bootstrap::Instance();
    Time::Advance(0);
    HostBeginAndStep();  // Begin builds the floor
    Instance->ApplyRecord(FullRecord());
  }
  ~SavingGame() {
    ResetAllServices();
    Prefs().Close();
    Logs::SetEcho(true);
  }
};

// The whole save as the periodic timer runs it, the store's commit included.
void BM_SaveFullCollection(benchmark::State& state) {
  SavingGame g;
  if (!g.Instance || g.Instance->Fresh()) {
    state.SkipWithError("no saving game");
    return;
  }
  for (auto _ : state) g.Instance->Save();
  state.counters["bytes"] = double(Prefs().GetString(Game::SaveKey).size());
}
BENCHMARK(BM_SaveFullCollection)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The part of a save before the store: the record, its JSON, and the read-back check.
void BM_SaveRecordToJson(benchmark::State& state) {
  SavingGame g;
  std::string json;
  for (auto _ : state) {
    SaveData d = g.Instance->ToRecord();
    ToJson(d, json);
    SaveData back;
    benchmark::DoNotOptimize(ParseRecord(json, back));
  }
}
BENCHMARK(BM_SaveRecordToJson)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A stored record whose list `key` holds `count` empty entries (-1), then `count` times
// the id 0, one entry a line as an editor would lay it out: the shape that once made
// the check of repeated ids compare each entry with every earlier one.
std::string HostileRecord(std::string_view key, int count, std::string_view entryEnd = ",\n  ") {
  std::string text = "{\"version\":1,\"stage\":3,\"";
  text.append(key).append("\":[\n  ");
  for (int i = 0; i < 2 * count; ++i) {
    text += i < count ? "-1" : "0";
    if (i + 1 < 2 * count) text += entryEnd;
  }
  return text + "\n]}";
}

// Parsing and checking as the start does, repair notes included.
void ReadHostileRecord(benchmark::State& state, std::string_view key) {
  Logs::SetEcho(false);
  const std::string text = HostileRecord(key, 300'000);
  size_t notes = 0, noteChars = 0;
  {
    // Once untimed: the allocator grown to the record's size, as in a process that
    // has already read something this large.
    SaveData d;
    ParseRecord(text, d);
  }
  for (auto _ : state) {
    SaveData d;
    std::vector<std::string> repairs;
    benchmark::DoNotOptimize(ParseRecord(text, d, &repairs));
    notes = repairs.size();
    noteChars = 0;
    for (const auto& r : repairs) noteChars += r.size();
  }
  state.counters["bytes"] = double(text.size());
  state.counters["notes"] = double(notes);
  state.counters["noteChars"] = double(noteChars);
  Logs::SetEcho(true);
}

// Reading a record whose pet list holds 600,000 entries.
void BM_ReadRecordOf600kPetSlots(benchmark::State& state) { ReadHostileRecord(state, "petOn"); }
BENCHMARK(BM_ReadRecordOf600kPetSlots)->Unit(benchmark::kMillisecond);

// The same with the worn hats' list.
void BM_ReadRecordOf600kHatSlots(benchmark::State& state) { ReadHostileRecord(state, "skinOn"); }
BENCHMARK(BM_ReadRecordOf600kHatSlots)->Unit(benchmark::kMillisecond);

// The import's whole check of a pasted code just under the length limit: its form and
// CRC, then the record inside, 300,000 pet slots of the same shape.
void BM_CheckSaveCodeOf300kPetSlots(benchmark::State& state) {
  Logs::SetEcho(false);
  const std::string code = SaveCode::Encode(HostileRecord("petOn", 150'000, ","), 1);
  if (code.size() > SaveCode::MaxChars) {
    state.SkipWithError("the code is longer than a paste may be");
    return;
  }
  Game game;
  bool accepted = false;
  {
    std::string why;
    game.CheckSaveCode(code, why);  // once untimed, for the allocator (see above)
  }
  for (auto _ : state) {
    std::string why;
    accepted = game.CheckSaveCode(code, why);
    benchmark::DoNotOptimize(accepted);
  }
  state.counters["bytes"] = double(code.size());
  state.counters["accepted"] = accepted ? 1 : 0;
  Logs::SetEcho(true);
}
BENCHMARK(BM_CheckSaveCodeOf300kPetSlots)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
