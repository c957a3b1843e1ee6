#pragma once
// Opening a script file for kwiba-sim and `kwiba --script`, with the reason when it cannot be read.

#include <fstream>
#include <optional>
#include <string>

namespace kwiba {

// Opens the script at path into file; the message "cannot read the script PATH: REASON" when it cannot.
std::optional<std::string> openScript(const std::string& path, std::ifstream& file);

}  // namespace kwiba
