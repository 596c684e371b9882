#include "server/script/script_service.h"

#include <algorithm>
#include <cstdio>

#include "net/frame_codec.h"
#include "platform/clock.h"
#include "protocol/message_types.h"
#include "server/log/server_log.h"

namespace vh::server {

namespace {

constexpr uint32_t kGarbageIntervalMs = 2000;

bool Due(uint32_t now, uint32_t at) {
  return Elapsed(now, at) >= 0;
}

std::vector<uint8_t> FrameOf(const std::vector<uint8_t>& message) {
  const int length = static_cast<int>(std::min<size_t>(message.size(), kMaxMessageBytes));
  std::vector<uint8_t> text(static_cast<size_t>(EncodedFrameLength(length)));
  EncodeFrameText(message.data(), length, text.data());
  return text;
}

}  // namespace

uint8_t ScriptService::NextRandom() {
  if (!seeded_) {
    random_state_ = options_.seed == 0 ? 1 : options_.seed;
    seeded_ = true;
  }
  random_state_ = random_state_ * 1103515245u + 12345u;
  return static_cast<uint8_t>(random_state_ >> 16);
}

void ScriptService::Opened(uint32_t conn, const std::string& peer, int, uint32_t now) {
  Log(LogLevel::kInfo, peer + ": client connected");
  Run& run = runs_[conn];
  run.auto_answer = !options_.has_script;
  run.next_garbage = now;
  ++served_;
  Step(conn, run, now);
}

void ScriptService::Received(uint32_t conn, std::span<const uint8_t> message, uint32_t now) {
  const auto it = runs_.find(conn);
  if (it == runs_.end()) return;
  Run& run = it->second;
  const int type = message.empty() ? 0 : message[0];
  run.types.push_back(type);
  if (run.auto_answer && type == Code(OutType::kNetStateProbe)) {
    const uint8_t answer[3] = {Code(InType::kNetStateAnswer), 0, 0};
    out_.Send(conn, answer);
  }
  Step(conn, run, now);
}

void ScriptService::Closed(uint32_t conn, uint32_t) {
  const auto it = runs_.find(conn);
  if (it == runs_.end()) return;
  const Run& run = it->second;
  if (run.pc < options_.script.size() && !run.closing) {
    const ScriptStep& step = options_.script[run.pc];
    Log(LogLevel::kInfo, "client left at script line " + std::to_string(step.line));
    if (step.kind == ScriptStep::Kind::kExpect) failed_ = true;
  }
  Log(LogLevel::kInfo, "client gone");
  runs_.erase(it);
}

void ScriptService::Advance(uint32_t now) {
  for (auto& [conn, run] : runs_) {
    Step(conn, run, now);
    if (options_.garbage && !run.closing && Due(now, run.next_garbage)) {
      Garbage(conn);
      run.next_garbage = now + kGarbageIntervalMs;
    }
  }
}

int32_t ScriptService::MillisToNext(uint32_t now) const {
  int32_t best = -1;
  auto until = [&](uint32_t at) {
    const int32_t ms = std::max<int32_t>(Elapsed(at, now), 0);
    best = best < 0 ? ms : std::min(best, ms);
  };
  for (const auto& [conn, run] : runs_) {
    if (run.closing) continue;
    if (run.waiting) until(run.wait_until);
    if (run.expecting) until(run.expect_deadline);
    if (options_.garbage) until(run.next_garbage);
  }
  return best;
}

void ScriptService::Garbage(uint32_t conn) {
  // Bytes outside the alphabet (never ".", line feed or carriage return), then so many alphabet
  // characters that the frame is over-long, then its ".".
  std::vector<uint8_t> bytes;
  const int junk = 100 + NextRandom() * 4;
  while (static_cast<int>(bytes.size()) < junk) {
    const uint8_t b = NextRandom();
    if ((b >= kAlphabetFirst && b < kAlphabetFirst + 64) || b == kFrameEnd || b == kLineFeed ||
        b == kCarriageReturn) {
      continue;
    }
    bytes.push_back(b);
  }
  for (int i = 0; i < kMaxFrameChars + 10; ++i) {
    bytes.push_back(static_cast<uint8_t>(kAlphabetFirst + (NextRandom() & 63)));
  }
  bytes.push_back('.');
  bytes.push_back('\n');
  out_.SendRaw(conn, bytes);
}

void ScriptService::Step(uint32_t conn, Run& run, uint32_t now) {
  const auto& script = options_.script;
  while (run.pc < script.size() && !run.closing) {
    const ScriptStep& step = script[run.pc];
    switch (step.kind) {
      case ScriptStep::Kind::kSend:
        out_.Send(conn, step.bytes);
        break;
      case ScriptStep::Kind::kSendRaw:
        out_.SendRaw(conn, step.bytes);
        break;
      case ScriptStep::Kind::kWait:
        if (!run.waiting) {
          run.waiting = true;
          run.wait_until = now + static_cast<uint32_t>(step.value);
        }
        if (!Due(now, run.wait_until)) return;
        run.waiting = false;
        break;
      case ScriptStep::Kind::kExpect: {
        const auto it = std::find(run.types.begin() + static_cast<long>(run.expect_from),
                                  run.types.end(), step.value);
        if (it == run.types.end()) {
          if (!run.expecting) {
            run.expecting = true;
            run.expect_deadline = now + static_cast<uint32_t>(step.timeout_ms);
          }
          if (!Due(now, run.expect_deadline)) return;
          Log(LogLevel::kError, "script line " + std::to_string(step.line) + ": no message " +
                                    std::to_string(step.value) + " within " +
                                    std::to_string(step.timeout_ms) + " ms");
          failed_ = true;
          run.closing = true;
          out_.Close(conn);
          return;
        }
        run.expecting = false;
        run.expect_from = static_cast<size_t>(it - run.types.begin()) + 1;
        break;
      }
      case ScriptStep::Kind::kClose:
        run.closing = true;
        out_.Close(conn);
        break;
      case ScriptStep::Kind::kCloseMid: {
        const std::vector<uint8_t> frame = FrameOf(step.bytes);
        const size_t half = std::max<size_t>(1, (frame.size() - 2) / 2);
        out_.SendRaw(conn, std::span<const uint8_t>(frame).first(half));
        run.closing = true;
        out_.Close(conn);
        break;
      }
      case ScriptStep::Kind::kAuto:
        run.auto_answer = step.value != 0;
        break;
    }
    ++run.pc;
  }
}

}  // namespace vh::server
