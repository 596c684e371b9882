#pragma once
#include <cstdint>
#include <cstring>
#include <string>

namespace vh {

// Windows Sockets error codes the client reacts to; the platform maps its own errors onto them
// (ECONNREFUSED -> 10061, ETIMEDOUT -> 10060). Other errors keep their platform value.
inline constexpr int kErrorConnectionRefused = 10061;
inline constexpr int kErrorTimedOut = 10060;
// The address could not be resolved to a host (the Windows Sockets code for it).
inline constexpr int kErrorHostNotFound = 11001;

// The error in words, for the log next to its code: the three codes above by name, the
// platform's error numbers by the system's text.
inline std::string SocketErrorText(int code) {
  switch (code) {
    case kErrorConnectionRefused:
      return "connection refused";
    case kErrorTimedOut:
      return "timed out";
    case kErrorHostNotFound:
      return "host not found";
    default:
      return std::strerror(code);
  }
}

// Receiver of the socket's events. Events are delivered from ClientSocket::Poll, on the loop's
// thread, one at a time (OnDisconnect also from Close). A handler may call any operation of
// the socket, including Close and Open; the rest of that Poll is then skipped.
//
// When they come:
//   - OnConnect, then OnWrite, at the first Poll after the connect completed;
//   - OnRead on every Poll while bytes are waiting, so a reader may take only part of them and
//     get the rest at the next Poll;
//   - OnWrite again once the socket can take data after a Write that returned -1 or took only
//     part of what it was given;
//   - OnDisconnect when the peer closed its side (only after every byte it sent was read) or
//     when Close is called while connected;
//   - OnError for any other failure, including a failed connect: 10061 refused, 10060 timed
//     out (also a connect that does not complete within the connect timeout), 11001 address
//     not resolvable, else the platform's error number. Read and Write never report errors
//     themselves: they return -1 and the error follows at the next Poll.
class SocketEvents {
 public:
  virtual ~SocketEvents() = default;
  virtual void OnConnect() = 0;
  virtual void OnDisconnect() = 0;
  virtual void OnRead() = 0;
  virtual void OnWrite() = 0;
  // A failure other than "would block". The handler may set code to 0; either way the socket
  // then closes itself, which reports OnDisconnect if it was connected.
  virtual void OnError(int& code) = 0;
};

// Non-blocking TCP client socket, polled from the single-threaded loop.
class ClientSocket {
 public:
  virtual ~ClientSocket() = default;
  virtual void SetEvents(SocketEvents* events) = 0;

  virtual void SetAddress(const std::string& address) = 0;
  virtual std::string Address() const = 0;
  virtual void SetPort(int port) = 0;
  virtual int Port() const = 0;

  // Starts a non-blocking connect to Address():Port(); does nothing when already active.
  // The outcome arrives later as OnConnect (then OnWrite) or OnError.
  virtual void Open() = 0;
  // True from Open until the socket is closed (connecting or connected).
  virtual bool Active() const = 0;
  // Closes the socket; reports OnDisconnect when it was connected.
  virtual void Close() = 0;

  // Number of bytes that can be read at once without blocking.
  virtual int BytesWaiting() = 0;
  // Reads up to n bytes: the count read, or -1 when nothing can be read without blocking.
  virtual int Read(void* dest, int n) = 0;
  // Writes up to n bytes: the count taken, -1 when the socket would block, 0 when not connected.
  virtual int Write(const void* src, int n) = 0;

  // Checks readiness without waiting and delivers the due events.
  virtual void Poll() = 0;
};

}  // namespace vh
