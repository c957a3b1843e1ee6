/*
 * Loads the server with saves or loads over many connections and measures how long each answer
 * takes. runLoad() divides the connections among threads, each with its own epoll, slots and
 * result, and merges the results after joining them. In each thread sendDue() gives requests to
 * free slots, start() sends them, settle() judges the replies and giveUpLate() drops those past
 * their deadline. With a rate above 0 the requests follow a fixed schedule (open loop); otherwise
 * a freed connection takes the next request at once (closed loop). The threads share only Run and
 * the plan it refers to.
 */
#include "load_client.hpp"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "http_connection.hpp"

namespace kwiba::bench {
namespace {

constexpr int kOpenLoopConnections = 1024;  // all threads together, at most
// Nothing wakes a thread when another one stops the run, so this bounds how long it may sleep
// before it looks at `stopped` again.
constexpr auto kLongestWait = std::chrono::milliseconds(50);

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Measures the calling thread alone, so each client thread must call it itself before it ends.
double threadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the threads share: the run's bounds and the count that stops it.
struct Run {
  const LoadPlan& plan;
  int threads;
  // `end` is filled in after construction but before any thread starts; from then on both are only
  // read, so they need no lock.
  Clock::time_point begin, end;
  std::atomic<int> claimed{0};  // closed loop: the saves handed out so far
  std::atomic<int> acknowledged{0};
  std::atomic<bool> stopped{false};
};

// One connection of a client thread with the save it carries.
struct Slot {
  HttpConnection http;
  bool busy = false;
  bool retried = false;
  int served = 0;  // replies on this connection since it was opened
  int index = 0;
  // Latency is counted from `due`, giving up from `deadline`, which starts at the moment of
  // sending.
  Clock::time_point due, deadline;
};

class ClientThread {
 public:
  ClientThread(Run& run, int number, int connections)
      : run_(run), plan_(run.plan), number_(number), slots_(static_cast<std::size_t>(connections)) {
    // Slots are held by pointer because epoll events carry their addresses, which must stay the
    // same for the whole run.
    for (auto& slot : slots_) slot = std::make_unique<Slot>();
    result_.lastGames.assign(static_cast<std::size_t>(plan_.customers), 0);
  }
  ~ClientThread() {
    if (epoll_ >= 0) ::close(epoll_);
  }

  void operator()() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event events[64];
    while (!run_.stopped) {
      const Clock::time_point now = Clock::now();
      sendDue(now);
      giveUpLate(now);
      // After the run's end nothing new is sent, but requests in flight are still awaited until
      // their answer or deadline. A stop leaves the loop without waiting for them.
      if (std::none_of(slots_.begin(), slots_.end(), [](auto& s) { return s->busy; }) && !moreToSend(now)) break;
      const timespec wait = waitUntil(now);
      // The timeout has nanosecond resolution, which a schedule needs whose saves may lie less
      // than a millisecond apart.
      const int n = ::epoll_pwait2(epoll_, events, 64, &wait, nullptr);
      for (int i = 0; i < n && !run_.stopped; ++i) {
        Slot& slot = *static_cast<Slot*>(events[i].data.ptr);
        // Events on an idle connection, such as the server closing it, are passed over; the next
        // request on it finds out.
        if (slot.busy) settle(slot, slot.http.advance());
      }
    }
    for (auto& slot : slots_) slot->http.close();
    cpuSeconds_ = threadCpuSeconds();
  }

  LoadResult& result() { return result_; }
  double cpuSeconds() const { return cpuSeconds_; }

 private:
  bool openLoop() const { return plan_.rate > 0; }
  // Open loop: this thread's j-th save is save j * threads + number, due at its place in the schedule.
  int nextScheduled() const { return scheduled_ * run_.threads + number_; }
  // At a rate of 200, save 5 is due 25 ms after the start. With four threads it is the second save
  // of thread 1, which takes 1, 5, 9 and so on.
  Clock::time_point dueOf(int index) const {
    return run_.begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(index / plan_.rate));
  }

  bool moreToSend(Clock::time_point now) const {
    if (run_.stopped || now >= run_.end) return false;
    return openLoop() ? nextScheduled() < plan_.saves : run_.claimed.load() < plan_.saves;
  }

  // A free connection that is still open before one that must be opened.
  Slot* freeSlot() {
    Slot* closed = nullptr;
    for (auto& slot : slots_) {
      if (slot->busy) continue;
      if (slot->http.isOpen()) return slot.get();
      if (!closed) closed = slot.get();
    }
    return closed;
  }

