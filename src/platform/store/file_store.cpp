/*
 * Turns key-value pairs into lines of text and back, and moves that text between memory and disk.
 * The constructor follows the path's links, takes the lock and then reads and parses the file.
 * After that set changes memory only, and flush hands the serialized text to the writer thread
 * through pending_, under mutex_. A failed write comes back through failed_, which the next flush
 * or the destructor picks up. The values, their index and the flags about the file are used
 * without the mutex, so get, set and flush belong to one thread.
 */
#include "platform/store/file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <unordered_set>

#include "platform/store/store_lock.hpp"
#include "platform/store/store_path.hpp"

namespace kwiba::store {
namespace {

constexpr std::string_view kHeader = "kwiba store 1";
constexpr std::string_view kEnd = "end";

// Escapes what would break the format: a raw line break would split one entry into two lines, and
// a bare quote would end the text early. unquote undoes exactly these five escapes and refuses
// others.
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::optional<std::string> unquote(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // Steps to the escaped character, which must not be the closing quote: in "ab\" the backslash
    // is at 3 and the quote at 4 of 5 characters, so the text has no end and is refused.
    if (++i + 1 >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

std::string number(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
  return ec == std::errc() ? std::string(buf, end) : "nan";
}

std::string errnoText() { return std::strerror(errno); }

// A free name beside the file for keeping a damaged one: PATH.damaged-YYYYMMDD-HHMMSS[-N].
std::string asideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  // A second damaged file within the same second gets -1, a third -2, so the rename does not
  // replace one that was kept earlier.
  for (int n = 1; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

// One value a = 0.5 gives the three lines "kwiba store 1", "a 0.5" and "end 1". Keys are written
// bare and parse splits at the first space, so a key must not be empty, hold a space or line
// break, or be the word "end".
std::string FileStore::serialize(const std::vector<std::pair<std::string, StoreValue>>& values) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values) {
    out += key;
    out += ' ';
    if (const double* d = std::get_if<double>(&value))
      out += number(*d);
    else if (const std::string* s = std::get_if<std::string>(&value))
      out += quote(*s);
    else
      out += '-';
    out += '\n';
  }
  // The count shows a file that was cut: without this line parse refuses the text, and "end 12"
  // shortened to "end 1" no longer matches.
  out += std::string(kEnd) + " " + std::to_string(values.size()) + "\n";
  return out;
}

FileStore::Parsed FileStore::parse(const std::string& text, const Schema& schema) {
  Parsed p;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Drops the values read so far, so that a caller never gets half a file; the line number is left
  // out while no line has been read.
  auto fail = [&](const std::string& why) {
    p.values.clear();
    p.error = number > 0 ? "line " + std::to_string(number) + ": " + why : why;
    return p;
  };
  if (text.empty()) return fail("the file is empty");
  // A file that went through an editor or a copy that writes CRLF line ends reads the same.
  auto next = [&] {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  if (!next() || (++number, line != kHeader)) return fail("not a kwiba store (no \"" + std::string(kHeader) + "\" line)");
  bool ended = false;
  std::unordered_set<std::string> seen;
  while (next()) {
    ++number;
    if (ended) return fail("text after the end line");
    // Only the first space separates; later ones belong to the value. A space at position 0 would
    // mean an empty key.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || space == 0) return fail("a line without a key and a value");
    const std::string key = line.substr(0, space);
    const std::string_view raw = std::string_view(line).substr(space + 1);
    if (key == kEnd) {
      if (raw != std::to_string(p.values.size())) return fail("the end line counts " + std::string(raw) + " values, the file holds " + std::to_string(p.values.size()));
      ended = true;
      continue;
    }
    if (!seen.insert(key).second) return fail("the key " + key + " twice");
    StoreValue value;
    // Only a lone dash means nothing; "-5" goes on to the number branch.
    if (raw == "-") {
      value = std::monostate{};
    } else if (!raw.empty() && raw.front() == '"') {
      auto s = unquote(raw);
      if (!s) return fail("a text without its closing quote or with a bad escape: " + std::string(raw));
      value = *s;
    } else {
      double d = 0;
      auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), d);
      // The whole rest of the line must be the number, so "12x" fails; from_chars also accepts
      // "inf" and "nan", which isfinite turns away.
      if (ec != std::errc() || end != raw.data() + raw.size() || !std::isfinite(d))
        return fail("not a number: " + std::string(raw));
      value = d;
    }
    // A key that the schema does not know is kept as it is, and goes back into the file with the
    // next save.
    if (auto it = schema.find(key); it != schema.end()) {
      const KeyRule& rule = it->second;
      const double* d = std::get_if<double>(&value);
      if (rule.kind == ValueKind::number && !d) return fail("the key " + key + " holds no number");
      if (rule.kind == ValueKind::text && d) return fail("the key " + key + " holds a number, not a text");
      if (d && rule.refuses)
        if (auto why = rule.refuses(*d)) return fail("the key " + key + " holds " + std::string(raw) + ", " + *why);
    }
    p.values.emplace_back(key, std::move(value));
  }
  if (!ended) return fail("the file ends before its end line (cut short?)");
  return p;
}

FileStore::FileStore(std::string path, Schema schema, Warn warn)
    : path_(std::move(path)), schema_(std::move(schema)), warn_(std::move(warn)) {
  load();
}

FileStore::~FileStore() {
  // Values set since the last flush are not handed over here, only a save already pending is
  // finished. closing_ changes under the mutex, or the writer could test it just before and then
  // sleep through the notification.
  if (writer_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_one();
    writer_.join();  // after the last pending save
  }
  // With the writer joined, a failure of the very last save can still be said.
  sayFailedWrite();
}

void FileStore::load() {
  const Resolved resolved = followLinks(path_);
  if (!resolved.error.empty()) throw StoreRefused(resolved.error);
  target_ = resolved.target;
  struct stat st {};
  // Checked before the lock is taken, so that a folder or device at the path is refused without a
  // lock file being made beside it. A failing stat passes: the open below sorts out why.
  if (::stat(target_.c_str(), &st) == 0)
    if (auto kind = notARegularFile(st.st_mode)) throw StoreRefused(path_ + " is " + *kind + ", not a store file");
  // Before the read, so that no other machine that keeps to the lock can replace the file between
  // this read and a later save.
  lockForSaving();

  // Without blocking: a FIFO that slipped in after the check must not hold up the start.
  const int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {  // the first start: nothing saved yet
    // onDisk_ is empty here and serialized text never is, so the first flush writes even without
    // values.
    fileKnown_ = true;
    return;
  }
  if (fd < 0) {
    setAsideDamaged("it cannot be read: " + errnoText());
    return;
  }
  std::string text;
  // Asked again of the open file itself, since the path may have come to name something else after
  // the first check.
  bool readWhole = ::fstat(fd, &st) == 0;
  if (readWhole) {
    if (auto kind = notARegularFile(st.st_mode)) {
      ::close(fd);
      throw StoreRefused(path_ + " is " + *kind + ", not a store file");
    }
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        readWhole = n == 0;
        break;
      }
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  // Taken before close can change errno.
  const std::string readError = readWhole ? std::string() : errnoText();
  ::close(fd);
  if (!readWhole) {
    setAsideDamaged("it cannot be read: " + readError);
    return;
  }
  Parsed p = parse(text, schema_);
  if (!p.error.empty()) {
    setAsideDamaged(p.error);
    return;
  }
  values_ = std::move(p.values);
  // Positions stay valid because entries are only changed in place or appended, never removed or
  // reordered.
  for (std::size_t i = 0; i < values_.size(); ++i) index_.emplace(values_[i].first, i);
  onDisk_ = std::move(text);
  fileKnown_ = true;
  unsaved_ = false;
}

// Makes the folder if there is none and takes the store's lock. Without the lock this machine does not
// save, so that it overwrites no other machine's state; a machine that has the lock says so at once.
void FileStore::lockForSaving() {
  const std::filesystem::path dir = std::filesystem::path(target_).parent_path();
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    // Leaves lock_ null, which flush and writeAtomically treat like a lock that is not held.
    if (ec) return cannotSave("cannot make the folder " + dir.string() + ": " + ec.message());
  }
  lock_ = std::make_unique<StoreLock>(target_);
  switch (lock_->outcome()) {
    case StoreLock::Outcome::held:
      // Only under the lock, since a temporary file could otherwise be one that another machine is
      // just writing.
      removeStaleTemps(target_);
      return;
    case StoreLock::Outcome::inUse:
      throw StoreRefused("the store " + path_ + " is in use by another kwiba" +
                         (lock_->owner() > 0 ? " (pid " + std::to_string(lock_->owner()) + ")" : std::string()));
    case StoreLock::Outcome::unavailable:
      return cannotSave(lock_->why());
  }
}

void FileStore::cannotSave(const std::string& why) {
  // Said once in the store's life, whatever the later reasons are.
  if (!warnedWrite_) warn_("cannot save the machine's state in " + path_ + ": " + why + "; play goes on without saving");
  warnedWrite_ = true;
}

// Keeps a file that cannot be taken beside it, so that nothing is lost; the machine takes its defaults.
void FileStore::setAsideDamaged(const std::string& why) {
  const std::string aside = asideName(target_);
  if (std::rename(target_.c_str(), aside.c_str()) == 0) {
    setAside_ = aside;
    fileKnown_ = true;  // nothing stands at the path any more
    warn_("the store file " + path_ + " is damaged (" + why + "); the machine starts from its defaults, the damaged file is kept as " + aside);
  } else {
    warn_("the store file " + path_ + " is damaged (" + why + "); the machine starts from its defaults; the file could not be set aside (" + errnoText() + ")");
  }
}

// No value means an unknown key; a key that is held with nothing in it gives a monostate instead.
std::optional<StoreValue> FileStore::get(std::string_view key) const {
  if (auto it = index_.find(key); it != index_.end()) return values_[it->second].second;
  return std::nullopt;
}

void FileStore::set(std::string_view key, StoreValue value) {
  if (auto it = index_.find(key); it != index_.end()) {
    StoreValue& held = values_[it->second].second;
    // Setting an equal value does not mark the store as unsaved, so the next flush need not even
    // serialize.
    if (held == value) return;
    held = std::move(value);
  } else {
    // The size before the append is the new entry's position, so the index comes first.
    index_.emplace(std::string(key), values_.size());
    values_.emplace_back(std::string(key), std::move(value));
  }
  unsaved_ = true;
}

// Runs on the writer thread without the mutex; it reads only lock_ and target_, which stay as they
// are once the constructor is done. Returns why it failed, or nothing on success.
std::optional<std::string> FileStore::writeAtomically(const std::string& content) const {
  if (!lock_ || lock_->outcome() != StoreLock::Outcome::held) return "the store is not locked for this machine";
  const std::string temp = tempName(target_);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return "cannot make " + temp + ": " + errnoText();
  auto failWith = [&](const std::string& what) {
    // The message is built first, because close and unlink may change errno.
    std::string why = what + ": " + errnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    return why;
  };
  // write may take only part of the text, so each round goes on from what is done.
  for (std::size_t done = 0; done < content.size();) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failWith("cannot write " + temp);
    }
    done += static_cast<std::size_t>(n);
  }
  // Must come before the rename: otherwise a power cut could leave the new name on a file whose
  // contents never reached the disk.
  if (::fsync(fd) != 0) return failWith("cannot flush " + temp + " to disk");
  if (::close(fd) != 0) {
    std::string why = "cannot close " + temp + ": " + errnoText();
    ::unlink(temp.c_str());
    return why;
  }
  if (std::rename(temp.c_str(), target_.c_str()) != 0) {
    std::string why = "cannot rename " + temp + " to " + target_ + ": " + errnoText();
    ::unlink(temp.c_str());
    return why;
  }
  // The rename itself reaches the disk with the directory.
  std::string dir = std::filesystem::path(target_).parent_path().string();
  // A bare file name has no parent path; its folder is the current one.
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return std::nullopt;
}

