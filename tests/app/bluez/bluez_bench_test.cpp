// Two chargers watched at once over the BlueZ binding, each bay on its own RFCOMM link:
// readings, commands, a lost link and removing a bay each stay with their own charger.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "bench/Bench.h"
#include "bluez_test_support.h"
#include "link/ChargerLink.h"
#include "link/Commands.h"
#include "link/LinkController.h"
#include "link/RememberedDevices.h"
#include "link/bluez/BluezPlatform.h"
#include "shell/TVLForm.h"

namespace velmora {
namespace {

const QString kAdapter = QStringLiteral("hci0");
// The window's own bay takes the first, a bay of its own the second.
const QStringList kChargers{QStringLiteral("BB:22:33:44:55:01"),
                            QStringLiteral("BB:22:33:44:55:02")};
constexpr int kDeadlineMs = 30000;

// A live reading in stage 3; its elapsed seconds tell the charger and the moment apart.
QByteArray reading(int seconds) {
    return QStringLiteral("#|1|3|1400|1000|%1|80|*\r\n").arg(seconds).toLatin1();
}

class BluezBenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        forgetSettings();
        const QString problem = m_bluez.start();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        m_bluez.addAdapter(kAdapter);
        for (int i = 0; i < kChargers.size(); ++i) {
            m_bluez.addDevice(kAdapter, kChargers.at(i), QStringLiteral("VT-Charger %1").arg(i));
            m_bluez.pairDevice(kAdapter, kChargers.at(i));
        }
        ASSERT_TRUE(m_documents.isValid());
        m_window = std::make_unique<TVLForm>(std::make_unique<BluezPlatform>(), 1366);
        m_window->setDocumentsFolder(m_documents.path());
        m_window->setMessageSink([this](const QString& text) { m_messages << text; });
        m_window->Timerloop()->stop();  // the test gives the refresh ticks
        bench().setRemembered(RememberedDevices(m_documents.filePath(QStringLiteral("bench.ini"))));
        // One after the other: the second is added while the first link is up.
        for (const QString& address : kChargers) ASSERT_NO_FATAL_FAILURE(watch(address));
        ASSERT_EQ(bench().count(), 2);
        // Each bay hears its own charger only. The chargers go on sending, as they do every
        // second: the stand-in echoes the start command, which ends in no line end, and a
        // reading in the same chunk waits for the next line end.
        ASSERT_TRUE(tickUntil([&] {
            m_bluez.pushDataTo(kChargers.at(0), reading(101));
            m_bluez.pushDataTo(kChargers.at(1), reading(202));
            return seconds(0) == 101 && seconds(1) == 202;
        })) << seconds(0)
            << " " << seconds(1);
    }
    void TearDown() override {
        m_window.reset();
        forgetSettings();  // the last charger stays out of the next test's window
    }
    static void forgetSettings() {
        QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora Tester")).clear();
    }

    Bench& bench() { return m_window->bench(); }
    ChargerBay& bay(int index) { return bench().bay(index); }
    int seconds(int index) { return bay(index).state().measurement().elapsedSeconds; }
    bool linkUp(int index) {
        ChargerBay& b = bay(index);
        return b.control().chargerLinkUp() && !b.control().connecting() && b.link().readerRunning();
    }
    void watch(const QString& address) {
        const auto refused = bench().add(address);
        ASSERT_FALSE(refused) << refused->toStdString();
        const int index = bench().count() - 1;
        // Set before the link comes up: the receive thread takes its timing as it starts.
        bay(index).link().setReaderTiming({100, 5});
        bay(index).control().setReconnectSchedule({{1}, 1, 600000});
        ASSERT_TRUE(tickUntil([&] { return linkUp(index); }))
            << address.toStdString() << ": " << m_messages.join('\n').toStdString();
        EXPECT_EQ(bay(index).device()->address, address);
    }
    // Refresh ticks, as the window's timer gives them, until `done`.
    bool tickUntil(const std::function<bool()>& done) {
        QDeadlineTimer deadline(kDeadlineMs);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            m_window->TimerloopTimer();
            m_window->Timerloop()->stop();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        return true;
    }
    QByteArray received(int index) { return m_bluez.received(kChargers.at(index)); }

    test::FakeBluez m_bluez;  // outlives the window, whose links it serves
    QTemporaryDir m_documents;
    std::unique_ptr<TVLForm> m_window;
    QStringList m_messages;
};

