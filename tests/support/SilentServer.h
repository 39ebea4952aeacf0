// A loopback listener that takes connections and never answers: a print
// server that has hung. The kernel completes each connection from the
// listening socket's backlog; nothing is ever read or written. Closed when
// the record goes.
#pragma once
#include <string>

struct SilentServer {
    int Socket = -1;
    std::string Port; // empty when it could not listen
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string Address() const { return "127.0.0.1:" + Port; }
};
