#pragma once
// The HTTP side of the server: GET /kwiba/kwiba.php answered from and into the database.

#include <memory>
#include <string>

#include "spielstand_db.hpp"

namespace httplib {
class Server;
}

namespace kwiba::server {

class WebServer {
 public:
  explicit WebServer(SpielstandDb& db);
  ~WebServer();

  // Serves until stop(); false, with the reason in error, when the address cannot be bound.
  bool run(const std::string& address, int port, std::string& error);
  void stop();

 private:
  SpielstandDb& db_;
  std::unique_ptr<httplib::Server> http_;
  int listening_ = -1;
};

}  // namespace kwiba::server