  void sendDue(Clock::time_point now) {
    while (Slot* slot = freeSlot()) {
      if (!moreToSend(now)) return;
      int index = 0;
      if (openLoop()) {
        index = nextScheduled();
        // The schedule moves on only when a save is taken, so one that finds no free slot is sent
        // late rather than skipped.
        if (dueOf(index) > now) return;
        ++scheduled_;
      } else {
        index = run_.claimed.fetch_add(1);
        // Checked again after the claim: two threads can both see one save left in moreToSend(),
        // and only one of them gets it.
        if (index >= plan_.saves) return;
      }
      slot->index = index;
      // In the open loop, waiting for a free slot counts as latency: a save due at 100 ms, sent at
      // 130 and answered at 135, took 35 ms, not 5.
      slot->due = openLoop() ? dueOf(index) : now;
      slot->deadline = now + kMachinePatience;
      slot->retried = false;
      start(*slot);
    }
  }

  void start(Slot& slot) {
    if (!slot.http.isOpen()) {
      slot.served = 0;
      ++result_.connects;
      // Registered once per connection, for reading and writing, edge-triggered. Closing the
      // socket takes it out of epoll, so a reopened slot must be added again.
      epoll_event watch{EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET, {&slot}};
      if (!slot.http.open(plan_.port, loopbackSource(0)) ||
          ::epoll_ctl(epoll_, EPOLL_CTL_ADD, slot.http.socket(), &watch) != 0) {
        slot.http.close();
        // The slot is not marked busy, so it is free for the next request; this one is not tried
        // again.
        ++result_.failed;
        return;
      }
      const int open = static_cast<int>(
          std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s->http.isOpen(); }));
      result_.connections = std::max(result_.connections, open);
    }
    // Requests go round the customers, and each round raises the games by one: with 100 customers,
    // index 250 saves 3 games for id 1050.
    const int customer = slot.index % plan_.customers;
    slot.http.send(plan_.loads ? loadTarget(1000 + customer)
                               : saveTarget(1000 + customer, slot.index / plan_.customers + 1));
    slot.busy = true;
    // The request is written right away; the outcome may already be known, in which case the slot
    // is free again on return.
    settle(slot, slot.http.advance());
  }

  void settle(Slot& slot, HttpConnection::Progress progress) {
    if (progress == HttpConnection::Progress::Waiting) return;
    slot.busy = false;
    if (progress == HttpConnection::Progress::Failed) {
      // A retry needs a connection that has served a reply before, and happens once per request. A
      // new connection closed without an answer is a failure.
      const bool stale = slot.http.closedUnanswered() && slot.served > 0 && !slot.retried;
      slot.http.close();
      if (stale) {
        // The server had closed the kept-alive connection before this request reached it: once more.
        slot.retried = true;
        // Index, due time and deadline stay as they were, so the lost attempt counts in the
        // latency.
        start(slot);
      } else if (!run_.stopped) {
        ++result_.failed;
      }
      return;
    }
    ++slot.served;
    if (!slot.http.reusable()) slot.http.close();
    // A load's reply must begin with the field name; a save's must match exactly. An answer with
    // another status or body counts as failed and adds no latency.
    const bool answered = plan_.loads ? slot.http.body().rfind("daten=", 0) == 0 : slot.http.body() == "gespeichert=ok";
    if (slot.http.status() != 200 || !answered) {
      ++result_.failed;
      return;
    }
    result_.latencies.push_back(millis(Clock::now() - slot.due));
    ++result_.acknowledged;
    if (!plan_.loads) {
      int& games = result_.lastGames[static_cast<std::size_t>(slot.index % plan_.customers)];
      // Saves of one customer can be answered out of order on different connections, so the
      // highest acknowledged count is kept.
      games = std::max(games, slot.index / plan_.customers + 1);
    }
    // fetch_add hands each reply its own number, so exactly one thread reaches stopAfter and calls
    // atStop. The count starts at 1, so a stopAfter of 0 never stops the run.
    if (run_.acknowledged.fetch_add(1) + 1 == plan_.stopAfter) {
      run_.stopped = true;
      if (plan_.atStop) plan_.atStop();
    }
  }

  // A request given up still adds the time it waited to the latencies, so the slowest cases do not
  // vanish from them. Closing the connection keeps a late reply from reaching the slot's next
  // request.
  void giveUpLate(Clock::time_point now) {
    for (auto& slot : slots_) {
      if (!slot->busy || slot->deadline > now) continue;
      slot->busy = false;
      slot->http.close();
      result_.latencies.push_back(millis(now - slot->due));
      ++result_.gaveUp;
    }
  }

  // Sleeps until the earliest of the longest wait, a busy slot's deadline and the next scheduled
  // save. A moment already past gives zero, and epoll returns at once.
  timespec waitUntil(Clock::time_point now) const {
    Clock::time_point until = now + kLongestWait;
    for (const auto& slot : slots_)
      if (slot->busy) until = std::min(until, slot->deadline);
    if (openLoop() && moreToSend(now)) until = std::min(until, dueOf(nextScheduled()));
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(until - now, Clock::duration::zero()));
    return timespec{static_cast<time_t>(wait.count() / 1000000000), static_cast<long>(wait.count() % 1000000000)};
  }

  Run& run_;
  const LoadPlan& plan_;
  const int number_;
  std::vector<std::unique_ptr<Slot>> slots_;
  int epoll_ = -1;
  int scheduled_ = 0;
  // Written by the thread as it ends and read by runLoad() after the join.
  double cpuSeconds_ = 0;
  LoadResult result_;
};

}  // namespace

