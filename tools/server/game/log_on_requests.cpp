// Log-on and account creation: the ID and password fields, the create rules checked again,
// password work on the worker, and guesses slowed by the throttle.
#include <utility>

#include "platform/clock.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/game/game_host.h"
#include "server/log/server_log.h"

namespace vh::server {

namespace {

// The create rules, in bytes (the client's fields take at most 10 characters).
constexpr size_t kMinIdBytes = 2, kMaxIdBytes = 10;
// A new password has at least 8 bytes (the client asks for 4; the server's answer says more).
constexpr size_t kMinPasswordBytes = 8, kMaxPasswordBytes = 31;

// A text read from a field of the account request: false when the field held no terminator
// (the text then fills the field), and the text is wiped.
bool Terminated(std::string& text) {
  if (text.size() < AccountRequest::kFieldWidth) return true;
  Wipe(text);
  return false;
}

// The create rules, checked again here whatever the client checked: no comma, no blank and no
// control byte in the ID, the lengths, and no comma in the password.
bool FitsIdRules(const std::string& id) {
  if (id.size() < kMinIdBytes || id.size() > kMaxIdBytes) return false;
  for (char c : id) {
    const auto b = static_cast<uint8_t>(c);
    if (c == ',' || c == ' ' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

bool FitsCreateRules(const std::string& id, const std::string& password) {
  if (!FitsIdRules(id)) return false;
  if (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes) return false;
  return password.find(',') == std::string::npos;
}

}  // namespace

void GameHost::OnLogOn(Visitor& v, std::span<const uint8_t> message, bool create, uint32_t now) {
  AccountRequest request = Decode<AccountRequest>(message);
  std::string id = std::move(request.Id);
  std::string password = std::move(request.Password);
  Wipe(request.Password);
  const bool id_ok = Terminated(id);
  const bool password_ok = Terminated(password);
  if (create) {
    if (!id_ok || !password_ok || !FitsCreateRules(id, password)) {
      // A password too short for the server, though long enough for the client, is named.
      const bool short_password = id_ok && password_ok && FitsIdRules(id) &&
                                  password.find(',') == std::string::npos &&
                                  password.size() < kMinPasswordBytes;
      Wipe(password);
      Answer(v.conn, short_password ? Code(InType::kWrongPassword) : Code(InType::kLogOnAnswer0));
      return;
    }
    Account existing;
    const Accounts::Result found = accounts_.Find(id, existing);
    if (found != Accounts::Result::kMissing) {
      Wipe(password);
      Answer(v.conn, found == Accounts::Result::kDone ? Code(InType::kIdExists)
                                                      : Code(InType::kLogOnAnswer0));
      return;
    }
    if (options_.open) {
      // An open server keeps no password: the account exists to keep the character.
      Wipe(password);
      const Accounts::Result made = accounts_.Create(id, "");
      if (made == Accounts::Result::kDone) {
        Log(LogLevel::kInfo, v.peer + ": account " + Quoted(id) + " created");
      }
      Answer(v.conn, made == Accounts::Result::kDone     ? Code(InType::kIdCreated)
                     : made == Accounts::Result::kExists ? Code(InType::kIdExists)
                                                         : Code(InType::kLogOnAnswer0));
      return;
    }
    Pending p{v.conn, true, id, {}, v.peer, now};
    p.job.kind = PasswordWorker::Job::Kind::kHash;
    p.job.password = std::move(password);
    Wipe(password);
    v.stage = Visitor::Stage::kChecking;
    out_.Checking(v.conn, true);
    waiting_.push_back(std::move(p));
    SubmitPending();
    return;
  }
  if (!id_ok) {
    Wipe(password);
    Answer(v.conn, Code(InType::kNoSuchId));
    return;
  }
  Account account;
  Accounts::Result found = accounts_.Find(id, account);
  // An open server makes the account on the first log-on, by the same ID rules.
  if (found == Accounts::Result::kMissing && options_.open && FitsIdRules(id)) {
    accounts_.Create(id, "");
    found = accounts_.Find(id, account);
  }
  if (found != Accounts::Result::kDone) {
    Wipe(password);
    if (found == Accounts::Result::kFailed) {
      Log(LogLevel::kError, "database: " + accounts_.LastError());
    }
    Answer(v.conn, found == Accounts::Result::kMissing ? Code(InType::kNoSuchId)
                                                       : Code(InType::kLogOnAnswer0));
    return;
  }
  if (options_.open || !password_ok) {
    const bool ok = options_.open;
    Wipe(password);
    if (!ok) {
      Log(LogLevel::kNotice, v.peer + ": wrong password for " + Quoted(id));
      Answer(v.conn, Code(InType::kWrongPassword));
      return;
    }
    if (online_.count(id) != 0) {
      Answer(v.conn, Code(InType::kAlreadyOnLine));
      return;
    }
    Enter(v, account, now);
    return;
  }
  uint32_t at = now;
  if (!throttle_.Admit(id, v.peer, now, at)) {
    // Another guess for this account or from this address waits already.
    Wipe(password);
    Log(LogLevel::kNotice, v.peer + ": log-on for " + Quoted(id) + " refused: one waits already");
    Answer(v.conn, Code(InType::kLogOnAnswer0));
    return;
  }
  Pending p{v.conn, false, id, {}, v.peer, at};
  p.job.kind = PasswordWorker::Job::Kind::kVerify;
  p.job.password = std::move(password);
  Wipe(password);
  p.job.hash = account.hash;
  v.stage = Visitor::Stage::kChecking;
  out_.Checking(v.conn, true);
  if (Elapsed(at, now) > 0) {
    held_.push_back(std::move(p));
    return;
  }
  waiting_.push_back(std::move(p));
  SubmitPending();
}

void GameHost::SubmitPending() {
  while (!waiting_.empty()) {
    Pending& p = waiting_.front();
    if (visitors_.count(p.conn) == 0) {
      if (!p.create) throttle_.Abandoned(p.id, p.peer);
      Wipe(p.job.password);
      waiting_.pop_front();
      continue;
    }
    const uint64_t ticket = next_ticket_;
    p.job.ticket = ticket;
    // When the worker is full the request waits here (one per connection at most).
    if (!worker_->Submit(p.job)) return;
    ++next_ticket_;
    Pending done = std::move(p);
    waiting_.pop_front();
    checking_.emplace(ticket, std::move(done));
  }
}

void GameHost::ReleaseHeld(uint32_t now) {
  for (auto it = held_.begin(); it != held_.end();) {
    if (!Due(now, it->at)) {
      ++it;
      continue;
    }
    if (visitors_.count(it->conn) == 0) {
      throttle_.Abandoned(it->id, it->peer);
      Wipe(it->job.password);
    } else {
      waiting_.push_back(std::move(*it));
    }
    it = held_.erase(it);
  }
  SubmitPending();
}

void GameHost::Counted(const Pending& p, bool ok, uint32_t now) {
  if (ok) {
    throttle_.Succeeded(p.id, p.peer);
    return;
  }
  const int failures = throttle_.Failed(p.id, p.peer, now);
  if (failures >= LogOnThrottle::kFreeFailures) {
    Log(LogLevel::kWarning, p.peer + ": " + std::to_string(failures) + " failed log-ons for " +
                                Quoted(p.id) + " or from this address; the next is checked after " +
                                std::to_string(LogOnThrottle::DelayAfter(failures)) + " ms");
  }
}

void GameHost::OnPasswordDone(const PasswordWorker::Result& result, uint32_t now) {
  const auto it = checking_.find(result.ticket);
  if (it == checking_.end()) return;
  Pending p = std::move(it->second);
  checking_.erase(it);
  if (!p.create) {
    // Logged before the count, and also when the connection went meanwhile: it was a guess.
    if (!result.ok) Log(LogLevel::kNotice, p.peer + ": wrong password for " + Quoted(p.id));
    Counted(p, result.ok, now);
  }
  const auto vit = visitors_.find(p.conn);
  if (vit == visitors_.end()) return;  // gone meanwhile
  Visitor& v = vit->second;
  v.stage = Visitor::Stage::kGreeting;
  out_.Checking(v.conn, false);
  if (p.create) {
    if (!result.ok) {
      Answer(v.conn, Code(InType::kLogOnAnswer0));
      return;
    }
    const Accounts::Result made = accounts_.Create(p.id, result.hash);
    if (made == Accounts::Result::kDone) {
      Log(LogLevel::kInfo, v.peer + ": account " + Quoted(p.id) + " created");
    }
    Answer(v.conn, made == Accounts::Result::kDone     ? Code(InType::kIdCreated)
                   : made == Accounts::Result::kExists ? Code(InType::kIdExists)
                                                       : Code(InType::kLogOnAnswer0));
    return;
  }
  if (!result.ok) {
    Answer(v.conn, Code(InType::kWrongPassword));
    return;
  }
  // Only now, with the right password, may the caller learn that the account is in play.
  if (online_.count(p.id) != 0) {
    Answer(v.conn, Code(InType::kAlreadyOnLine));
    return;
  }
  Account account;
  if (accounts_.Find(p.id, account) != Accounts::Result::kDone) {
    Answer(v.conn, Code(InType::kNoSuchId));
    return;
  }
  Enter(v, account, now);
}

}  // namespace vh::server
