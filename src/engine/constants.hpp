#pragma once

namespace kwiba {

// The pace of the whole machine: every duration of the step program is counted in ticks.
constexpr int kTicksPerSecond = 25;
constexpr int kMillisPerTick = 1000 / kTicksPerSecond;

constexpr int kLastStep = 2223;

// The three counters coins, muenzspeicher and sonderspiele hold their value plus this.
constexpr int kMoneyBias = 4711;

// A picture that is not to be seen is moved this far below its home.
constexpr double kParkOffset = 9000;

}  // namespace kwiba
