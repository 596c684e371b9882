#include <gtest/gtest.h>
#include <sys/socket.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <string>

#include "platform/ime/ibus_engine.h"

namespace vh {
namespace {

// Two ends of a private bus on a socket pair, so that messages can be built and read back the
// way they arrive from the input method's daemon.
class IbusMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds), 0);
    sd_id128_t id{};
    ASSERT_GE(sd_bus_new(&server_), 0);
    ASSERT_GE(sd_bus_set_fd(server_, fds[0], fds[0]), 0);
    ASSERT_GE(sd_bus_set_server(server_, 1, id), 0);
    ASSERT_GE(sd_bus_set_anonymous(server_, 1), 0);
    ASSERT_GE(sd_bus_start(server_), 0);
    ASSERT_GE(sd_bus_new(&client_), 0);
    ASSERT_GE(sd_bus_set_fd(client_, fds[1], fds[1]), 0);
    ASSERT_GE(sd_bus_set_anonymous(client_, 1), 0);
    ASSERT_GE(sd_bus_start(client_), 0);
  }
  void TearDown() override {
    sd_bus_message_unref(message_);
    sd_bus_close_unref(server_);
    sd_bus_close_unref(client_);
  }

  // A signal whose body the test appends, sealed and rewound for reading.
  sd_bus_message* Signal() {
    EXPECT_GE(sd_bus_message_new_signal(client_, &message_, "/ic",
                                        "org.freedesktop.IBus.InputContext", "Test"),
              0);
    return message_;
  }
  sd_bus_message* Sealed() {
    EXPECT_GE(sd_bus_message_seal(message_, 1, 0), 0);
    EXPECT_GE(sd_bus_message_rewind(message_, 1), 0);
    return message_;
  }

  sd_bus* server_ = nullptr;
  sd_bus* client_ = nullptr;
  sd_bus_message* message_ = nullptr;
};

TEST_F(IbusMessagesTest, ReadsTheTextOfAnIbusTextValue) {
  sd_bus_message* m = Signal();
  ASSERT_GE(sd_bus_message_append(m, "v", "(sa{sv}sv)", "IBusText", 0, "\xea\xb0\x84", "(sa{sv}av)",
                                  "IBusAttrList", 0, 0),
            0);
  std::string text;
  EXPECT_TRUE(ReadIbusText(Sealed(), text));
  EXPECT_EQ(text, "\xea\xb0\x84");
}

TEST_F(IbusMessagesTest, ReadsTheKeyAndStateOfAnIbusProperty) {
  sd_bus_message* m = Signal();
  ASSERT_GE(sd_bus_message_append(m, "v", "(sa{sv}suvsvbbuvv)", "IBusProperty", 0, "InputMode", 1u,
                                  "s", "label", "", "s", "tip", 1, 1, 1u, "s", "sub", "s", "sym"),
            0);
  std::string key;
  uint32_t state = 0;
  EXPECT_TRUE(ReadIbusProperty(Sealed(), key, state));
  EXPECT_EQ(key, "InputMode");
  EXPECT_EQ(state, 1u);
}

// Values of another shape are refused, never read past.
TEST_F(IbusMessagesTest, RefusesValuesOfAnotherShape) {
  struct Case {
    const char* name;
    void (*append)(sd_bus_message*);
  };
  const Case cases[] = {
      {"empty", [](sd_bus_message*) {}},
      {"a plain string", [](sd_bus_message* m) { sd_bus_message_append(m, "s", "x"); }},
      {"a variant of a string", [](sd_bus_message* m) { sd_bus_message_append(m, "v", "s", "x"); }},
      {"a short structure",
       [](sd_bus_message* m) { sd_bus_message_append(m, "v", "(sa{sv})", "IBusText", 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sd_bus_message_unref(message_);
    message_ = nullptr;
    c.append(Signal());
    std::string text;
    uint32_t state = 0;
    EXPECT_FALSE(ReadIbusText(Sealed(), text));
    sd_bus_message_rewind(message_, 1);
    EXPECT_FALSE(ReadIbusProperty(message_, text, state));
  }
}

}  // namespace
}  // namespace vh
