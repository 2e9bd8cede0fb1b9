/*
 * Serves canned HTTP replies on the loopback interface from a background thread, one connection at
 * a time. The constructor binds, listens and starts the thread; the destructor raises the stop
 * flag, joins, and closes the socket only after the thread has ended.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bf::test {

int BindLoopback(uint16_t& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname() below reads back which.
  address.sin_port = 0;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

LocalServer::LocalServer() {
  fd_ = BindLoopback(port_);
  if (fd_ >= 0 && listen(fd_, 8) == 0) thread_ = std::thread([this] { Serve(); });
}

LocalServer::~LocalServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) close(fd_);
}

void LocalServer::Serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    // The 20 ms timeout makes the loop look at the stop flag regularly even when nobody connects.
    if (poll(&p, 1, 20) <= 0) continue;
    int client = accept(fd_, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buffer[1024];
    // A request may arrive in pieces, so reading goes on to the blank line that ends the headers.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    std::string reply;
    // The space after the path makes the match exact: "/okay" is not "/ok".
    if (request.starts_with("GET /ok "))
      reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    else if (request.starts_with("GET /missing "))
      reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // Any other request is closed without a byte. MSG_NOSIGNAL keeps a client that has hung up
    // from raising SIGPIPE.
    if (!reply.empty()) send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    close(client);
  }
}

}  // namespace bf::test
