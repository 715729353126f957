#pragma once

#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <map>
#include <mutex>

#include "link/bluez/SerialProfile.h"

namespace velmora::bluez {

// The org.bluez.Profile1 object bluetoothd calls with each new link. Lives on the serial
// profile's thread; requests come from any thread and are kept under a lock.
class ProfileEndpoint : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Profile1")
public:
    explicit ProfileEndpoint(QString objectPath);

    // Both on the endpoint's thread.
    void ask(int request);
    void unregister();

    int add(const QString& address, SerialProfile::Delivery delivered);
    void remove(int request);

public Q_SLOTS:
    Q_SCRIPTABLE void NewConnection(const QDBusObjectPath& device,
                                    const QDBusUnixFileDescriptor& descriptor,
                                    const QVariantMap& properties);
    Q_SCRIPTABLE void RequestDisconnection(const QDBusObjectPath& device);
    Q_SCRIPTABLE void Release();

private:
    struct Request {
        QString address;
        QString devicePath;  // known once asked
        SerialProfile::Delivery delivered;
    };
    // Delivers and forgets request `number`, if it is still waiting; m_mutex held.
    void deliver(int number, int descriptor, const std::string& failure);
    // Registers the profile with bluetoothd once; the failure's text, empty when done.
    std::string ensureRegistered();

    const QString m_objectPath;
    bool m_registered = false;
    QString m_daemon;    // bluetoothd's bus name when the profile was registered
    std::mutex m_mutex;  // guards the requests
    std::map<int, Request> m_requests;
    int m_next = 1;
};

}  // namespace velmora::bluez