bool FileStore::flush() {
  if (!lock_ || lock_->outcome() != StoreLock::Outcome::held) return false;  // said once when it was opened
  // Comes first because a failure sets unsaved_ and clears fileKnown_, which sends the values
  // through the rest of this call again. The result is then false although a new save is handed
  // over.
  const bool ok = !sayFailedWrite();
  if (!unsaved_) return ok;
  std::string content = serialize(values_);
  // Catches a value that was changed and changed back, say 1 to 2 to 1.
  if (fileKnown_ && content == onDisk_) {
    unsaved_ = false;
    return ok;
  }
  {
    std::lock_guard lock(mutex_);
    // Replaces a text that the writer has not yet picked up.
    pending_ = content;
    ++handed_;
  }
  if (writer_.joinable())
    wake_.notify_one();
  else
    writer_ = std::thread([this] { write(); });
  // An assumption that sayFailedWrite takes back by clearing fileKnown_.
  onDisk_ = std::move(content);  // as it will stand once the writer is done
  fileKnown_ = true;
  unsaved_ = false;
  ++writes_;
  return ok;
}

// A write that failed leaves the file as it was: the next save hands all the values over again.
bool FileStore::sayFailedWrite() {
  std::optional<std::string> why;
  {
    std::lock_guard lock(mutex_);
    why.swap(failed_);
  }
  if (!why) return false;
  // Outside the mutex, so that the caller's warn function does not hold up the writer.
  cannotSave(*why);
  fileKnown_ = false;
  unsaved_ = true;
  return true;
}

