#pragma once
// Where the store file really is, and what else stands there: a symbolic link is followed to the file
// it names (the save writes there, so that the link stays), anything but a regular file is named by
// its kind, and the temporary files that a save killed before its rename left behind are removed.

#include <optional>
#include <string>
#include <sys/types.h>

namespace kwiba::store {

struct Resolved {
  std::string target;  // the path with every link followed; empty when it cannot be followed
  std::string error;
};
Resolved followLinks(const std::string& path);

// "a directory", "a FIFO", ...; nothing for a regular file.
std::optional<std::string> notARegularFile(mode_t mode);

// The one temporary file of a save, beside the store file it replaces.
std::string tempName(const std::string& target);

// Removes the temporary files of the store at target that no live process owns: the fixed one (only
// the holder of the store's lock writes it) and PATH.tmp-PID files of a pid that no longer runs.
void removeStaleTemps(const std::string& target);

}  // namespace kwiba::store
