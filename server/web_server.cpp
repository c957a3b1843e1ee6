#include "web_server.hpp"

#include <microhttpd.h>

#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/url_encoding.hpp"
#include "request_admission.hpp"
#include "server_log.hpp"

namespace kwiba::server {
namespace {

constexpr const char* kPath = "/kwiba/kwiba.php";
constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr int kAcceptQueue = 1024;
constexpr unsigned kPollingThreads = 4;
constexpr std::size_t kWorkers = SpielstandDb::kReaders;  // for loads, one a reader of the database
constexpr auto kReplyDrain = std::chrono::seconds(2);  // at a stop, for the replies still going out
constexpr std::size_t kConnectionMemory = 16 * 1024;  // the request's head, and its reply
// the writer's and each reader's database, WAL and shared memory, the polling threads' own, and a reserve
constexpr unsigned kFilesBesideConnections = 64 + 3 * (1 + SpielstandDb::kReaders);
// libmicrohttpd accepts this many past the server's room, so that a new connection arrives and the
// longest waiting one gives way to it; it splits its limit among the polling threads.
constexpr unsigned kRoomToGiveWay = 16 * kPollingThreads;

std::string refusal(const std::string& why) { return "fehler=" + web::urlEncode(why); }

enum class Then { keepAlive, close };

MHD_Result reply(MHD_Connection* connection, int status, const std::string& body, Then then = Then::keepAlive) {
  MHD_Response* response =
      MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, kFormType);
  if (then == Then::close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
  MHD_destroy_response(response);
  return queued;
}

// The listening socket on the first of the address's forms that binds, or -1 with the reason.
int listenOn(const std::string& address, int port, bool& ipv6, std::string& error) {
  const std::string where = "cannot listen on " + address + ":" + std::to_string(port) + ": ";
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int failed = ::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found)) {
    error = where + ::gai_strerror(failed);
    return -1;
  }
  int listening = -1;
  int lastError = 0;
  for (addrinfo* a = found; a && listening < 0; a = a->ai_next) {
    const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (s < 0) {
      lastError = errno;
      continue;
    }
    // A quick rebind after a restart; never SO_REUSEPORT, which would share the port with a second server.
    int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(s, a->ai_addr, a->ai_addrlen) == 0 && ::listen(s, kAcceptQueue) == 0) {
      listening = s;
      ipv6 = a->ai_family == AF_INET6;
    } else {
      lastError = errno;
      ::close(s);
    }
  }
  ::freeaddrinfo(found);
  if (listening < 0) error = where + std::strerror(lastError);
  return listening;
}

int boundPort(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// As many connections as the process may open files for, at most the limit.
unsigned connectionsThatFit(unsigned limit) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return limit;
  const rlim_t beside = kFilesBesideConnections + kRoomToGiveWay;
  const rlim_t room = files.rlim_cur > beside ? files.rlim_cur - beside : 1;
  return static_cast<unsigned>(std::min<rlim_t>(limit, room));
}

}  // namespace

// What the server keeps of one TCP connection, from its accept to its close.
struct WebServer::Connection {
  ConnectionDeadlines::Watched watched;
  RequestTarget target;  // as it came in the request line
  bool taken = false;  // the request at hand has been read
  bool admitted = false;  // it went to the database: stop() waits for its reply to go out
  // Made by a worker or the database's writer before it resumes the connection: libmicrohttpd's
  // resume, under its own lock, hands it to the polling thread that sends it.
  Reply reply{0, {}};
};

// libmicrohttpd's callbacks, each given the server as its closure.
struct WebServer::Handlers {
  // Once stop() has begun, a new connection is closed at its accept.
  static MHD_Result accept(void* cls, const sockaddr*, socklen_t) {
    auto& server = *static_cast<WebServer*>(cls);
    std::lock_guard lock(server.admission_);
    return server.stopping_ ? MHD_NO : MHD_YES;
  }

  static Connection* of(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Connection*>(info->socket_context) : nullptr;
  }

