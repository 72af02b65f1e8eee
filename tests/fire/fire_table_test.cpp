// The fire table: list order, handles that go stale with their fire, slots reused
// under a new generation, and slot lists that only grow.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "alloc_count.h"
#include "fire/fire_table.h"

namespace sb {
namespace {

FireImp* Add(FireTable& t, float x) {
  auto f = std::make_unique<FireImp>();
  f->Pos = {x, 0};
  return t.push_back(std::move(f));
}

std::vector<float> Order(const FireTable& t) {
  std::vector<float> xs;
  for (const auto& f : t) xs.push_back(f->Pos.x);
  return xs;
}

TEST(FireTable, HandlesResolveUntilTheirFireIsRemoved) {
  FireTable t;
  EXPECT_EQ(t.Find(FireHandle{}), nullptr);  // no handle names no fire
  FireImp* a = Add(t, 1);
  FireImp* b = Add(t, 2);
  FireImp* c = Add(t, 3);
  const FireHandle ha = a->Handle, hb = b->Handle, hc = c->Handle;
  EXPECT_EQ(t.Find(ha), a);
  EXPECT_EQ(t.Find(hb), b);
  EXPECT_EQ(t.Find(hc), c);
  EXPECT_EQ(t.Find(FireHandle{}), nullptr);
  EXPECT_EQ(t.Find(FireHandle{7, 1}), nullptr);  // past the slots
  EXPECT_EQ(FireTable::HandleOf(b), hb);
  EXPECT_EQ(FireTable::HandleOf(nullptr), FireHandle{});

  t.Erase(1);  // the middle one: the others keep their order
  EXPECT_EQ(Order(t), (std::vector<float>{1, 3}));
  EXPECT_EQ(t.Find(hb), nullptr);
  EXPECT_EQ(t.Find(ha), a);
  EXPECT_EQ(t.Find(hc), c);
}

TEST(FireTable, AReusedSlotAnswersOnlyItsNewFire) {
  FireTable t;
  Add(t, 1);
  const FireHandle old = Add(t, 2)->Handle;
  t.Erase(1);
  FireImp* next = Add(t, 4);
  // The freed slot is taken again, under a new generation.
  EXPECT_EQ(next->Handle.Index, old.Index);
  EXPECT_NE(next->Handle.Generation, old.Generation);
  EXPECT_EQ(t.Find(old), nullptr);
  EXPECT_EQ(t.Find(next->Handle), next);
  EXPECT_EQ(Order(t), (std::vector<float>{1, 4}));  // new fires join at the end
}

TEST(FireTable, ClearingStalesEveryHandleAndKeepsTheSlots) {
  FireTable t;
  std::vector<FireHandle> handles;
  for (int i = 0; i < 5; ++i) handles.push_back(Add(t, float(i))->Handle);
  t.clear();
  EXPECT_TRUE(t.empty());
  for (const FireHandle& h : handles) EXPECT_EQ(t.Find(h), nullptr);
  EXPECT_EQ(t.Slots(), 5u);  // the slots never shrink
  for (int i = 0; i < 3; ++i) Add(t, float(i));
  EXPECT_EQ(t.Slots(), 5u);  // and are taken again before new ones are made
  for (const FireHandle& h : handles) EXPECT_EQ(t.Find(h), nullptr);
}

TEST(FireTable, WarmSlotsMakeAddingAndRemovingAllocateOnlyTheRecords) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  FireTable t;
  t.reserve(64);
  for (int i = 0; i < 64; ++i) Add(t, float(i));
  t.clear();
  std::vector<std::unique_ptr<FireImp>> records;
  for (int i = 0; i < 64; ++i) records.push_back(std::make_unique<FireImp>());
  test_support::AllocCount count;
  ASSERT_TRUE(count.Sees());
  for (auto& r : records) t.push_back(std::move(r));
  while (!t.empty()) t.Erase(t.size() / 2);
  EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
}  // namespace sb
