/*
 * Holds many slow connections open from a single thread, with one epoll set for all of them. Each
 * pass first takes the socket events, which show connections made and ended, and then walks all
 * members to reopen those closed and send the bytes that are due. The members belong to that
 * thread alone; other threads see only the atomic counters and set stopping_, which is noticed
 * within about one tick.
 */
#include "slow_crowd.hpp"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "http_connection.hpp"

namespace kwiba::bench {
namespace {

constexpr auto kByteEvery = std::chrono::seconds(1);
constexpr auto kTick = std::chrono::milliseconds(10);
// These are 64 bytes, so at one a second a request takes over a minute; after the last byte the
// modulo in run() starts it again.
constexpr std::string_view kDribbled = "GET /kwiba/kwiba.php?kundenid=4711 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

struct Member {
  HttpConnection http;
  int machine = 0;
  bool dribbling = false;
  bool established = false;
  std::size_t sent = 0;
  Clock::time_point next;  // of its next byte while open, of its reopening while closed
};

}  // namespace

SlowCrowd::SlowCrowd(int port, int dribbling, int idle)
    : port_(port), dribbling_(dribbling), idle_(idle), thread_([this] { run(); }) {}

SlowCrowd::~SlowCrowd() {
  stopping_ = true;
  thread_.join();
}

int SlowCrowd::waitEstablished(std::chrono::milliseconds limit) const {
  const auto until = Clock::now() + limit;
  while (established_ < dribbling_ + idle_ && Clock::now() < until) std::this_thread::sleep_for(kTick);
  return established_;
}

void SlowCrowd::run() {
  const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
  const Clock::time_point begin = Clock::now();
  std::vector<std::unique_ptr<Member>> members;
  for (int i = 0; i < dribbling_ + idle_; ++i) {
    auto m = std::make_unique<Member>();
    m->machine = i + 1;
    // With 4 dribblers the first bytes are due at 0, 250, 500 and 750 ms. The max() avoids a
    // division by zero when there are only idle connections.
    m->dribbling = i < dribbling_;
    // The dribblers' bytes spread over each second rather than all at once.
    m->next = begin + std::chrono::duration_cast<Clock::duration>(kByteEvery * i) / std::max(dribbling_, 1);
    members.push_back(std::move(m));
  }
  auto open = [&](Member& m) {
    m.established = false;
    m.sent = 0;
    // Edge-triggered, because an idle socket is nearly always writable and would otherwise wake
    // every epoll_wait at once.
    epoll_event watch{EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET, {&m}};
    if (!m.http.open(port_, loopbackSource(m.machine)) ||
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, m.http.socket(), &watch) != 0) {
      m.http.close();
      m.next = Clock::now() + kByteEvery;
    }
  };
  auto ended = [&](Member& m, Clock::time_point now) {
    // Only a member that was counted is taken off again; a refused connect never was.
    if (m.established) --established_;
    ++ended_;
    m.http.close();
    m.established = false;
    m.next = now + kByteEvery;
  };
  for (auto& m : members) open(*m);

  epoll_event events[256];
  while (!stopping_) {
    const int n = ::epoll_wait(epoll, events, 256, static_cast<int>(kTick.count()));
    const Clock::time_point now = Clock::now();
    for (int i = 0; i < n; ++i) {
      Member& m = *static_cast<Member*>(events[i].data.ptr);
      if (!m.http.isOpen()) continue;
      int error = 0;
      socklen_t length = sizeof error;
      ::getsockopt(m.http.socket(), SOL_SOCKET, SO_ERROR, &error, &length);
      bool closed = error != 0;
      // Whatever the server answers is read and dropped; the end of the connection is what counts.
      char buffer[4096];
      // An edge is reported once, so the socket is read until it would block; stopping earlier
      // could leave the end of the connection unseen.
      for (ssize_t got = 1; !closed && got > 0;) {
        got = ::recv(m.http.socket(), buffer, sizeof buffer, 0);
        closed = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
      }
      if (closed) {
        ended(m, now);
      } else if (!m.established && (events[i].events & EPOLLOUT)) {
        m.established = true;
        ++established_;
      }
    }
    for (auto& m : members) {
      if (!m->http.isOpen()) {
        if (now >= m->next) open(*m);
        continue;
      }
      if (!m->dribbling || !m->established || now < m->next) continue;
      const char byte = kDribbled[m->sent % kDribbled.size()];
      if (::send(m->http.socket(), &byte, 1, MSG_NOSIGNAL) == 1) {
        ++m->sent;
        // Counted from the due time, not from now, so late passes do not slow the pace. When the
        // send buffer is full, next stays as it is and the same byte is tried again in the next
        // pass.
        m->next += kByteEvery;
      } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
        ended(*m, now);
      }
    }
  }
  for (auto& m : members) m->http.close();
  ::close(epoll);
}

}  // namespace kwiba::bench
