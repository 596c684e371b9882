#include "core/message_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/work_file.h"

namespace vh {
namespace {

// Counts calls, to show that the recorder passes both directions on to the trace it wraps.
class CountingTrace : public MessageTrace {
 public:
  void Received(const uint8_t*, int) override { ++received; }
  void Sent(const uint8_t*, int) override { ++sent; }
  int received = 0, sent = 0;
};

using testing::WorkFile;

TEST(MessageRecorderTest, InboundMessagesWithTheirTimesAndTheTraceStillFed) {
  FakeClock clock(5000);
  CountingTrace trace;
  MessageRecorder recorder(clock, &trace);
  const std::string path = WorkFile("message_recorder_test.txt");
  std::string error;
  ASSERT_TRUE(recorder.Open(path, error)) << error;
  const uint8_t accepted[3] = {4, 0, 0};
  const uint8_t chat[6] = {13, 0xff, 0x7f, 1, 0, 'a'};
  recorder.Received(accepted, 3);
  clock.Advance(1250);
  recorder.Sent(accepted, 3);  // what the client sends is not recorded
  recorder.Received(chat, 6);
  // The recorder is still open here, so each line must have reached the file by the time Received
  // returns.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "varnholt recording 1\n0 040000\n1250 0dff7f010061\n");
  EXPECT_EQ(trace.received, 2);
  EXPECT_EQ(trace.sent, 1);
  // A null trace is allowed; the missing folder makes Open return false and fill in the error.
  MessageRecorder nowhere(clock, nullptr);
  EXPECT_FALSE(nowhere.Open(WorkFile("no/such/folder/recording.txt"), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace vh
