#pragma once
// The web edition (io 0 or 1): the state is loaded from the server script during start-up, behind the
// loading window, and sent to it every 5000 ms from then on. Replies, errors and the save timer run
// between ticks.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/automat.hpp"

namespace kwiba {

inline constexpr std::string_view kLoadFailedText =
    "Das Laden der Spieldaten ist leider fehlgeschlagen. Der Automat muss neu gestartet werden!";
inline constexpr std::string_view kServerUnreachableText = "Error = Server nicht erreichbar!";
// A reply body beyond this is an error, whatever the client let through.
inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;
inline constexpr int kSaveIntervalMillis = 5000;

// Step 3: the loading window added above the reel panel overlay; the failure window made, not added.
void make_web_windows(Automat& a);
// The failure window on top with its text, and the step program halted; replies and errors that come
// after it are ignored.
void show_load_failure(Automat& a);
void set_window_text(Automat& a, std::string_view window, std::string_view field, std::string_view text);

// A text from the server as one line of the log, at most 200 bytes of it.
std::string oneLine(std::string_view text);

// A load reply that arrived complete: the fields that its `daten` carries go into the state.
void handleLoadSuccessful(Automat& a, std::string_view body);
// A load request that failed: the loading window says so and the step program halts.
void handleLoadError(Automat& a, std::string_view why);

// The state the next save sends, as it stands now (step 20 and every bookkeeping pass).
void take_save_state(Automat& a);
// The save, every 5000 ms from step 20 on; its reply is not read.
void spiel_speichern(Automat& a);

}  // namespace kwiba
