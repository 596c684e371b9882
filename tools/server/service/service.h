#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace vh::server {

// What the event loop offers the code that serves its connections. Connections are named by
// numbers that are never reused while the server runs.
class Outlet {
 public:
  virtual ~Outlet() = default;
  // Queues one message, framed. A client whose queue passes its bound is dropped.
  virtual void Send(uint32_t conn, std::span<const uint8_t> message) = 0;
  // Queues a message that tells of others only, never an answer: it may wait for the rest of
  // the news for the connection however it came to be sent.
  virtual void SendNews(uint32_t conn, std::span<const uint8_t> message) { Send(conn, message); }
  // Queues bytes exactly as given (scripts that put broken frames on the wire).
  virtual void SendRaw(uint32_t conn, std::span<const uint8_t> bytes) = 0;
  // Sends what is queued, then closes the connection; nothing more is delivered from it.
  virtual void Close(uint32_t conn) = 0;
  // The client has logged on: the log-on time-out no longer applies to it.
  virtual void LoggedOn(uint32_t conn) = 0;
  // The client's log-on waits for the password work (checking true) or has its answer: the
  // log-on time-out does not run while it waits, and starts again when the answer comes.
  virtual void Checking(uint32_t /*conn*/, bool /*checking*/) {}
};

// The behaviour behind the connections: a script for tests of the client, or the game. The
// loop calls it with a millisecond counter that only moves forward (compared by signed
// differences, as the client does).
class Service {
 public:
  virtual ~Service() = default;
  // listener: index of the listening address the client came in on.
  virtual void Opened(uint32_t conn, const std::string& peer, int listener, uint32_t now) = 0;
  virtual void Received(uint32_t conn, std::span<const uint8_t> message, uint32_t now) = 0;
  // The connection is gone (closed by either side or dropped).
  virtual void Closed(uint32_t conn, uint32_t now) = 0;
  // Runs whatever is due.
  virtual void Advance(uint32_t now) = 0;
  // Milliseconds until something is due (0: now), -1 when nothing waits.
  virtual int32_t MillisToNext(uint32_t now) const = 0;
  // A descriptor the loop also waits on (work finished off the loop), -1 for none.
  virtual int WakeFd() const { return -1; }
  // Called before the output gathered since the last flush is written: what it tells the
  // clients is stored by then.
  virtual void Flushing(uint32_t /*now*/) {}
  // How long what a connection is sent outside the answers to its own requests may wait, to
  // leave with more in one write; 0: everything leaves at the end of the turn that queued it.
  virtual uint32_t GatherMs() const { return 0; }
  // Called when the server stops, before the connections close.
  virtual void Stopping(uint32_t /*now*/) {}
  // Stores what it keeps now (SIGHUP), as it would at its next save.
  virtual void Save(uint32_t /*now*/) {}
  // Run should return (a script run with --once is over).
  virtual bool Finished() const { return false; }
  // Run's exit status.
  virtual int Status() const { return 0; }
  // Whether a connection that has not logged on is closed after the log-on time-out.
  virtual bool WantsLogOn() const { return false; }
  // Whether the password field of log-on requests is blanked in the record.
  virtual bool MasksPasswords() const { return false; }
};

}  // namespace vh::server
