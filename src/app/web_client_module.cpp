// The web edition's libcurl client for the desktop app, in a module of its own that the app loads only
// when the web edition is chosen: libcurl brings two dozen libraries, whose loading cost every local
// start about a third of its time to the first frame.

#include "app/web_server_client.hpp"

extern "C" __attribute__((visibility("default"))) kwiba::HttpClient* kwiba_web_server_client() {
  return kwiba::app::webServerClient().release();
}
