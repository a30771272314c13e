#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

typedef struct _GVariant GVariant;
typedef struct _GDBusMethodInvocation GDBusMethodInvocation;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainLoop GMainLoop;

// A D-Bus service of a test's own: it takes a well-known name on the bus and
// answers the method calls of one interface at one object path. It answers from a
// thread of its own (the program under test may ask it synchronously from its main
// thread); its calls run there, with that thread's main context the default one.
class BusService {
 public:
  enum class Bus { Session, System };
  using MethodCall =
      std::function<void(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation)>;

  // On the bus `bus` (its address as the environment gives it), the object `path`
  // with the one interface that `introspection` describes, under `name`. Returns
  // once the name is taken; throws when it cannot be.
  BusService(Bus bus, std::string name, std::string path, std::string introspection, MethodCall on_call);
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;
  ~BusService();

  // Sends a signal from the service's object.
  void EmitSignal(const std::string& interface, const std::string& signal, GVariant* parameters) const;

  // Called from the service's thread.
  void Answer(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) const;
  void SetReady(bool owned);

 private:
  void Run();
  void Quit();

  const Bus bus_;
  const std::string name_;
  const std::string path_;
  const std::string introspection_;
  const MethodCall on_call_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;
  bool owned_ = false;
  bool quit_ = false;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::thread thread_;
};
