// The shared connecting worker: attempts side by side, a hanging one given up at
// once, threads kept for the next attempt.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "link/ConnectingWorker.h"
#include "link/Transport.h"

using namespace velmora;

namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

// A socket whose connection is made only when `answer` is called, or given up by release.
class WaitingSocket : public Transport {
public:
    void connect() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_answered || m_released; });
        if (m_released) throw LinkError("released");
        m_connected = true;
    }
    bool connected() const override { return m_connected; }
    void send(const std::string&) override {}
    std::string receive(int) override { return {}; }
    void release() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }
    void answer() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answered = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_answered = false, m_released = false;
    std::atomic<bool> m_connected{false};
};

// How the attempts ended, waited on with a deadline.
struct Outcomes {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0, connected = 0, failed = 0;
    void attempt(Transport& socket) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++started;
            changed.notify_all();
        }
        bool ok = true;
        try {
            socket.connect();
        } catch (const LinkError&) {
            ok = false;
        }
        std::lock_guard<std::mutex> lock(mutex);
        (ok ? connected : failed)++;
        changed.notify_all();
    }
    bool waitStarted(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kDeadline, [&] { return started == count; });
    }
    bool waitFor(int connectedCount, int failedCount) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(
            lock, kDeadline, [&] { return connected == connectedCount && failed == failedCount; });
    }
};

TEST(ConnectingWorkerTest, AHangingAttemptHoldsUpNoOtherAndIsGivenUpAtOnce) {
    Outcomes outcomes;
    auto hanging = std::make_shared<WaitingSocket>();
    auto answering = std::make_shared<WaitingSocket>();
    const int silentBay = 1, liveBay = 2;
    ConnectingWorker worker;
    worker.run(&silentBay, hanging, [&] { outcomes.attempt(*hanging); });
    worker.run(&liveBay, answering, [&] { outcomes.attempt(*answering); });
    answering->answer();
    ASSERT_TRUE(outcomes.waitFor(1, 0));
    // Given up: its socket is released and cancel returns once the attempt has ended.
    worker.cancel(&silentBay);
    std::lock_guard<std::mutex> lock(outcomes.mutex);
    EXPECT_EQ(outcomes.failed, 1);
    EXPECT_EQ(worker.threads(), 2u);
}

TEST(ConnectingWorkerTest, ThreadsAreKeptForTheNextAttempts) {
    Outcomes outcomes;
    const int bay = 1;
    ConnectingWorker worker;
    for (int i = 1; i <= 5; ++i) {
        auto socket = std::make_shared<WaitingSocket>();
        socket->answer();
        worker.run(&bay, socket, [&outcomes, socket] { outcomes.attempt(*socket); });
        ASSERT_TRUE(outcomes.waitFor(i, 0));
        worker.cancel(&bay);  // returns once the thread is free again
    }
    EXPECT_EQ(worker.threads(), 1u);
}

TEST(ConnectingWorkerTest, ClosingGivesUpEveryAttemptInFlight) {
    Outcomes outcomes;
    const int bays[3] = {1, 2, 3};
    std::vector<std::shared_ptr<WaitingSocket>> sockets;
    {
        ConnectingWorker worker;
        for (const int& bay : bays) {
            auto socket = std::make_shared<WaitingSocket>();
            sockets.push_back(socket);
            worker.run(&bay, socket, [&outcomes, socket] { outcomes.attempt(*socket); });
        }
        ASSERT_TRUE(outcomes.waitStarted(3));  // all three side by side
    }                                          // released and joined here, none left hanging
    std::lock_guard<std::mutex> lock(outcomes.mutex);
    EXPECT_EQ(outcomes.failed, 3);
    EXPECT_EQ(outcomes.connected, 0);
}

}  // namespace
