/*
 * Serves the canned reply over plain sockets so that the lookup's tests need no outside network.
 * The constructor binds and listens before it starts the thread, so baseUrl() can be used as soon
 * as the object exists. The thread then takes one connection at a time: read the headers, record
 * the request, answer or stay silent, close. Tests read the count and request lines from their own
 * thread, so these are atomic or behind the mutex, and the stop flag ends every wait within about
 * 10 ms.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for the country lookup's tests: one canned reply for every
// request, served from its own thread until the server is destroyed.
class CountryTestServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool declareLength = true;  // false: the body ends when the connection closes
    bool silent = false;        // read the request, never answer
    std::string extraHeaders;   // whole lines, each ending in "\r\n"
    int delayMillis = 0;        // wait before answering, as a distant service does
  };

  explicit CountryTestServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests can run side by side; getsockname() then
    // reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(listener_);
      throw std::runtime_error("bind");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~CountryTestServer() {
    // The order matters: the flag ends the serving loop, the join waits for it, and only then may
    // the listener be closed, since the thread uses it until the end. A reply delay in progress is
    // waited out.
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  CountryTestServer(const CountryTestServer&) = delete;
  CountryTestServer& operator=(const CountryTestServer&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requestCount() const { return requests_; }
  std::vector<std::string> requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
  }

  // A loopback port with nothing listening on it.
  static int closedPort() {
    // Binding makes the kernel choose a free port. The socket never listens and is closed again,
    // so a connection to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
  }

 private:
  bool waitReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    while (!stop_) {
      // The 10 ms timeout is what lets the loop notice stop_. A hang-up by the other side also
      // counts as readable, and the recv() that follows then returns 0.
      if (::poll(&entry, 1, 10) > 0) return true;
    }
    return false;
  }

  void serve() {
    while (waitReadable(listener_)) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      // The headers may arrive in several pieces, so reading goes on until the blank line that
      // ends them. A request body is not waited for.
      while (request.find("\r\n\r\n") == std::string::npos && waitReadable(client)) {
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      // Counted before any delay or answer, so a test can tell that a request is in flight.
      ++requests_;
      {
        std::lock_guard lock(mutex_);
        requestLines_.push_back(request.substr(0, request.find("\r\n")));
      }
      if (reply_.silent) {
        // Keeps the connection open and discards input until the client closes it or the server
        // stops, so the client's own timeout has to end the wait.
        while (waitReadable(client) && ::recv(client, buffer, sizeof(buffer), 0) > 0) {
        }
      } else {
        if (reply_.delayMillis > 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(reply_.delayMillis));
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply_.status) + " Canned\r\n";
        // Each connection carries one reply. Closing it marks the end of the body when no
        // Content-Length is sent.
        out += "Content-Type: application/json\r\nConnection: close\r\n" + reply_.extraHeaders;
        if (reply_.declareLength)
          out += "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n";
        out += "\r\n" + reply_.body;
        std::size_t sent = 0;
        while (sent < out.size()) {
          // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
          // that hung up early, as one may on an oversized reply, into an error return instead of
          // a SIGPIPE that would kill the test process.
          const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
      }
      ::close(client);
    }
  }

  Reply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requestLines_;
  std::thread thread_;
};
