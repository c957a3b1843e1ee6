#pragma once
// The services through which the machine reaches its platform, declared here and implemented by each
// platform (headless, SDL, the store file, libcurl); the engine includes nothing of the platforms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/http_client.hpp"

namespace kwiba {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A value in [0, 1).
  virtual double next() = 0;
};

class SoundService {
 public:
  virtual ~SoundService() = default;
  // sound: index into the machine's sound list; times: 1 or 3 plays in a row; volume: the pair's own.
  virtual void play(int sound, int times, double volume) = 0;
  virtual void stopAll() = 0;
  virtual void setMasterVolume(double volume) = 0;
};

// A stored value: nothing (an absent text), a number or a text.
using StoreValue = std::variant<std::monostate, double, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<StoreValue> get(std::string_view key) const = 0;
  virtual void set(std::string_view key, StoreValue value) = 0;
  // Makes the values set so far lasting; false when that failed.
  virtual bool flush() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMillis() const = 0;
};

// The machine's own time, which the platform moves on by one tick after each tick (see engine/tick_driver).
// Not virtual: the tick driver reads it after every tick.
class SteppedClock : public Clock {
 public:
  std::int64_t nowMillis() const final { return now_; }
  void advance(std::int64_t millis) { now_ += millis; }

 private:
  std::int64_t now_ = 0;
};

class AppControl {
 public:
  virtual ~AppControl() = default;
  virtual void quit() = 0;
  // true: the stage is stretched to the screen exactly; false: the whole stage is shown, proportions kept.
  virtual void setExactFit(bool exact) = 0;
};

struct LaunchParameters {
  std::optional<std::string> kundenid;
  std::optional<std::string> hostname;
  // The edition `io`: 0 web with the server `hostname`, 1 web with the build's fixed server, 2 local.
  int io = 2;
};

struct Services {
  RandomSource& random;
  SoundService& sounds;
  KeyValueStore& store;
  Clock& clock;
  AppControl& app;
  HttpClient& http;  // the web edition's server
  LaunchParameters launch;
};

}  // namespace kwiba
