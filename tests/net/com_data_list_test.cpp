/*
 * Checks the send queue as a first-in, first-out store of whole messages with two limits, bytes
 * and slots. Msg makes contents that depend on a seed, and FetchOne takes the oldest message out
 * for comparison. The tests fill the queue to each limit, drain it again, and run it against a
 * plain deque. The pending block is tested apart, as it is kept outside the queue.
 */
#include "net/com_data_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace vh {
namespace {

std::vector<uint8_t> Msg(int n, int seed) {
  std::vector<uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed * 31 + i);
  return v;
}

// Returns an empty vector when nothing is queued. It also checks the zero byte that must follow
// each fetched message.
std::vector<uint8_t> FetchOne(TComDataList& q) {
  TComData m;
  if (!q.Fetch(m)) return {};
  EXPECT_EQ(m.Data[m.Len], 0);
  return std::vector<uint8_t>(m.Data.begin(), m.Data.begin() + m.Len);
}

TEST(SendQueue, MessagesNearTheWrapOffsetStayContiguous) {
  TComDataList q;
  ASSERT_TRUE(q.Add(3000, Msg(3000, 1).data()));
  ASSERT_TRUE(q.Add(3000, Msg(3000, 2).data()));
  ASSERT_TRUE(q.Add(3000, Msg(3000, 3).data()));  // starts at 6000, runs on to 9000
  EXPECT_EQ(q.WriteOffset(), 0);
  EXPECT_EQ(q.WriteIndex(), 3);
  EXPECT_EQ(FetchOne(q), Msg(3000, 1));
  EXPECT_EQ(FetchOne(q), Msg(3000, 2));
  EXPECT_EQ(FetchOne(q), Msg(3000, 3));
  EXPECT_EQ(q.ReadOffset(), 0);
  EXPECT_TRUE(q.Empty());
  EXPECT_EQ(FetchOne(q), std::vector<uint8_t>{});
}

TEST(SendQueue, RefusesInsteadOfOverwritingUnsentBytes) {
  TComDataList q;
  int added = 0;
  while (q.Add(1000, Msg(1000, added).data())) ++added;
  // 0, 1000 .. 8000 are taken; the last one ran to 9000 and the writer came back to 0, where
  // the reader still stands.
  EXPECT_EQ(added, 9);
  EXPECT_FALSE(q.HasRoom(1));
  EXPECT_EQ(FetchOne(q), Msg(1000, 0));
  // The fetch freed bytes 0 to 999. Exactly 1000 fit there; one more would run into the second
  // message, which is still unsent.
  EXPECT_TRUE(q.HasRoom(1000));
  EXPECT_FALSE(q.HasRoom(1001));
  ASSERT_TRUE(q.Add(1000, Msg(1000, 99).data()));
  for (int i = 1; i < added; ++i) EXPECT_EQ(FetchOne(q), Msg(1000, i)) << i;
  EXPECT_EQ(FetchOne(q), Msg(1000, 99));
}

TEST(SendQueue, RefusesWhenAllSlotsAreInUse) {
  TComDataList q;
  int added = 0;
  while (q.Add(3, Msg(3, added).data())) ++added;
  // One slot stays unused even when the queue is full.
  EXPECT_EQ(added, kSendSlots - 1);
  EXPECT_EQ(q.Count(), kSendSlots - 1);
  EXPECT_FALSE(q.Add(0, Msg(1, 0).data()));
  EXPECT_FALSE(q.Add(kMaxQueuedMessage + 1, Msg(kMaxQueuedMessage + 1, 0).data()));
  for (int i = 0; i < added; ++i) ASSERT_EQ(FetchOne(q), Msg(3, i)) << i;
}

// Random producers and consumers against a plain model queue: whatever is accepted comes out
// unchanged and in order.
TEST(SendQueue, MatchesAModelQueueUnderRandomUse) {
  TComDataList q;
  std::deque<std::vector<uint8_t>> model;
  // A fixed seed, so a failure comes back at the same step.
  std::mt19937 rng(5);
  int refused = 0;
  for (int step = 0; step < 20000; ++step) {
    // Two steps in three add and one fetches, so the queue tends to fill up and refusals occur.
    if (rng() % 3 != 0) {
      // Mostly 1 to 200 bytes, and about one time in eight up to 3069.
      const int n = 1 + static_cast<int>(rng() % (rng() % 8 == 0 ? 3069 : 200));
      auto m = Msg(n, step);
      if (q.Add(n, m.data())) {
        model.push_back(std::move(m));
      } else {
        ++refused;
      }
    } else if (!model.empty()) {
      ASSERT_EQ(FetchOne(q), model.front()) << "step " << step;
      model.pop_front();
    }
    ASSERT_EQ(q.Count(), static_cast<int>(model.size()));
  }
  // Makes sure the run did reach the refusing path.
  EXPECT_GT(refused, 0);
}

TEST(SendQueue, PendingSurvivesClearAndKeepsTails) {
  TComDataList q;
  const auto block = Msg(100, 4);
  q.SetPending(100, block.data());
  const uint8_t* bytes = nullptr;
  // Keeps the last 60 bytes, as after 40 of the 100 were sent. The source is the pointer
  // GetPending handed out, and the condition sets it before bytes + 40 is evaluated.
  q.SetPending(60, q.GetPending(bytes) > 0 ? bytes + 40 : nullptr);
  q.Clear();
  ASSERT_EQ(q.GetPending(bytes), 60);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 60),
            std::vector<uint8_t>(block.begin() + 40, block.end()));
  q.ClearPending();
  EXPECT_EQ(q.GetPending(bytes), 0);
}

}  // namespace
}  // namespace vh
