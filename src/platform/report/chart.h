#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/report/font.h"

namespace report {

class PageCanvas;

// One series of figures, a value per category.
struct ChartSeries {
    QString name;
    std::vector<double> values;
    uint32_t color = 0xff000000u;  // ARGB
};

// Figures per category as bars (the bar series side by side in each category) with one series as a
// line over them, a value axis with its grid and a legend: drawn as lines, rectangles and texts, so
// that it prints sharp and its labels read back as text.
struct BarLineChart {
    QString title;
    QStringList categories;
    std::vector<ChartSeries> bars;
    ChartSeries line;                          // no values: no line
    std::function<QString(double)> axisLabel;  // a value of the axis as printed
    Font font;                                 // of the labels; the title's is bold and larger
};

// Where a chart drew its figures: the plot's box and the scale, so that a reader of the page can
// tell a value from a bar (a value v stands at zeroY - v * mmPerUnit).
struct ChartScale {
    double plotLeft = 0, plotTop = 0, plotWidth = 0, plotHeight = 0;
    double zeroY = 0;
    double mmPerUnit = 0;
    double axisMin = 0, axisMax = 0, axisStep = 0;
};

// The axis of a chart of values from low to high: a step of 1, 2, 2.5 or 5 times a power of ten
// that gives at most `ticks` intervals, and the multiples of it that enclose the values and zero.
ChartScale chartAxis(double low, double high, int ticks = 6);

// Draws the chart into the box (millimetres from the page's corner).
ChartScale drawBarLineChart(PageCanvas& canvas, const BarLineChart& chart, double left, double top,
                            double width, double height);

}  // namespace report
