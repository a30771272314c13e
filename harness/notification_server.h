#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GMainLoop GMainLoop;

// A desktop notification service of the test's own on the session bus: it takes
// the service's well-known name and writes down every notification it is asked
// to show. It answers from a thread of its own, since the program under test asks
// it synchronously from the main thread.
class NotificationServer {
 public:
  struct Notification {
    std::string app_name;
    std::string summary;
    std::string body;
    // When it arrived, on the monotonic clock (the simulator's too).
    std::chrono::steady_clock::time_point received;
  };

  // Returns once the name is taken; throws when it cannot be.
  NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;
  ~NotificationServer();

  [[nodiscard]] std::vector<Notification> Received() const;

  // Called from the server's thread.
  void Record(Notification notification);
  void SetReady(bool owned);

 private:
  void Run();
  void Quit();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Notification> received_;
  bool ready_ = false;
  bool owned_ = false;
  bool quit_ = false;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
};
