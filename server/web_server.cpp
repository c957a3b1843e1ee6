#include "web_server.hpp"

#include <httplib.h>

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace kwiba::server {
namespace {

constexpr int kAcceptQueue = 1024;
constexpr std::size_t kWorkers = 32;  // most wait for the database's sync: more than the cores
constexpr const char* kFormType = "application/x-www-form-urlencoded";

void refuse(httplib::Response& response, int status, const std::string& why) {
  response.status = status;
  response.set_content("fehler=" + urlEncode(why), kFormType);
}

}  // namespace

WebServer::WebServer(SpielstandDb& db) : db_(db), http_(std::make_unique<httplib::Server>()) {
  // The reply goes out in pieces: without this each waits on the peer's delayed acknowledgement.
  http_->set_tcp_nodelay(true);
  http_->set_read_timeout(5, 0);
  http_->set_write_timeout(5, 0);
  // httplib holds a worker for as long as a connection is kept alive: a machine saves every 5000 ms,
  // so each request gets its own connection and the workers serve only requests.
  http_->set_keep_alive_max_count(1);
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // In place of httplib's own options, which share the port with any later server (SO_REUSEPORT):
  // only a quick rebind after a restart. The socket is kept to widen its accept queue.
  http_->set_socket_options([this](int socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening_ = socket;
  });
  http_->set_payload_max_length(8 * 1024);
  http_->Get("/kwiba/kwiba.php", [this](const httplib::Request& request, httplib::Response& response) {
    Variables variables(request.params.begin(), request.params.end());
    Request read = readRequest(variables);
    if (const auto* bad = std::get_if<BadRequest>(&read)) return refuse(response, 400, bad->why);
    std::string error;
    if (const auto* load = std::get_if<LoadRequest>(&read)) {
      std::optional<Spielstand> stand = db_.load(load->kundenid, error);
      if (!stand && !error.empty()) {
        std::cerr << "kwiba-server: load of " << urlEncode(load->kundenid) << " failed: " << error << '\n';
        return refuse(response, 500, "the state could not be read");
      }
      response.set_content(loadReply(stand ? *stand : newSpielstand(load->kundenid)), kFormType);
      return;
    }
    const Spielstand& stand = std::get<SaveRequest>(read).stand;
    if (!db_.save(stand, error)) {
      std::cerr << "kwiba-server: save of " << urlEncode(stand.kundenid) << " failed: " << error << '\n';
      return refuse(response, 500, "the state could not be saved");
    }
    response.set_content("gespeichert=ok", kFormType);
  });
}

WebServer::~WebServer() = default;

bool WebServer::run(const std::string& address, int port, std::string& error) {
  if (!http_->bind_to_port(address, port)) {
    error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  // httplib listens with a queue of 5: a burst of machines connecting at once would wait a second
  // for their connection to be retried. Listening again only widens the queue.
  if (listening_ >= 0) ::listen(listening_, kAcceptQueue);
  std::cout << "kwiba-server: listening on " << address << ":" << port << std::endl;
  if (!http_->listen_after_bind()) {
    error = "the server stopped serving: " + std::string(std::strerror(errno));
    return false;
  }
  return true;
}

void WebServer::stop() { http_->stop(); }

}  // namespace kwiba::server
