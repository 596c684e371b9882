#include "server/world/id_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace vh::server {
namespace {

// Puts and erases at random over a few ids, so that runs of collisions form, wrap around the
// end of the table and are broken up by erasing, checked against a std::map after every step.
TEST(IdTableTest, AgreesWithAMapThroughPutsAndErases) {
  for (const uint32_t range : {8u, 40u, 300u}) {
    IdTable<int> table;
    std::map<uint32_t, int> expected;
    std::mt19937 random(range);
    for (int step = 0; step < 20000; ++step) {
      const uint32_t id = 1 + random() % range;
      if (random() % 3 == 0) {
        table.Erase(id);
        expected.erase(id);
      } else {
        table.Put(id, step);
        expected[id] = step;
      }
      ASSERT_EQ(table.Size(), expected.size());
      for (uint32_t probe = 1; probe <= range; probe += 1 + range / 16) {
        const int* found = table.Find(probe);
        const auto it = expected.find(probe);
        ASSERT_EQ(found != nullptr, it != expected.end()) << "id " << probe << " step " << step;
        if (found != nullptr) {
          ASSERT_EQ(*found, it->second);
        }
      }
    }
    for (const auto& [id, value] : expected) ASSERT_EQ(*table.Find(id), value);
  }
}

TEST(IdTableTest, IdZeroIsNeverStored) {
  IdTable<int> table;
  table.Put(0, 5);
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Size(), 0u);
  table.Put(7, 1);
  table.Clear();
  EXPECT_EQ(table.Find(7), nullptr);
  table.Put(7, 2);
  EXPECT_EQ(*table.Find(7), 2);
}

}  // namespace
}  // namespace vh::server
