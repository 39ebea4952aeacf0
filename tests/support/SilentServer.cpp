// The silent loopback listener of the print deadline tests.
#include "support/SilentServer.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentServer::SilentServer() {
    Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0) return;
    sockaddr_in address{};
    // The port stays 0, so the kernel picks a free one; getsockname below reads back which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // On failure Port stays empty to tell the caller, while the socket stays open until the
    // destructor closes it.
    if (bind(Socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(Socket, 64) != 0 ||
        getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    Port = std::to_string(ntohs(address.sin_port));
}

SilentServer::~SilentServer() {
    if (Socket >= 0) close(Socket);
}
