#pragma once
// The services that need no device, the same on every platform: scripted random values, recorded
// sounds, a store in memory and a clock that its driver advances one tick at a time. The headless
// machine runs on them, and so does the desktop app where it must play as the headless machine does.

#include <cstdint>
#include <deque>
#include <utility>
#include <string>
#include <vector>

#include "engine/services.hpp"

namespace kwiba::portable {

// Returns the queued values first, then a seeded sequence (splitmix64, the same on every platform).
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::uint64_t seed = 1) : state_(seed) {}
  void queue(double value) { queued_.push_back(value); }
  void clearQueue() { queued_.clear(); }
  double next() override;

 private:
  std::uint64_t state_;
  std::deque<double> queued_;
};

struct SoundEvent {
  int sound;  // -1 for a stop of all sounds
  int times;
  double volume;
};

// What a take hands over: the kept events, oldest first, and how many older ones were let go.
struct RecordedSounds {
  std::vector<SoundEvent> events;
  std::uint64_t dropped = 0;
};

// Keeps the latest events only, so that a long run nobody takes the events of stays small.
class RecordingSounds final : public SoundService {
 public:
  static constexpr std::size_t kKeptEvents = std::size_t{1} << 16;

  explicit RecordingSounds(std::size_t kept = kKeptEvents) : kept_(kept) {}
  void play(int sound, int times, double volume) override { record({sound, times, volume}); }
  void stopAll() override { record({-1, 0, 0}); }
  void setMasterVolume(double volume) override { master_ = volume; }
  // The events since the last take, and those let go since then.
  RecordedSounds takeAll();
  std::vector<SoundEvent> take() { return takeAll().events; }
  std::size_t kept() const { return events_.size(); }
  double masterVolume() const { return master_; }
  // While off, nothing is recorded (long runs of the benchmark).
  void setRecording(bool on) { recording_ = on; }

 private:
  void record(const SoundEvent& e);

  std::size_t kept_;
  std::deque<SoundEvent> events_;
  std::uint64_t dropped_ = 0;
  double master_ = 1.0;
  bool recording_ = true;
};

class MemoryStore final : public KeyValueStore {
 public:
  std::optional<StoreValue> get(std::string_view key) const override;
  void set(std::string_view key, StoreValue value) override;
  bool flush() override { ++flushes_; return true; }
  const std::vector<std::pair<std::string, StoreValue>>& values() const { return values_; }
  int flushes() const { return flushes_; }

 private:
  std::size_t indexOf(std::string_view key) const;

  // A save sets the same keys in the same order every time: the entry after the last one set is tried
  // first, so a save finds each key at once.
  std::vector<std::pair<std::string, StoreValue>> values_;
  mutable std::size_t hint_ = 0;
  int flushes_ = 0;
};

class TickClock final : public SteppedClock {};

}  // namespace kwiba::portable
