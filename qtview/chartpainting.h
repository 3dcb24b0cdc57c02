// Where a chart's series are painted. Qt's raster engine splits every large
// list of spans over Qt's global thread pool unless it already runs on one of
// that pool's threads, and it does so for each few hundred spans: an envelope
// of a few thousand antialiased vertical strokes becomes thousands of waits
// for woken threads, three times slower on many cores than on one. A series
// added here is painted by its own chart item, with the same painter in the
// same state, on a thread of that pool while the painting thread waits: the
// same calls on the same pixels, without the hand-overs. Only the analysis
// views include this.
#pragma once

class QAbstractSeries;
class QChart;

namespace qtview::chartbase {

// Adds `series` to `chart`; its chart item is painted on the pool (where
// Qt Charts made one item for it, as for a line series; otherwise it is
// painted as Qt Charts paints it).
void AddSeriesPaintedOnPool(QChart* chart, QAbstractSeries* series);

// Whether the chart's series added above are painted on the pool (the
// default) or by Qt Charts on the painting thread, as any other series
// (the plain painting, which the pictures are compared with).
void SetPaintedOnPool(QChart* chart, bool onPool);

}  // namespace qtview::chartbase
