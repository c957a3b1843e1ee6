#include "connection_deadlines.hpp"

#include <sys/socket.h>

#include <algorithm>

namespace kwiba::server {

ConnectionDeadlines::ConnectionDeadlines(std::chrono::milliseconds allowed)
    : allowed_(allowed), watch_([this] { cutLateOnes(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ending_.notify_all();
  watch_.join();
}

void ConnectionDeadlines::watch(Watched& connection, int socket) {
  std::lock_guard lock(mutex_);
  connection.socket = socket;
  connection.since = Clock::now();
  watched_.insert(&connection);
}

void ConnectionDeadlines::answering(Watched& connection) {
  std::lock_guard lock(mutex_);
  connection.answering = true;
}

void ConnectionDeadlines::answered(Watched& connection) {
  std::lock_guard lock(mutex_);
  connection.answering = false;
  connection.since = Clock::now();
}

void ConnectionDeadlines::unwatch(Watched& connection) {
  std::lock_guard lock(mutex_);
  watched_.erase(&connection);
}

void ConnectionDeadlines::cutLateOnes() {
  const auto tick = std::clamp(allowed_ / 8, std::chrono::milliseconds(10), std::chrono::milliseconds(250));
  std::unique_lock lock(mutex_);
  while (!ending_.wait_for(lock, tick, [this] { return stopping_; })) {
    const auto late = Clock::now() - allowed_;
    for (Watched* connection : watched_)
      if (!connection->answering && !connection->cut && connection->since < late) {
        // The socket stays open until its owner closes it after unwatch(): no other file is hit.
        ::shutdown(connection->socket, SHUT_RDWR);
        connection->cut = true;
      }
  }
}

}  // namespace kwiba::server
