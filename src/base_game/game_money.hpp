#pragma once
// The amounts of the game cycle, in cents.

namespace kwiba {

constexpr double kGameStake = 40;   // a game costs this; below it the coin store is refilled
constexpr double kStakeStep = 10;   // taken at each of the four stake steps
constexpr double kFreeTopUp = 1000; // credit given when neither credit nor coin store can pay a game
constexpr double kAutomaticPayoutAbove = 15000;

}  // namespace kwiba
