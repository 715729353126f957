#include "bench/BayPrintHandOver.h"

#include <QAbstractButton>
#include <QLabel>
#include <utility>

#include "bench/Bench.h"
#include "widgets/QuestionDialog.h"
#include "widgets/Theme.h"

namespace velmora {

BayPrintHandOver::BayPrintHandOver(Bench& bench, QWidget* content, Hooks hooks, QObject* parent)
    : QObject(parent), m_bench(bench), m_content(content), m_hooks(std::move(hooks)) {}

void BayPrintHandOver::offer(LinkController::Purpose purpose, const QString& failure) {
    // Already lent for this receipt, or nothing on the bench to lend: the failure is all.
    if (m_lent || !m_bench.several() || !m_bench.shown().watching()) {
        emit error(failure);
        return;
    }
    if (!LayoutPinjamRak) {
        LayoutPinjamRak = new QuestionDialog(
            m_content, QStringLiteral("LayoutPinjamRak"), QStringLiteral("FloatPinjamRak"),
            tr("Printer tidak dapat dihubungi"), QString(), QStringLiteral("RPinjamTidak"),
            tr("Tidak"), QStringLiteral("RPinjamIya"), tr("Iya"));
        connect(LayoutPinjamRak->left, &QAbstractButton::clicked, LayoutPinjamRak,
                &QuestionDialog::close);
        connect(LayoutPinjamRak, &QuestionDialog::backdropClicked, LayoutPinjamRak,
                &QuestionDialog::close);
        connect(LayoutPinjamRak->right, &QAbstractButton::clicked, this, &BayPrintHandOver::lend);
    }
    m_asked = purpose;
    m_failure = failure;
    ui::setFittedText(LayoutPinjamRak->line2,
                      tr("Pinjamkan sambungan %1 untuk struk ini?").arg(m_bench.shown().label()));
    LayoutPinjamRak->open();
}

void BayPrintHandOver::lend() {
    LayoutPinjamRak->close();
    const std::optional<LinkController::Purpose> purpose = std::exchange(m_asked, std::nullopt);
    if (!purpose) return;
    ChargerBay& bay = m_bench.shown();
    if (!bay.lendForPrint()) {  // gone or connecting meanwhile
        emit error(m_failure);
        return;
    }
    m_lent = &bay;
    // Nothing went on its way: the link comes back at once.
    if (!m_hooks.printAgain(*purpose) || !m_hooks.printing()) printFinished();
}

void BayPrintHandOver::printFinished() {
    if (!m_lent || m_hooks.printing()) return;
    ChargerBay* bay = m_lent;
    m_lent = nullptr;
    bay->takeBackFromPrint();
}

}  // namespace velmora