  static void connection(void* cls, MHD_Connection* connection, void** context,
                         MHD_ConnectionNotificationCode code) {
    auto& server = *static_cast<WebServer*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* ours = new Connection;
      const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      server.deadlines_.watch(ours->watched, info ? info->connect_fd : -1);
      *context = ours;
    } else if (auto* ours = static_cast<Connection*>(*context)) {
      server.deadlines_.unwatch(ours->watched);
      delete ours;
      *context = nullptr;
    }
  }

  // Called with the request line as it came, before libmicrohttpd decodes and folds its query.
  static void* target(void*, const char* uri, MHD_Connection* connection) {
    if (Connection* ours = of(connection)) ours->target.take(uri);
    return nullptr;
  }

  // A request has arrived whole: answered at once, or given to the workers (a load) or the database's
  // writer (a save).
  static MHD_Result take(WebServer& server, MHD_Connection* connection, Connection& ours, const char* url) {
    if (std::strcmp(url, kPath) != 0) return reply(connection, MHD_HTTP_NOT_FOUND, refusal("no such script"));
    const std::string_view target = ours.target.text();
    const std::size_t question = target.find('?');
    Request request = readQuery(question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
    if (const auto* bad = std::get_if<BadRequest>(&request)) return reply(connection, MHD_HTTP_BAD_REQUEST, refusal(bad->why));
    {
      std::lock_guard lock(server.admission_);
      if (server.stopping_) return reply(connection, MHD_HTTP_SERVICE_UNAVAILABLE, refusal("the server is stopping"));
      ++server.withDatabase_;
      ++server.replying_;
    }
    ours.admitted = true;
    server.deadlines_.answering(ours.watched);
    // Suspended before the workers or the writer may resume it; resumed, libmicrohttpd calls request()
    // again for the reply.
    MHD_suspend_connection(connection);
    if (auto* save = std::get_if<SaveRequest>(&request)) {
      // A save holds no worker while it waits for its commit: the writer resumes its connection.
      std::string kundenid = save->stand.kundenid;
      server.db_.save(std::move(save->stand),
                      [&server, connection, &ours, kundenid = std::move(kundenid)](bool ok, const std::string& why) {
                        ours.reply = saved(kundenid, ok, why);
                        server.resume(connection);
                      });
    } else {
      server.workers_.post([&server, connection, &ours, load = std::get<LoadRequest>(std::move(request))] {
        ours.reply = server.answer(load);
        server.resume(connection);
      });
    }
    return MHD_YES;
  }

  static MHD_Result request(void* cls, MHD_Connection* connection, const char* url, const char* method,
                            const char* version, const char*, size_t* uploadSize, void** context) {
    auto& server = *static_cast<WebServer*>(cls);
    Connection* ours = of(connection);
    if (!ours) return MHD_NO;
    // The first call comes with the head, before libmicrohttpd knows the request is whole: a reply
    // queued then closes the connection, as a refused head must. A GET has nothing more and is taken
    // at the second call.
    if (!*context) {
      *context = ours;
      if (auto refused = refusedHead(connection, method, version, ours->target))
        return reply(connection, refused->status, refusal(refused->why), Then::close);
      return MHD_YES;
    }
    if (*uploadSize) return MHD_NO;
    if (!ours->taken) {
      ours->taken = true;
      return take(server, connection, *ours, url);
    }
    if (ours->reply.status) return reply(connection, ours->reply.status, ours->reply.body);
    return MHD_YES;
  }

  static void completed(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    auto* ours = static_cast<Connection*>(*context);
    if (!ours) return;
    auto& server = *static_cast<WebServer*>(cls);
    if (ours->admitted) {
      std::lock_guard lock(server.admission_);
      if (--server.replying_ == 0) server.drained_.notify_all();
    }
    ours->taken = ours->admitted = false;
    ours->reply = {0, {}};
    server.deadlines_.answered(ours->watched);
  }
};

WebServer::WebServer(SpielstandDb& db, WebServerLimits limits)
    : db_(db),
      limits_(limits),
      deadlines_(limits.requestDeadline, connectionsThatFit(limits.connections)),
      workers_(kWorkers) {}

WebServer::~WebServer() { stop(); }

bool WebServer::start(const std::string& address, int port, std::string& error) {
  bool ipv6 = false;
  const int listening = listenOn(address, port, ipv6, error);
  if (listening < 0) return false;
  const auto idleSeconds = static_cast<unsigned>(
      std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(limits_.requestDeadline).count()));
  const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | (ipv6 ? MHD_USE_IPv6 : 0);
  daemon_ = MHD_start_daemon(
      flags, 0, &Handlers::accept, this, &Handlers::request, this, MHD_OPTION_LISTEN_SOCKET, listening,
      MHD_OPTION_THREAD_POOL_SIZE, kPollingThreads, MHD_OPTION_CONNECTION_LIMIT,
      static_cast<unsigned>(deadlines_.room()) + kRoomToGiveWay, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      limits_.connectionsPerAddress,
      MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
      MHD_OPTION_NOTIFY_CONNECTION, &Handlers::connection, this, MHD_OPTION_URI_LOG_CALLBACK, &Handlers::target,
      this, MHD_OPTION_NOTIFY_COMPLETED, &Handlers::completed, this, MHD_OPTION_END);
  if (!daemon_) {
    ::close(listening);
    error = "the HTTP server could not be started on " + address + ":" + std::to_string(port);
    return false;
  }
  port_ = boundPort(listening);
  return true;
}

void WebServer::resume(MHD_Connection* connection) {
  MHD_resume_connection(connection);
  std::lock_guard lock(admission_);
  if (--withDatabase_ == 0) drained_.notify_all();
}

void WebServer::stop() {
  {
    std::lock_guard lock(admission_);
    if (!daemon_) return;
    stopping_ = true;
  }
  // From here the accept policy closes every new connection. The daemon's quiesce is not used: with
  // epoll it takes the listening socket out of the polling threads' sets from this thread, racing a
  // polling thread that does the same at the connection limit, and libmicrohttpd aborts on that race.
  {
    // Every connection the database holds is resumed before the daemon may free it; then their
    // replies are given a while to go out, since the daemon's stop closes a connection whose reply
    // waits, and its save may be on disk.
    std::unique_lock lock(admission_);
    drained_.wait(lock, [this] { return withDatabase_ == 0; });
    drained_.wait_for(lock, kReplyDrain, [this] { return replying_ == 0; });
  }
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
}

WebServer::Reply WebServer::answer(const LoadRequest& load) {
  std::string error;
  std::optional<Spielstand> stand = db_.load(load.kundenid, error);
  if (!stand && !error.empty()) {
    logLine("load of " + web::urlEncode(load.kundenid) + " failed: " + error);
    return {MHD_HTTP_INTERNAL_SERVER_ERROR, refusal("the state could not be read")};
  }
  return {MHD_HTTP_OK, loadReply(stand ? *stand : newSpielstand(load.kundenid))};
}

WebServer::Reply WebServer::saved(const std::string& kundenid, bool ok, const std::string& why) {
  if (ok) return {MHD_HTTP_OK, "gespeichert=ok"};
  if (!why.empty()) logLine("save of " + web::urlEncode(kundenid) + " failed: " + why);
  return {MHD_HTTP_INTERNAL_SERVER_ERROR, refusal("the state could not be saved")};
}

}  // namespace kwiba::server
