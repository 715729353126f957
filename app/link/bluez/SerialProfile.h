#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

class QThread;

namespace velmora {

namespace bluez {
class ProfileEndpoint;
}

// The program's one Serial Port Profile client, registered with bluetoothd. bluetoothd
// hands a device's link to the first profile registered for the service, whichever
// socket asked: with a profile per socket, a second charger's link would reach the first
// charger's socket. Here every link comes through one profile, which passes it on to
// whoever asked for that device. Its D-Bus object lives on a thread of its own, so a link
// can be waited for on any other thread.
class SerialProfile {
public:
    // For request number `request`: the file descriptor of the device's link (the receiver
    // owns it), or -1 and why not.
    using Delivery = std::function<void(int request, int descriptor, const std::string& failure)>;

    // The profile shared by every link of the process, made (and registered) at first use
    // and withdrawn as the application ends.
    static std::shared_ptr<SerialProfile> shared();
    ~SerialProfile();
    SerialProfile(const SerialProfile&) = delete;
    SerialProfile& operator=(const SerialProfile&) = delete;

    // Asks bluetoothd for a link to the device at `address` ("AA:BB:CC:DD:EE:FF");
    // `delivered` runs once, on the profile's thread, unless the request is withdrawn
    // first. Returns the request's number. An earlier request for the same device is
    // refused.
    int request(const QString& address, Delivery delivered);
    // The request is given up: once this returns, its delivery never runs, and a link
    // that comes for it later is closed.
    void withdraw(int request);

private:
    SerialProfile();

    std::unique_ptr<QThread> m_thread;
    bluez::ProfileEndpoint* m_endpoint;  // lives on m_thread
};

}  // namespace velmora
