/*
 * Random values, recorded sounds and stored values, all held in memory so that a run needs no
 * device. Queued numbers go out as they are, ahead of the seeded sequence, and leave its state
 * untouched.
 */
#include "platform/headless/headless.hpp"

namespace kwiba::headless {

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
  // The upper 53 bits times 2^-53 give a value from 0 up to, but never reaching, 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::vector<SoundEvent> RecordingSounds::take() {
  std::vector<SoundEvent> out;
  out.swap(events_);
  return out;
}

std::optional<StoreValue> MemoryStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::set(std::string_view key, StoreValue value) {
  // Saves come at every pass of the round's bookkeeping: overwrite in place, no new key string.
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

}  // namespace kwiba::headless
