#pragma once
// SIGTERM and SIGINT end a program on a store file only once the saves handed to its writer are on
// disk, and then as the signal would have ended it.

#include <thread>

namespace kwiba::store {

class FileStore;

// While it lives; the store must outlive it.
class SaveOnSignal {
 public:
  explicit SaveOnSignal(FileStore& store);
  ~SaveOnSignal();
  SaveOnSignal(const SaveOnSignal&) = delete;
  SaveOnSignal& operator=(const SaveOnSignal&) = delete;

 private:
  FileStore& store_;
  int wake_[2] = {-1, -1};  // the handler writes the signal's number, the destructor a 0
  std::thread watcher_;
};

}  // namespace kwiba::store
