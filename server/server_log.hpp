#pragma once
// The server's messages on standard error: each a whole line, written at once, so that the lines of
// many threads never run into each other.

#include <string_view>

namespace kwiba::server {

// Writes "kwiba-server: " + message + "\n" in one piece.
void logLine(std::string_view message);

}  // namespace kwiba::server
