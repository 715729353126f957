#include "link/bluez/ProfileEndpoint.h"

#include <unistd.h>

#include <QBluetoothAddress>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <utility>
#include <vector>

#include "link/BluetoothPlatform.h"
#include "link/bluez/BluezObjects.h"
#include "link/bluez/RfcommTransport.h"

namespace velmora::bluez {

namespace {
const QString kSerialPort = QString::fromLatin1(kSerialPortUuid).toLower();

// The object path of the paired device at `address` on the default adapter.
QString devicePathOf(const QDBusConnection& bus, const QString& address) {
    const QList<BluezObject> objects = fetchObjects(bus);
    const BluezObject* adapter = defaultAdapter(objects);
    if (adapter == nullptr) throw LinkError("no Bluetooth adapter");
    const QBluetoothAddress wanted(address);
    for (const BluezObject& object : objects) {
        if (!object.has(kDeviceInterface) || !object.path.startsWith(adapter->path + '/')) continue;
        if (QBluetoothAddress(object.property(kDeviceInterface, "Address").toString()) == wanted)
            return object.path;
    }
    throw LinkError("bluetoothd does not know the device");
}
}  // namespace

ProfileEndpoint::ProfileEndpoint(QString objectPath) : m_objectPath(std::move(objectPath)) {}

int ProfileEndpoint::add(const QString& address, SerialProfile::Delivery delivered) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int number = m_next++;
    m_requests[number] = {address, QString(), std::move(delivered)};
    return number;
}

void ProfileEndpoint::remove(int request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.erase(request);
}

void ProfileEndpoint::deliver(int number, int descriptor, const std::string& failure) {
    const auto it = m_requests.find(number);
    if (it == m_requests.end()) {
        if (descriptor >= 0) ::close(descriptor);
        return;
    }
    const SerialProfile::Delivery delivered = std::move(it->second.delivered);
    m_requests.erase(it);
    delivered(number, descriptor, failure);
}

std::string ProfileEndpoint::ensureRegistered() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return "no D-Bus system bus";
    // A bluetoothd started again knows nothing of the profile: registered with it anew.
    const QString daemon =
        bus.interface() ? bus.interface()->serviceOwner(kService).value() : QString();
    if (m_registered && daemon == m_daemon) return {};
    m_registered = false;
    if (bus.objectRegisteredAt(m_objectPath) != this &&
        !bus.registerObject(m_objectPath, this, QDBusConnection::ExportScriptableSlots))
        return "the serial port profile cannot be offered on D-Bus";
    QVariantMap options;
    options.insert(QStringLiteral("Role"), QStringLiteral("client"));
    options.insert(QStringLiteral("Service"), kSerialPort);
    options.insert(QStringLiteral("Name"), QStringLiteral("Velmora Tester"));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/bluez"),
                                                       QStringLiteral("org.bluez.ProfileManager1"),
                                                       QStringLiteral("RegisterProfile"));
    call << QVariant::fromValue(QDBusObjectPath(m_objectPath)) << kSerialPort << options;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return "bluetoothd refused the serial port profile: " + reply.errorMessage().toStdString();
    m_registered = true;
    m_daemon = daemon;
    return {};
}

void ProfileEndpoint::ask(int number) {
    QString address;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_requests.find(number);
        if (it == m_requests.end()) return;  // withdrawn meanwhile
        address = it->second.address;
    }
    const QDBusConnection bus = QDBusConnection::systemBus();
    std::string failure = ensureRegistered();
    QString devicePath;
    if (failure.empty()) {
        try {
            devicePath = devicePathOf(bus, address);
        } catch (const LinkError& error) {
            failure = error.what();
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!failure.empty()) {
            deliver(number, -1, failure);
            return;
        }
        const auto it = m_requests.find(number);
        if (it == m_requests.end()) return;
        // A link to the device could not be told apart from an earlier request's: that one
        // gives way.
        std::vector<int> earlier;
        for (const auto& [other, request] : m_requests)
            if (other != number && request.devicePath == devicePath) earlier.push_back(other);
        for (int other : earlier) deliver(other, -1, "another link to the device was asked for");
        m_requests.at(number).devicePath = devicePath;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, devicePath, kDeviceInterface,
                                                       QStringLiteral("ConnectProfile"));
    call << kSerialPort;
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(call, RfcommTransport::kConnectTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, number, watcher] {
        watcher->deleteLater();
        if (!watcher->isError()) return;  // the link comes through NewConnection
        std::lock_guard<std::mutex> lock(m_mutex);
        deliver(number, -1, watcher->error().message().toStdString());
    });
}

void ProfileEndpoint::unregister() {
    if (!m_registered) return;
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/bluez"),
                                                       QStringLiteral("org.bluez.ProfileManager1"),
                                                       QStringLiteral("UnregisterProfile"));
    call << QVariant::fromValue(QDBusObjectPath(m_objectPath));
    bus.call(call, QDBus::Block, kCallTimeoutMs);  // bluetoothd drops it with us anyway
    bus.unregisterObject(m_objectPath);
    m_registered = false;
}

void ProfileEndpoint::NewConnection(const QDBusObjectPath& device,
                                    const QDBusUnixFileDescriptor& descriptor, const QVariantMap&) {
    // The message keeps its own descriptor: the one handed on is a copy.
    const int link = ::dup(descriptor.fileDescriptor());
    if (link < 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [number, request] : m_requests) {
        if (request.devicePath == device.path()) {
            deliver(number, link, {});
            return;
        }
    }
    ::close(link);  // nobody waits for it any more
}

void ProfileEndpoint::RequestDisconnection(const QDBusObjectPath&) {
    // The link's socket sees its end itself.
}

void ProfileEndpoint::Release() {
    m_registered = false;  // bluetoothd let go of it: registered again at the next request
}

}  // namespace velmora::bluez
