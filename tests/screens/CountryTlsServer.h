#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The `openssl` command, run directly (no shell) with its output thrown away unless asked for.
class OpensslCommand {
 public:
  // Starts `openssl args...` in `dir`; `output` (when given) receives the read end of its
  // standard output.
  static pid_t start(const std::vector<std::string>& args, const std::filesystem::path& dir,
                     int* output = nullptr) {
    int out[2] = {-1, -1};
    if (output != nullptr && ::pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
      const int devNull = ::open("/dev/null", O_RDWR);
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(output != nullptr ? out[1] : devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
      if (::chdir(dir.c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>("openssl"));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp("openssl", argv.data());
      _exit(127);
    }
    if (output != nullptr) {
      ::close(out[1]);
      *output = out[0];
    }
    return pid;
  }

  // Runs it to its end; its exit status, or -1 when it did not exit normally.
  static int run(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    const pid_t pid = start(args, dir);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// An https server on 127.0.0.1 (`openssl s_server -www`) with a self-signed certificate for
// that address, made fresh in `dir`. Stopped, by its own process id, with the object.
class CountryTlsServer {
 public:
  explicit CountryTlsServer(std::filesystem::path dir) : dir_(std::move(dir)) {
    const int made = OpensslCommand::run(
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", "key.pem", "-out", "cert.pem", "-days", "1", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1"},
        dir_);
    if (made != 0) throw std::runtime_error("openssl req failed: " + std::to_string(made));
    int output = -1;
    pid_ = OpensslCommand::start(
        {"s_server", "-accept", "127.0.0.1:0", "-cert", "cert.pem", "-key", "key.pem", "-www"},
        dir_, &output);
    port_ = readPort(output);
    ::close(output);
    if (port_ == 0) {
      stop();
      throw std::runtime_error("openssl s_server did not start");
    }
  }
  ~CountryTlsServer() { stop(); }
  CountryTlsServer(const CountryTlsServer&) = delete;
  CountryTlsServer& operator=(const CountryTlsServer&) = delete;

  std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path certificate() const { return dir_ / "cert.pem"; }

  // Exit status of a handshake by `openssl s_client` that fails on an unverified peer; with
  // `trust`, the server's own certificate is its only trusted root.
  int handshake(bool trust) const {
    std::vector<std::string> args = {"s_client", "-connect", "127.0.0.1:" + std::to_string(port_),
                                     "-verify_return_error", "-brief"};
    if (trust) {
      args.push_back("-CAfile");
      args.push_back(certificate().string());
    }
    return OpensslCommand::run(args, dir_);
  }

 private:
  // s_server writes "ACCEPT 127.0.0.1:<port>" once it listens.
  static int readPort(int fd) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd entry{fd, POLLIN, 0};
      if (::poll(&entry, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return 0;
      text.append(buffer, static_cast<std::size_t>(n));
      const auto at = text.find("ACCEPT 127.0.0.1:");
      const auto end = at == std::string::npos ? at : text.find('\n', at);
      if (end != std::string::npos) return std::stoi(text.substr(at + 17, end - at - 17));
    }
    return 0;
  }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};