void FileStore::write() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || closing_; });
    // pending_ is looked at before closing_ counts, so a save handed over just before closing is
    // still written.
    if (!pending_) return;
    const std::string content = std::move(*pending_);
    pending_.reset();
    // The newest number, not the next: if saves 3, 4 and 5 arrive during the write of 2, only the
    // text of 5 is written, and finished_ goes from 2 to 5.
    const std::uint64_t save = handed_;
    const std::function<void()> hook = beforeWrite_;
    // The disk work runs unlocked, so a flush meanwhile does not wait for it.
    lock.unlock();
    if (hook) hook();
    std::optional<std::string> why = writeAtomically(content);
    lock.lock();
    if (why) failed_ = std::move(why);
    // Set after a failure too, or waitForWrites would never return.
    finished_ = save;
    written_.notify_all();
  }
}

void FileStore::waitForWrites() {
  std::unique_lock lock(mutex_);
  // Fixed on entry, so saves handed over later do not prolong the wait; with none handed over it
  // returns at once.
  const std::uint64_t newest = handed_;
  written_.wait(lock, [&] { return finished_ >= newest; });
}

void FileStore::beforeEachWrite(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeWrite_ = std::move(hook);
}

std::unique_ptr<FileStore> openOrExit(std::string path, Schema schema, Warn warn) {
  try {
    // warn is copied, not moved like the others, because the catch below still calls it.
    return std::make_unique<FileStore>(std::move(path), std::move(schema), warn);
  } catch (const StoreRefused& refused) {
    warn(refused.what());
    // At once, without the static destructors: threads the program has started (the desktop app's
    // sound synthesis) may still read the tables they would free.
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

}  // namespace kwiba::store
