#include "platform/sdl/art/drawings.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/sdl/art/art.hpp"

namespace kwiba::art {
namespace {

// Threads that wait for a batch of jobs and take them one by one, as the caller does.
class DrawingThreads {
 public:
  DrawingThreads() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::min(kMostThreads, cores - 1);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
  }
  ~DrawingThreads() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  DrawingThreads(const DrawingThreads&) = delete;
  DrawingThreads& operator=(const DrawingThreads&) = delete;

  // job(i) for every i below count, then taken(i) for it on the caller's thread, while the other jobs
  // go on; returns when all are done and taken. The threads take the jobs from the first on, the caller
  // from the last on, so that it is soon free to take what is done.
  void run(std::size_t count, const std::function<void(std::size_t)>& job, const std::function<void(std::size_t)>& taken) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    next_ = 0;
    end_ = count;
    done_.clear();
    wake_.notify_all();
    for (std::size_t handed = 0; handed < count;) {
      if (!done_.empty()) {
        const std::size_t i = done_.back();
        done_.pop_back();
        lock.unlock();
        taken(i);
        lock.lock();
        ++handed;
      } else if (next_ < end_) {
        takeJob(lock, --end_);
      } else {
        finishedOne_.wait(lock, [this] { return !done_.empty(); });
      }
    }
    job_ = nullptr;
  }

 private:
  // beyond this they slow each other (each loads its fonts anew at every size it meets) more than they help
  static constexpr unsigned kMostThreads = 4;

  void serve() {
    loadFonts();
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || (job_ && next_ < end_); });
      if (stop_) return;
      takeJob(lock, next_++);
    }
  }
  void takeJob(std::unique_lock<std::mutex>& lock, std::size_t i) {
    const auto* job = job_;
    lock.unlock();
    (*job)(i);
    lock.lock();
    done_.push_back(i);
    finishedOne_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, finishedOne_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t next_ = 0, end_ = 0;  // the jobs not taken yet
  std::vector<std::size_t> done_;  // finished jobs that the caller has not taken yet
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

DrawingThreads& drawingThreads() {
  static DrawingThreads threads;
  return threads;
}

}  // namespace

Drawing drawPicture(const DrawingOrder& order) {
  const Size size = symbolSize(order.symbol);
  const int w = order.w, h = order.h;
  // a surface of cairo's own: it knows it starts clear, which changes how the first strokes blend
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, static_cast<double>(w) / size.w, static_cast<double>(h) / size.h);
  drawSymbol(cr, order.symbol, order.clipStep, order.text);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  // cairo keeps premultiplied alpha
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Drawing drawing{std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)), w, h};
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      if (a != 0 && a != 255) {
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
      }
      drawing.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = p;
    }
  }
  cairo_surface_destroy(surface);
  return drawing;
}

void drawPictures(const std::vector<DrawingOrder>& orders, const std::function<void(std::size_t, Drawing&)>& drawn) {
  std::vector<Drawing> drawings(orders.size());
  // Pictures of one size tend to write at the same font sizes, which each thread's fonts load once:
  // they go to one thread together, the groups of the largest pictures first.
  std::map<std::pair<int, int>, std::vector<std::size_t>> bySize;
  for (std::size_t i = 0; i < orders.size(); ++i) bySize[{orders[i].w, orders[i].h}].push_back(i);
  std::vector<const std::vector<std::size_t>*> groups;
  for (const auto& [size, group] : bySize) groups.push_back(&group);
  auto area = [&](const std::vector<std::size_t>* g) {
    const DrawingOrder& first = orders[g->front()];
    return static_cast<long>(first.w) * first.h * static_cast<long>(g->size());
  };
  std::stable_sort(groups.begin(), groups.end(), [&](auto a, auto b) { return area(a) > area(b); });
  drawingThreads().run(
      groups.size(), [&](std::size_t i) { for (std::size_t at : *groups[i]) drawings[at] = drawPicture(orders[at]); },
      [&](std::size_t i) { for (std::size_t at : *groups[i]) drawn(at, drawings[at]); });
}

void startDrawingThreads() { drawingThreads(); }

}  // namespace kwiba::art
