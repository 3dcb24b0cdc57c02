#include "qtview/chartpainting.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsObject>
#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QVariant>
#include <unordered_set>
#include <vector>

namespace qtview::chartbase {
namespace {

constexpr const char* kPooledItem = "pooledPainter";

// A child of a series' chart item that paints its parent. The parent is made
// fully transparent (through its series' opacity, which Qt Charts gives the
// item after every change of the series), so the scene skips it and paints
// this child in its place, between the same neighbours, under the same
// transform; the child keeps the parent's usual opacity of 1.
class PooledPainter : public QGraphicsItem {
 public:
  explicit PooledPainter(QGraphicsItem* seriesItem) : QGraphicsItem(seriesItem) {
    setFlag(ItemIgnoresParentOpacity);
    setAcceptedMouseButtons(Qt::NoButton);
  }

  QRectF boundingRect() const override { return parentItem()->boundingRect(); }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override {
    QGraphicsItem* item = parentItem();
    QThreadPool* pool = QThreadPool::globalInstance();
    const QPaintEngine* engine = painter->paintEngine();
    // Other engines (the SVG generator) split nothing, nor does the raster
    // engine on a thread of the pool; a busy pool (a view's recomputation
    // on every thread) must not hold up the painting. Painted here then.
    const bool hands = engine != nullptr && engine->type() == QPaintEngine::Raster &&
                       !pool->contains(QThread::currentThread());
    QSemaphore done;
    if (!hands || !pool->tryStart([&] {
          item->paint(painter, option, widget);
          done.release();
        })) {
      item->paint(painter, option, widget);
      return;
    }
    done.acquire();
  }
};

void Descendants(const QGraphicsItem* item, std::vector<QGraphicsItem*>& out) {
  for (QGraphicsItem* child : item->childItems()) {
    out.push_back(child);
    Descendants(child, out);
  }
}

PooledPainter* PainterOf(const QAbstractSeries* series) {
  return static_cast<PooledPainter*>(series->property(kPooledItem).value<void*>());
}

}  // namespace

void AddSeriesPaintedOnPool(QChart* chart, QAbstractSeries* series) {
  std::vector<QGraphicsItem*> before, after;
  Descendants(chart, before);
  chart->addSeries(series);
  Descendants(chart, after);
  const std::unordered_set<QGraphicsItem*> known(before.begin(), before.end());
  // Of the items the series brought (its chart item, its legend marker), the
  // one that paints it. Qt Charts names its items' classes; where it names
  // them otherwise the series is painted as Qt Charts paints it.
  QGraphicsItem* seriesItem = nullptr;
  int found = 0;
  for (QGraphicsItem* item : after) {
    const QGraphicsObject* object = item->toGraphicsObject();
    if (known.count(item) != 0 || object == nullptr || !object->inherits("ChartItem")) continue;
    ++found;
    seriesItem = item;
  }
  if (found != 1) return;
  auto* pooled = new PooledPainter(seriesItem);
  series->setProperty(kPooledItem, QVariant::fromValue(static_cast<void*>(pooled)));
  series->setOpacity(0);
}

void SetPaintedOnPool(QChart* chart, bool onPool) {
  for (QAbstractSeries* s : chart->series()) {
    PooledPainter* pooled = PainterOf(s);
    if (pooled == nullptr) continue;
    s->setOpacity(onPool ? 0 : 1);
    pooled->setVisible(onPool);
  }
}

}  // namespace qtview::chartbase
