#pragma once
// Percentiles of sorted latencies, as the benchmark prints them.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kwiba::bench {

inline double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

// "12.34 ms", or "none" when nothing was measured.
inline std::string percentileText(const std::vector<double>& sorted, double p) {
  char text[32] = "none";
  if (!sorted.empty()) std::snprintf(text, sizeof text, "%.2f ms", percentile(sorted, p));
  return text;
}

}  // namespace kwiba::bench
