#pragma once
// What the disk allows without the server, on the server's own folder: SQLite committing rows of the
// server's shape with the server's durability (WAL, synchronous=FULL), and the disk's own fsyncs.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace kwiba::bench {

// Rows a second for `rowsPerCommit` upserts in each transaction, or the reason it could not run.
std::optional<double> sqliteRowsPerSecond(const std::filesystem::path& folder, int rowsPerCommit,
                                          std::chrono::duration<double> time, std::string& error);

// 4 KiB writes over a file of 1 MiB, each followed by fsync: the most commits the disk can sync.
std::optional<double> fsyncsPerSecond(const std::filesystem::path& folder, std::chrono::duration<double> time,
                                      std::string& error);

}  // namespace kwiba::bench
