#pragma once
// One HTTP/1.1 connection to a server on the loopback, non-blocking, one GET at a time, kept alive
// for the next request as long as the server allows. The load client drives many of them from epoll;
// the probe and the check after a SIGKILL use exchange(), which waits on the one socket.

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace kwiba::bench {

using Clock = std::chrono::steady_clock;

// A loopback address a connection is made from: 127.0.0.1, or others of 127.0.0.0/8, which stand for
// other machines.
in_addr loopbackSource(int machine);

class HttpConnection {
 public:
  enum class Progress { Waiting, Answered, Failed };

  HttpConnection() = default;
  ~HttpConnection() { close(); }
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // Starts a connect to 127.0.0.1:port from `source`; false when the socket cannot even be made.
  bool open(int port, in_addr source);
  void close();
  bool isOpen() const { return socket_ >= 0; }
  int socket() const { return socket_; }

  // Queues GET target; open() must have been called, the connect may still be on its way.
  void send(std::string_view target);
  // Writes what is queued and reads what has arrived, as far as the socket allows without waiting.
  Progress advance();
  bool wantsToWrite() const { return sent_ < request_.size(); }
  // The server closed before a byte of the reply came: a kept-alive connection it had given up on.
  bool closedUnanswered() const { return closedUnanswered_; }

  // The last reply: its status and body, and whether the server keeps the connection for the next.
  int status() const { return status_; }
  const std::string& body() const { return body_; }
  bool reusable() const { return reusable_; }

  // Sends GET target and waits for the reply until the deadline, opening the connection first when
  // the last reply closed it (and once more when the server had closed a kept-alive one). Counts
  // every connect it makes into connects. Waiting: the deadline passed, and the connection is closed.
  Progress exchange(int port, in_addr source, std::string_view target, Clock::time_point deadline, int& connects);

 private:
  Progress readReply();

  int socket_ = -1;
  std::string request_;
  std::size_t sent_ = 0;
  std::string received_;
  std::size_t headEnd_ = 0;      // past the blank line after the headers, 0 while they are incomplete
  long long contentLength_ = -1;  // -1: the body runs to the end of the connection
  bool closedUnanswered_ = false;
  int status_ = 0;
  std::string body_;
  bool reusable_ = false;
};

}  // namespace kwiba::bench
