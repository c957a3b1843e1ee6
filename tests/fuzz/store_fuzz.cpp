// Fuzzes the store file's reader: any bytes are read or refused with a reason, and what is read is
// written back to a text that reads back to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/file_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kwiba::store::FileStore;
  static const kwiba::store::Schema schema = kwiba::store::keptFieldSchema();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const FileStore::Parsed read = FileStore::parse(text, schema);
  if (!read.error.empty()) {
    if (!read.values.empty()) {
      std::fputs("a refused store still hands out values\n", stderr);
      std::abort();
    }
    return 0;
  }
  const std::string written = FileStore::serialize(read.values);
  const FileStore::Parsed again = FileStore::parse(written, schema);
  if (!again.error.empty() || again.values != read.values) {
    std::fprintf(stderr, "the store does not read back as it was written: %s\n%s", again.error.c_str(),
                 written.c_str());
    std::abort();
  }
  return 0;
}
