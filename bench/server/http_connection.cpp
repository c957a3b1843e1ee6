/*
 * Sends GET requests over a non-blocking socket and parses the replies. open() starts the connect,
 * send() prepares a request and forgets the last reply, and advance() moves bytes both ways and
 * lets readReply() judge what has arrived. A caller with its own event loop calls advance()
 * whenever the socket is ready; exchange() does the same in a poll loop with a deadline. Status
 * and body stay readable after close(), until the next send().
 */
#include "http_connection.hpp"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace kwiba::bench {
namespace {

// Compares without regard to case, as header names require. The sizes are compared first because
// std::equal reads as many characters of `b` as `a` has.
bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

in_addr loopbackSource(int machine) {
  in_addr address{};
  // The last byte stays within 1 to 250 and the third counts the groups of 250: machine 250 gets
  // third byte 1 and last byte 1, machine 999 gets 3 and 250.
  address.s_addr = machine == 0 ? htonl(INADDR_LOOPBACK)
                                : htonl((127u << 24) | (1u << 16) | (static_cast<unsigned>(machine / 250) << 8) |
                                        static_cast<unsigned>(machine % 250 + 1));
  return address;
}

bool HttpConnection::open(int port, in_addr source) {
  close();
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return false;
  int yes = 1;
  // The request goes out in one piece and is never held back for the server's acknowledgement.
  ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  if (source.s_addr != htonl(INADDR_LOOPBACK)) {
    // The port is chosen at connect, so that a thousand machines do not use up the ports of bind.
    ::setsockopt(socket_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr = source;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
      close();
      return false;
    }
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // EINPROGRESS is the usual answer of a non-blocking connect. Whether it succeeded shows only
  // later, in advance().
  if (::connect(socket_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
    close();
    return false;
  }
  return true;
}

// May be called repeatedly: the -1 keeps a second call from closing a descriptor number that has
// since been given to something else.
void HttpConnection::close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

// Only fills the buffer; nothing reaches the socket before advance(). Leftover bytes of an earlier
// reply are dropped here, so they cannot be read as part of the next one.
void HttpConnection::send(std::string_view target) {
  request_.assign("GET ").append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  sent_ = 0;
  received_.clear();
  headEnd_ = 0;
  contentLength_ = -1;
  closedUnanswered_ = false;
  status_ = 0;
  body_.clear();
  reusable_ = false;
}

// Reads until the socket would block, as edge-triggered epoll demands: data left unread would
// bring no further event.
HttpConnection::Progress HttpConnection::advance() {
  if (socket_ < 0) return Progress::Failed;
  while (wantsToWrite()) {
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; otherwise SIGPIPE would by
    // default end the process.
    const ssize_t n = ::send(socket_, request_.data() + sent_, request_.size() - sent_, MSG_NOSIGNAL);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;  // the connect is still on its way, or the buffer is full
    } else {
      closedUnanswered_ = errno == EPIPE || errno == ECONNRESET;
      return Progress::Failed;
    }
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n > 0) {
      received_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return readReply();
    // The end of the connection: it ends a reply without a length, and any other reply too early.
    closedUnanswered_ = received_.empty();
    // A reply that arrived whole still counts although the connection has ended. With a length of
    // 10 and only 6 body bytes received, it fails.
    if (readReply() == Progress::Answered) return Progress::Answered;
    if (headEnd_ > 0 && contentLength_ < 0) {
      body_ = received_.substr(headEnd_);
      reusable_ = false;
      return Progress::Answered;
    }
    return Progress::Failed;
  }
}

// Parses the head once, when its blank line has arrived; a headEnd_ above 0 tells later calls to
// check only the body's length.
HttpConnection::Progress HttpConnection::readReply() {
  if (headEnd_ == 0) {
    const std::size_t blank = received_.find("\r\n\r\n");
    if (blank == std::string::npos) return Progress::Waiting;
    headEnd_ = blank + 4;
    const std::string_view head(received_.data(), blank);
    // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes unless told to keep it.
    if (head.substr(0, 9) != "HTTP/1.1 " && head.substr(0, 9) != "HTTP/1.0 ") return Progress::Failed;
    // The status follows the nine characters of the version and its space: "HTTP/1.1 200 OK" gives
    // 200, as atoi stops at the next space.
    status_ = std::atoi(head.data() + 9);
    reusable_ = head[7] == '1';
    // `line` is the line break before the next header. The view ends without a final break, so the
    // last header ends at head.size().
    for (std::size_t line = head.find("\r\n"); line != std::string_view::npos;) {
      const std::size_t start = line + 2, end = std::min(head.find("\r\n", start), head.size());
      const std::string_view header = head.substr(start, end - start);
      const std::size_t colon = header.find(':');
      if (colon == std::string_view::npos) return Progress::Failed;
      const std::string_view name = header.substr(0, colon), value = trimmed(header.substr(colon + 1));
      if (sameWord(name, "Content-Length")) contentLength_ = std::atoll(std::string(value).c_str());
      // "close" wins over either version's default, "keep-alive" turns reuse on for HTTP/1.0, and
      // other values leave the default.
      if (sameWord(name, "Connection")) reusable_ = !sameWord(value, "close") && (reusable_ || sameWord(value, "keep-alive"));
      if (sameWord(name, "Transfer-Encoding")) return Progress::Failed;  // the server sends no chunks
      line = end < head.size() ? end : std::string_view::npos;
    }
  }
  // Without a length the reply stays Waiting until advance() sees the connection end. A length of
  // 0 is complete as soon as the head is.
  if (contentLength_ < 0 || received_.size() < headEnd_ + static_cast<std::size_t>(contentLength_))
    return Progress::Waiting;
  body_ = received_.substr(headEnd_, static_cast<std::size_t>(contentLength_));
  return Progress::Answered;
}

// The second attempt happens only if the first used a kept connection that was closed before any
// reply byte. It runs on a new connection, so it is the last.
HttpConnection::Progress HttpConnection::exchange(int port, in_addr source, std::string_view target,
                                                  Clock::time_point deadline, int& connects) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool kept = isOpen();
    if (!kept) {
      if (!open(port, source)) return Progress::Failed;
      ++connects;
    }
    send(target);
    Progress progress = advance();
    while (progress == Progress::Waiting) {
      // Whole milliseconds are counted, so less than one left is taken as the deadline passed.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      // POLLOUT is asked for only while request bytes remain: an idle socket is nearly always
      // writable, and poll would return at once, over and over.
      pollfd ready{socket_, static_cast<short>(POLLIN | (wantsToWrite() ? POLLOUT : 0)), 0};
      ::poll(&ready, 1, static_cast<int>(left));
      progress = advance();
    }
    // After a missed deadline the connection must go, or the late reply would be read as the
    // answer to the next request.
    if (progress != Progress::Answered || !reusable_) close();
    if (progress != Progress::Failed) return progress;
    close();
    if (!kept || !closedUnanswered_) return progress;
  }
  return Progress::Failed;
}

}  // namespace kwiba::bench
