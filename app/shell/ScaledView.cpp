#include "shell/ScaledView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace velmora {

namespace {
// Redraws into its cache only the controls under the parts that changed. Qt's proxy renders
// every control within the bounding rectangle of the changed parts, each laying its text out
// again only to have it clipped away: a bench of cards changes in a few places on each card
// every second, and their bounding rectangle holds every card.
class ContentProxy : public QGraphicsProxyWidget {
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        QWidget* content = widget();
        if (!content || !content->isVisible()) return;
        const QRect exposed = (option->exposedRect & rect()).toAlignedRect();
        if (exposed.isEmpty()) return;
        QRegion changed = exposed;
        if (painter->hasClipping()) {
            // The clip in the content's coordinates; at a scale widened by a margin, as its
            // parts are rounded to whole pixels on the way. What lies outside the clip would
            // draw nothing anyway.
            const int margin = painter->deviceTransform().type() <= QTransform::TxTranslate ? 0 : 2;
            QRegion clipped;
            for (const QRect& part : painter->clipRegion())
                clipped += part.adjusted(-margin, -margin, margin, margin);
            changed &= clipped;
            if (changed.isEmpty()) return;
        }
        content->render(painter, changed.boundingRect().topLeft(), changed);
    }
};
}  // namespace

ScaledView::ScaledView(QWidget* parent, QWidget* content, double scale) : QGraphicsView(parent) {
    setObjectName(QStringLiteral("ContentView"));
    auto* scene = new QGraphicsScene(this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    auto* proxy = new ContentProxy;
    proxy->setWidget(content);
    scene->addItem(proxy);
    m_proxy = proxy;
    m_proxy->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(content->size())));
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCacheMode(QGraphicsView::CacheNone);
    // The background drawing covers every exposed pixel: no fill before it.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setTransform(QTransform::fromScale(scale, scale));
}

void ScaledView::drawBackground(QPainter* painter, const QRectF& rect) {
    if (m_underlay)
        m_underlay(*painter, rect);
    else
        painter->fillRect(rect, Qt::black);
}

bool ScaledView::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::ShortcutOverride || type == QEvent::InputMethod) {
        // Hiding a control inside the view leaves it the content's focus widget: a closed
        // dialog's name box would go on taking typing, and Enter would save.
        QWidget* content = m_proxy ? m_proxy->widget() : nullptr;
        if (QWidget* focused = content ? content->focusWidget() : nullptr;
            focused && !focused->isVisible())
            focused->clearFocus();
    }
    return QGraphicsView::event(event);
}

void ScaledView::refreshUnderlay(const QRectF& area) {
    viewport()->update(mapFromScene(area).boundingRect().adjusted(-2, -2, 2, 2));
}

void ScaledView::refreshUnderlay() {
    viewport()->update();
}

}  // namespace velmora