TEST_F(BluezBenchTest, CommandsReachOnlyTheChargerOfTheChosenBay) {
    const QByteArray firstProfile = QByteArray::fromStdString(commands::profile(1, 0, 11, true));
    const QByteArray secondProfile = QByteArray::fromStdString(commands::profile(2, 1, 3, false));
    bench().select(1);
    m_window->RForceYesClick();
    bench().select(0);
    m_window->Kirimstringdata(firstProfile.toStdString());
    bench().select(1);
    m_window->Kirimstringdata(secondProfile.toStdString());

    ASSERT_TRUE(tickUntil([&] {
        return received(0).contains(firstProfile) && received(1).contains(secondProfile);
    })) << received(0).toStdString()
        << " | " << received(1).toStdString();
    // Every link carries its bytes in order: a command that went to both chargers would be
    // there before the last one each charger got.
    EXPECT_FALSE(received(0).contains(commands::kForceStop)) << received(0).toStdString();
    EXPECT_TRUE(received(1).contains(commands::kForceStop)) << received(1).toStdString();
    EXPECT_FALSE(received(1).contains(firstProfile)) << received(1).toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

// Which bay loses its charger: the window's own, or one with parts of its own.
class BluezBenchDropTest : public BluezBenchTest, public ::testing::WithParamInterface<int> {};

TEST_P(BluezBenchDropTest, OnlyTheBayThatLostItsChargerReconnectsWhileTheOtherReadsOn) {
    const int lost = GetParam(), other = 1 - lost;
    LinkController& control = bay(lost).control();
    m_bluez.setReachable(kAdapter, kChargers.at(lost), false);
    m_bluez.dropDevice(kChargers.at(lost));
    ASSERT_TRUE(
        tickUntil([&] { return control.lostCharger() && control.reconnectAttempt() >= 2; }));

    // The other charger's readings keep coming while the lost one is tried again.
    for (int s = 300; s < 303; ++s) {
        m_bluez.pushDataTo(kChargers.at(other), reading(s));
        ASSERT_TRUE(tickUntil([&] { return seconds(other) == s; })) << seconds(other);
    }
    EXPECT_TRUE(control.reconnecting());
    EXPECT_FALSE(bay(lost).link().readerRunning());
    EXPECT_TRUE(linkUp(other));
    EXPECT_FALSE(bay(other).control().reconnecting());
    EXPECT_EQ(bench().views().at(lost).link, BayView::Link::Reconnecting);
    EXPECT_EQ(bench().views().at(other).link, BayView::Link::Live);

    m_bluez.setReachable(kAdapter, kChargers.at(lost), true);
    ASSERT_TRUE(tickUntil([&] { return linkUp(lost); })) << m_messages.join('\n').toStdString();
    // The charger goes on sending, as one does every second (a reading in the same chunk
    // as the echoed start command waits for the next line end).
    ASSERT_TRUE(tickUntil([&] {
        m_bluez.pushDataTo(kChargers.at(lost), reading(404));
        return seconds(lost) == 404;
    })) << seconds(lost);
    EXPECT_EQ(seconds(other), 302);
    // The lost charger was linked anew; the other link was never touched.
    EXPECT_EQ(m_bluez.connections(kChargers.at(lost)), 2);
    EXPECT_EQ(m_bluez.connections(kChargers.at(other)), 1);
    EXPECT_EQ(m_bluez.openLinks(kChargers.at(other)), 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EitherBay, BluezBenchDropTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? "OwnBay" : "FurtherBay";
                         });

TEST_F(BluezBenchTest, RemovingABayEndsItsThreadAndLinkAndLeavesTheOtherLive) {
    QPointer<ChargerBay> removed = &bay(1);
    bench().select(1);
    bench().remove(1);
    ASSERT_FALSE(removed.isNull());  // deleted later, from the event loop
    EXPECT_FALSE(removed->link().readerRunning());
    EXPECT_EQ(bench().count(), 1);
    EXPECT_EQ(bench().shownIndex(), 0);
    // Its link closed: the charger sees it hang up.
    ASSERT_TRUE(tickUntil([&] { return m_bluez.openLinks(kChargers.at(1)) == 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the event loop
    EXPECT_TRUE(removed.isNull());

    m_bluez.pushDataTo(kChargers.at(0), reading(505));
    ASSERT_TRUE(tickUntil([&] { return seconds(0) == 505; })) << seconds(0);
    EXPECT_TRUE(linkUp(0));
    EXPECT_EQ(m_bluez.openLinks(kChargers.at(0)), 1);
    EXPECT_EQ(m_bluez.connections(kChargers.at(0)), 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

}  // namespace
}  // namespace velmora
