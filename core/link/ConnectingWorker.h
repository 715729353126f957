#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class Transport;

// Makes connections beside the event loop for every link of the window: the chargers on
// the bench share it, so one place holds every attempt in flight and closing the window
// waits for them all. Attempts run side by side, each on a thread of the worker's kept
// for the next one: a charger that never answers holds up no other attempt, and a bay
// that reconnects every few seconds does not make a thread each time.
class ConnectingWorker {
public:
    ConnectingWorker() = default;
    // Gives up every attempt (their sockets released) and waits for the threads.
    ~ConnectingWorker();
    ConnectingWorker(const ConnectingWorker&) = delete;
    ConnectingWorker& operator=(const ConnectingWorker&) = delete;

    // Runs `attempt`, which connects `socket`, on a free thread; `owner` is whoever
    // started it, to give it up with cancel.
    void run(const void* owner, std::shared_ptr<Transport> socket, std::function<void()> attempt);
    // Gives up the owner's attempt, its socket released so that a connection being made
    // ends at once, and returns when it has ended.
    void cancel(const void* owner);
    // Threads made so far (each is kept for the next attempt).
    std::size_t threads() const;

private:
    struct Attempt {
        const void* owner;
        std::shared_ptr<Transport> socket;
        std::function<void()> run;
    };
    void serve();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;   // an attempt waits, or the worker stops
    std::condition_variable m_ended;  // an attempt ended
    std::deque<Attempt> m_waiting;
    std::vector<Attempt> m_running;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

}  // namespace velmora
