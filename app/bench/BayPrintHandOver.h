#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "link/LinkController.h"

class QWidget;

namespace velmora {

class Bench;
class ChargerBay;
class QuestionDialog;

// With several chargers watched a receipt goes to the printer on a link of its own. When
// the printer cannot be reached that way (the adapter may hold no further link), the user
// may lend the shown bay's link for the receipt: it comes back once the receipt is out,
// and the bay's charge waits for it meanwhile.
class BayPrintHandOver : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Whether a receipt is still on its way.
        std::function<bool()> printing;
        // Tries the receipt for `purpose` once more on the printer chosen last; false when
        // it could not even start (said).
        std::function<bool(LinkController::Purpose)> printAgain;
    };
    // `content`: where the question slides in (made at first need).
    BayPrintHandOver(Bench& bench, QWidget* content, Hooks hooks, QObject* parent = nullptr);

    // The receipt for `purpose` did not reach the printer beside the chargers: asks
    // whether the shown bay lends its link; `failure` is said when there is nothing to ask.
    void offer(LinkController::Purpose purpose, const QString& failure);
    // A receipt is done (sent or failed): a lent link goes back to its bay.
    void printFinished();

    QuestionDialog* question() const { return LayoutPinjamRak; }

signals:
    void error(const QString& text);

private:
    void lend();

    Bench& m_bench;
    QWidget* m_content;
    Hooks m_hooks;
    QuestionDialog* LayoutPinjamRak = nullptr;
    std::optional<LinkController::Purpose> m_asked;
    QString m_failure;
    QPointer<ChargerBay> m_lent;
};

}  // namespace velmora
