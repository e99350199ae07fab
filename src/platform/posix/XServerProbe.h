#pragma once
// Whether the X server a display name stands for answers at all, asked with a bounded wait, so
// that a server that takes connections and never answers holds up no probe: the X library's own
// connection waits for its answer without end.

#include <chrono>
#include <string>

namespace hostinfo {

// False when the server of Display ("host:0", ":0.0", "unix:1", "tcp/host:2") took no connection
// within Wait, or took it but sent nothing in reply to the opening of a connection; true when it
// answered (whatever it answered), and when no connection could be made or the name has a form
// this does not know, as the library then fails at once itself.
bool XServerAnswers(const std::string& display, std::chrono::milliseconds wait);

}  // namespace hostinfo
