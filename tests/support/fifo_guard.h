#pragma once
// A reader given a fifo must fail its test, not hang the suite, when it
// waits in its open for a writer that never comes.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>

// Runs call, which opens the fifo at fifoPath, and tells whether it came
// back in time. One that is stuck is let go by a writer that comes and
// goes (its open returns, then its read sees the end of the file).
inline bool ReturnsWithoutWaitingOn(const std::string& fifoPath, std::function<void()> call) {
  std::packaged_task<void()> task(std::move(call));
  std::future<void> done = task.get_future();
  std::thread thread(std::move(task));
  const bool returned = done.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
  if (!returned) {
    // On Linux a fifo opened for both reading and writing never waits.
    const int fd = open(fifoPath.c_str(), O_RDWR | O_NONBLOCK);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (fd >= 0) close(fd);
  }
  thread.join();
  return returned;
}
