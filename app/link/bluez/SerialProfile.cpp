#include "link/bluez/SerialProfile.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <mutex>

#include "link/bluez/ProfileEndpoint.h"

namespace velmora {

std::shared_ptr<SerialProfile> SerialProfile::shared() {
    // Registered once for the program's life: a profile made again would queue behind the
    // one bluetoothd still holds, and the next link would go to the old one.
    static std::mutex mutex;
    static std::shared_ptr<SerialProfile> kept;
    std::lock_guard<std::mutex> lock(mutex);
    if (!kept) {
        kept.reset(new SerialProfile);
        // Withdrawn while the application and its D-Bus connection still exist.
        qAddPostRoutine([] {
            std::lock_guard<std::mutex> closing(mutex);
            kept.reset();
        });
    }
    return kept;
}

SerialProfile::SerialProfile() : m_thread(std::make_unique<QThread>()) {
    // A fresh path each time: bluetoothd may still be letting go of the last one.
    static std::atomic<int> made{0};
    m_thread->setObjectName(QStringLiteral("serial-profile"));
    m_endpoint = new bluez::ProfileEndpoint(QStringLiteral("/org/velmora/serial_port_%1_%2")
                                                .arg(QCoreApplication::applicationPid())
                                                .arg(++made));
    m_endpoint->moveToThread(m_thread.get());
    // Deleted on its own thread as the thread ends.
    QObject::connect(m_thread.get(), &QThread::finished, m_endpoint, &QObject::deleteLater);
    m_thread->start();
}

SerialProfile::~SerialProfile() {
    QMetaObject::invokeMethod(
        m_endpoint,
        [endpoint = m_endpoint] {
            endpoint->unregister();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread->wait();
}

int SerialProfile::request(const QString& address, Delivery delivered) {
    const int number = m_endpoint->add(address, std::move(delivered));
    QMetaObject::invokeMethod(
        m_endpoint, [endpoint = m_endpoint, number] { endpoint->ask(number); },
        Qt::QueuedConnection);
    return number;
}

void SerialProfile::withdraw(int request) {
    m_endpoint->remove(request);
}

}  // namespace velmora
