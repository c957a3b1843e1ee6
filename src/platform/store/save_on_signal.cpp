#include "platform/store/save_on_signal.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/store/file_store.hpp"

namespace kwiba::store {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

int wakeFd = -1;  // the one live SaveOnSignal's; a handler may do little more than write to it

void onSignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  const ssize_t sent = ::write(wakeFd, &byte, 1);
  (void)sent;
  errno = saved;
}

void handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the program's own reads and waits go on until the saves are written
  for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

}  // namespace

SaveOnSignal::SaveOnSignal(FileStore& store) : store_(store) {
  if (::pipe2(wake_, O_CLOEXEC) != 0) return;  // then the signals end the program as they always do
  wakeFd = wake_[1];
  watcher_ = std::thread([this] {
    unsigned char signal = 0;
    while (::read(wake_[0], &signal, 1) != 1)
      if (errno != EINTR) return;
    if (signal == 0) return;
    store_.waitForWrites();
    handle(SIG_DFL);
    ::kill(::getpid(), signal);
  });
  handle(onSignal);
}

SaveOnSignal::~SaveOnSignal() {
  if (!watcher_.joinable()) return;
  handle(SIG_DFL);
  const unsigned char stop = 0;
  const ssize_t sent = ::write(wake_[1], &stop, 1);
  (void)sent;
  watcher_.join();
  wakeFd = -1;
  ::close(wake_[0]);
  ::close(wake_[1]);
}

}  // namespace kwiba::store
