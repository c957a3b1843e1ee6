/*
 * Cuts connections that keep the server waiting too long, and the longest waiting one when more
 * than room_ are open. A connection enters the line with watch(), leaves it for answering(),
 * rejoins at the back with answered() and is given up with unwatch(). One mutex guards the line
 * and the count, and a thread looks for late ones at each tick.
 */
#include "connection_deadlines.hpp"

#include <sys/socket.h>

#include <algorithm>

namespace kwiba::server {

ConnectionDeadlines::ConnectionDeadlines(std::chrono::milliseconds allowed, std::size_t room)
    : allowed_(allowed), room_(room), watch_([this] { cutLateOnes(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that the thread cannot miss it between checking the flag and going to
    // sleep.
    stopping_ = true;
  }
  ending_.notify_all();
  watch_.join();
}

void ConnectionDeadlines::watch(Watched& connection, int socket) {
  std::lock_guard lock(mutex_);
  connection.socket = socket;
  connection.since = Clock::now();
  connection.waiting = true;
  connection.place = waiting_.insert(waiting_.end(), &connection);
  // The newcomer is already in line, so front() exists; if all others are being answered, the
  // newcomer itself is cut.
  if (++open_ > room_) cut(*waiting_.front());
}

void ConnectionDeadlines::answering(Watched& connection) {
  std::lock_guard lock(mutex_);
  leaveTheLine(connection);
}

void ConnectionDeadlines::answered(Watched& connection) {
  std::lock_guard lock(mutex_);
  if (connection.cut) return;
  connection.since = Clock::now();
  leaveTheLine(connection);
  connection.waiting = true;
  connection.place = waiting_.insert(waiting_.end(), &connection);
}

void ConnectionDeadlines::unwatch(Watched& connection) {
  std::lock_guard lock(mutex_);
  leaveTheLine(connection);
  // cut() has already taken a cut connection off the count.
  if (!connection.cut) --open_;
}

void ConnectionDeadlines::leaveTheLine(Watched& connection) {
  if (connection.waiting) waiting_.erase(connection.place);
  connection.waiting = false;
}

void ConnectionDeadlines::cut(Watched& connection) {
  // The socket stays open until its owner closes it after unwatch(): no other file is hit.
  ::shutdown(connection.socket, SHUT_RDWR);
  connection.cut = true;
  leaveTheLine(connection);
  --open_;
}

void ConnectionDeadlines::cutLateOnes() {
  // An allowance of 1 s gives a tick of 125 ms, 40 ms gives 10 and 8 s gives 250.
  const auto tick = std::clamp(allowed_ / 8, std::chrono::milliseconds(10), std::chrono::milliseconds(250));
  std::unique_lock lock(mutex_);
  while (!ending_.wait_for(lock, tick, [this] { return stopping_; })) {
    const auto late = Clock::now() - allowed_;
    while (!waiting_.empty() && waiting_.front()->since < late) cut(*waiting_.front());
  }
}

}  // namespace kwiba::server
