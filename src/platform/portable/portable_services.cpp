/*
 * Random values, a bounded sound log and a key-value list, all in memory, so equal calls give
 * equal runs.
 */
#include "platform/portable/portable_services.hpp"

namespace kwiba::portable {

double ScriptedRandom::next() {
  if (!queued_.empty()) {
    double v = queued_.front();
    queued_.pop_front();
    return v;
  }
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void RecordingSounds::record(const SoundEvent& e) {
  if (!recording_) return;
  // With a bound of 0 there is never an event to pop, so the new one only counts as dropped.
  if (kept_ == 0) {
    ++dropped_;
    return;
  }
  if (events_.size() == kept_) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(e);
}

RecordedSounds RecordingSounds::takeAll() {
  RecordedSounds out{{events_.begin(), events_.end()}, dropped_};
  events_.clear();
  dropped_ = 0;
  return out;
}

// With keys a, b, c, finding a sets the hint to 1, so b matches at the first try; after c it wraps
// to 0. A missing key costs a full scan, keeps the hint and returns the size.
std::size_t MemoryStore::indexOf(std::string_view key) const {
  const std::size_t n = values_.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t i = (hint_ + k) % n;
    if (values_[i].first == key) {
      hint_ = (i + 1) % n;
      return i;
    }
  }
  return n;
}

std::optional<StoreValue> MemoryStore::get(std::string_view key) const {
  std::size_t i = indexOf(key);
  if (i == values_.size()) return std::nullopt;
  return values_[i].second;
}

void MemoryStore::set(std::string_view key, StoreValue value) {
  std::size_t i = indexOf(key);
  if (i < values_.size())
    values_[i].second = std::move(value);
  else
    values_.emplace_back(std::string(key), std::move(value));
}

}  // namespace kwiba::portable
