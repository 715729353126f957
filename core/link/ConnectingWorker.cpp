#include "link/ConnectingWorker.h"

#include <algorithm>
#include <utility>

#include "link/Transport.h"

namespace velmora {

ConnectingWorker::~ConnectingWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
        for (Attempt& attempt : m_running)
            if (attempt.socket) attempt.socket->release();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void ConnectingWorker::run(const void* owner, std::shared_ptr<Transport> socket,
                           std::function<void()> attempt) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    m_waiting.push_back({owner, std::move(socket), std::move(attempt)});
    // Every attempt starts at once: a free thread takes it, else a new one.
    if (m_idle >= m_waiting.size())
        m_wake.notify_one();
    else
        m_threads.emplace_back([this] { serve(); });
}

void ConnectingWorker::cancel(const void* owner) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto owned = [owner](const Attempt& a) { return a.owner == owner; };
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(), owned), m_waiting.end());
    for (Attempt& attempt : m_running)
        if (attempt.owner == owner && attempt.socket) attempt.socket->release();
    m_ended.wait(lock, [&] { return std::none_of(m_running.begin(), m_running.end(), owned); });
}

std::size_t ConnectingWorker::threads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads.size();
}

void ConnectingWorker::serve() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        --m_idle;
        if (m_stopping) return;
        m_running.push_back(std::move(m_waiting.front()));
        m_waiting.pop_front();
        const Attempt& started = m_running.back();
        const void* owner = started.owner;
        const std::shared_ptr<Transport> socket = started.socket;
        const std::function<void()> attempt = started.run;
        lock.unlock();
        attempt();
        lock.lock();
        const auto it = std::find_if(m_running.begin(), m_running.end(), [&](const Attempt& a) {
            return a.owner == owner && a.socket == socket;
        });
        if (it != m_running.end()) m_running.erase(it);
        m_ended.notify_all();
    }
}

}  // namespace velmora
