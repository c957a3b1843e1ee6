/*
 * Runs a server binary as a child process and plays the far end of a TCP connection, as listener
 * or as client, on loopback addresses. The kernel picks the ports through one bind helper:
 * freePort gives up the socket and passes on the number, while RawListener keeps the socket and
 * listens on it. ServerProcess hangs on pid_, which is positive only while there is a child to
 * reap, so kill, stop and the destructor can be called in any order. Reads wait in poll with a
 * limit, so a silent peer ends in a false or empty result.
 */
#include "loopback.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>

namespace kwiba::loopback {
namespace {

sockaddr_in loopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Port 0 in the bind asks the kernel for an unused port, and getsockname reads the number back
// into the same address. On failure port stays untouched, so freePort then returns its initial 0.
int boundSocket(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopbackAddress(0);
  socklen_t length = sizeof address;
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (s >= 0) ::close(s);
    return -1;
  }
  port = ntohs(address.sin_port);
  return s;
}

}  // namespace

int freePort() {
  int port = 0;
  const int s = boundSocket(port);
  if (s >= 0) ::close(s);
  return port;
}

ServerProcess::ServerProcess(std::string binary, std::string db) : binary_(std::move(binary)), db_(std::move(db)) {}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) stop();
}

bool ServerProcess::start(std::vector<std::string> extra) {
  // Another program may take the free port before the server binds it: then a second one is tried.
  for (int attempt = 0; attempt < 3; ++attempt)
    if (startOn(freePort(), extra)) return true;
  return false;
}

bool ServerProcess::startOn(int port, const std::vector<std::string>& extra) {
  port_ = port;
  std::vector<std::string> args{binary_, "--db", db_, "--port", std::to_string(port_)};
  args.insert(args.end(), extra.begin(), extra.end());
  // Built before the fork: the child of a process with threads calls only exec and _exit.
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change or grow from here until the
  // exec.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The server says on its standard output when it listens: a foreign listener on the port is no answer.
  int said[2];
  // Both ends close on exec, but the copy that dup2 puts on standard output does not. Once the
  // parent has closed its write end, the child's death therefore shows as end of file.
  if (::pipe2(said, O_CLOEXEC) != 0) return false;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(said[1], STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(said[1]);
  std::string output;
  bool listening = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pid_ > 0 && !listening && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{said[0], POLLIN, 0};
    if (::poll(&readable, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(said[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the server ended before it listened
    output.append(buffer, static_cast<std::size_t>(n));
    // Searches all output so far, since the words may come split over two reads, such as "listen"
    // and "ing on".
    listening = output.find("listening on") != std::string::npos;
  }
  ::close(said[0]);
  if (pid_ > 0 && !listening) kill(SIGKILL);
  return listening;
}

void ServerProcess::kill(int signal) {
  if (pid_ <= 0) return;
  ::kill(pid_, signal);
  ::waitpid(pid_, nullptr, 0);
  // Once reaped, the number may go to another process, so it must not be signalled again.
  pid_ = -1;
}

int ServerProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  // An exit with 0 gives 0; death by the signal itself gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RawListener::RawListener(std::string reply) : reply_(std::move(reply)) {
  socket_ = boundSocket(port_);
  if (socket_ >= 0) ::listen(socket_, 16);
  // The thread starts last because serve reads socket_ and reply_. After a failed bind it returns
  // at once and can still be joined.
  thread_ = std::thread([this] { serve(); });
}

RawListener::~RawListener() {
  // The flag, then the join, then the closing: serve uses held_ and socket_ without a lock until
  // its thread has ended.
  ending_ = true;
  thread_.join();
  for (int s : held_) ::close(s);
  if (socket_ >= 0) ::close(socket_);
}

void RawListener::serve() {
  while (!ending_ && socket_ >= 0) {
    pollfd waiting{socket_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int s = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (s < 0) continue;
    if (reply_.empty()) {
      held_.push_back(s);
      continue;
    }
    // Read up to the end of the request head, then answer and close.
    std::string request;
    char buffer[4096];
    // A break leaves only this loop, so a client that is silent for 2 seconds still gets the
    // reply.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd readable{s, POLLIN, 0};
      if (::poll(&readable, 1, 2000) <= 0) break;
      const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    for (std::size_t sent = 0; sent < reply_.size();) {
      // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE that would end the
      // test process.
      const ssize_t n = ::send(s, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(s);
  }
}

RawClient::RawClient(int port, const char* from) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source = loopbackAddress(0);
  ::inet_pton(AF_INET, from, &source.sin_addr);
  sockaddr_in address = loopbackAddress(port);
  if (socket_ >= 0 && (::bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
                       ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)) {
    ::close(socket_);
    socket_ = -1;
  }
}

RawClient::~RawClient() {
  if (socket_ >= 0) ::close(socket_);
}

bool RawClient::send(const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// With the blank line at 40 and a Content-Length of 5, a reply is whole at 40 + 4 + 5 = 49 bytes.
// Bytes beyond that stay in pending_ for the next call, as does a part of a reply when time runs
// out.
std::string RawClient::reply(int maxMillis) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMillis);
  for (;;) {
    const std::size_t head = pending_.find("\r\n\r\n");
    if (head != std::string::npos) {
      std::size_t length = 0;
      const std::size_t field = pending_.find("Content-Length: ");
      // The field name with its colon and space is 16 characters long, and stoul stops at the
      // line's end. A match past the head belongs to the body and does not count.
      if (field != std::string::npos && field < head) length = std::stoul(pending_.substr(field + 16));
      if (pending_.size() >= head + 4 + length) {
        std::string whole = pending_.substr(0, head + 4 + length);
        pending_.erase(0, whole.size());
        return whole;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{socket_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[4096];
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

// Arriving bytes mean the connection is still open; they are read and dropped, so a later reply
// does not see them. End of file or an error counts as closed.
bool RawClient::closedByServer(int maxMillis) {
  pollfd readable{socket_, POLLIN, 0};
  if (::poll(&readable, 1, maxMillis) <= 0) return false;
  char buffer[4096];
  return ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT) <= 0;
}

}  // namespace kwiba::loopback