std::string saveTarget(int kundenid, int games) {
  return "/kwiba/kwiba.php?kundenid=" + std::to_string(kundenid) + "&coins=1500&d1=" + std::to_string(games) +
         "&d2=3&d3=50&d4=90&d5=800&d6=V1.02&d7=0&d8=2&d9=1&d10=0&d11=1&d12=0&sending=ok";
}

std::string loadTarget(int kundenid) { return "/kwiba/kwiba.php?kundenid=" + std::to_string(kundenid); }

// Returns -1 when the separators are missing, which tells such a reply from one with 0 games.
int gamesOfLoadReply(const std::string& body) {
  // The reply's fields are coins;;;;spiele;...: the games follow four separators.
  const std::size_t games = body.find("%3B%3B%3B%3B");
  // Skips the four separators of three characters each; atoi then stops at the next percent sign,
  // so "17%3B" gives 17.
  return games == std::string::npos ? -1 : std::atoi(body.c_str() + games + 12);
}

LoadResult runLoad(const LoadPlan& plan) {
  const int connections = plan.rate > 0 ? kOpenLoopConnections : plan.inFlight;
  // At least one thread, and never more threads than connections, so that none is left without a
  // slot.
  const int threads = std::max(1, std::min(plan.threads, connections));
  Run run{plan, threads, Clock::now(), {}};
  run.end = run.begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(plan.seconds));
  std::vector<std::unique_ptr<ClientThread>> clients;
  // The remainder goes to the first threads: 1024 connections over three threads make 342, 341 and
  // 341.
  for (int t = 0; t < threads; ++t)
    clients.push_back(std::make_unique<ClientThread>(run, t, connections / threads + (t < connections % threads)));
  std::vector<std::thread> running;
  // std::ref runs the object that `clients` owns; a copy would keep the results to itself.
  for (auto& client : clients) running.emplace_back(std::ref(*client));
  for (auto& thread : running) thread.join();

  LoadResult all;
  all.threads = threads;
  // Includes the time spent after the planned end on the last replies.
  all.seconds = std::chrono::duration<double>(Clock::now() - run.begin).count();
  all.lastGames.assign(static_cast<std::size_t>(plan.customers), 0);
  for (auto& client : clients) {
    LoadResult& r = client->result();
    all.latencies.insert(all.latencies.end(), r.latencies.begin(), r.latencies.end());
    all.acknowledged += r.acknowledged;
    all.failed += r.failed;
    all.gaveUp += r.gaveUp;
    all.connects += r.connects;
    // Adds up each thread's own peak. The peaks may fall at different moments, so the sum can
    // exceed what was open at once.
    all.connections += r.connections;
    // The share of one core the busiest thread used: near 1, the client itself may be what limits
    // the rate.
    all.busiestThread = std::max(all.busiestThread, client->cpuSeconds() / all.seconds);
    for (std::size_t c = 0; c < all.lastGames.size(); ++c) all.lastGames[c] = std::max(all.lastGames[c], r.lastGames[c]);
  }
  std::sort(all.latencies.begin(), all.latencies.end());
  return all;
}

}  // namespace kwiba::bench
