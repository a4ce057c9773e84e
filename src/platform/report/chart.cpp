#include "platform/report/chart.h"

#include <algorithm>
#include <cmath>

#include "platform/report/page_canvas.h"

namespace report {

namespace {
constexpr uint32_t kAxis = 0xff404040u;
constexpr uint32_t kGrid = 0xffd8d8d8u;
constexpr double kGap = 1.5;  // mm between the parts of the chart
}  // namespace

ChartScale chartAxis(double low, double high, int ticks) {
    ChartScale s;
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (!(high > low)) high = low + 1;  // nothing but zeros: an axis of 0 to 1
    const double rough = (high - low) / std::max(1, ticks);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (power * f >= rough * (1 - 1e-9)) {
            step = power * f;
            break;
        }
    s.axisStep = step;
    s.axisMin = std::floor(low / step + 1e-9) * step;
    s.axisMax = std::ceil(high / step - 1e-9) * step;
    if (s.axisMax <= s.axisMin) s.axisMax = s.axisMin + step;
    return s;
}

ChartScale drawBarLineChart(PageCanvas& canvas, const BarLineChart& chart, double left, double top,
                            double width, double height) {
    Font titleFont = chart.font;
    titleFont.bold = true;
    titleFont.size = chart.font.size + 2;
    const int labelFont = canvas.font(chart.font);
    const int headFont = canvas.font(titleFont);
    const double lh = canvas.lineHeight(labelFont);
    double y = top;
    if (!chart.title.isEmpty()) {
        canvas.text(headFont, left, y, width, chart.title, Align::Center);
        y += canvas.lineHeight(headFont) + kGap;
    }

    // The legend: a swatch and the name of each series, centred in one line.
    struct Entry {
        const ChartSeries* series;
        bool isLine;
    };
    std::vector<Entry> legend;
    for (const ChartSeries& s : chart.bars) legend.push_back({&s, false});
    if (!chart.line.values.empty()) legend.push_back({&chart.line, true});
    const double swatch = lh * 0.7;
    double legendWidth = 0;
    for (const Entry& e : legend) legendWidth += swatch + 1 + canvas.width(labelFont, e.series->name) + 4;
    double x = left + std::max(0.0, (width - legendWidth) / 2);
    for (const Entry& e : legend) {
        if (e.isLine) {
            canvas.line(x, y + lh / 2, x + swatch, y + lh / 2, 1.5, e.series->color);
        } else {
            canvas.rect(x, y + (lh - swatch) / 2, swatch, swatch, e.series->color);
        }
        x += swatch + 1;
        const double w = canvas.width(labelFont, e.series->name);
        canvas.text(labelFont, x, y, w, e.series->name);
        x += w + 4;
    }
    y += lh + kGap;

    // The value axis takes every figure and zero.
    double low = 0, high = 0;
    auto take = [&](const ChartSeries& s) {
        for (double v : s.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    for (const ChartSeries& s : chart.bars) take(s);
    take(chart.line);
    ChartScale scale = chartAxis(low, high);
    auto label = [&](double v) { return chart.axisLabel ? chart.axisLabel(v) : QString::number(v, 'f', 0); };
    double labelWidth = 0;
    const int steps = static_cast<int>(std::lround((scale.axisMax - scale.axisMin) / scale.axisStep));
    for (int i = 0; i <= steps; ++i)
        labelWidth = std::max(labelWidth, canvas.width(labelFont, label(scale.axisMin + i * scale.axisStep)));

    scale.plotLeft = left + labelWidth + kGap;
    scale.plotTop = y + lh / 2;
    scale.plotWidth = std::max(1.0, left + width - scale.plotLeft);
    scale.plotHeight = std::max(1.0, top + height - lh - kGap - scale.plotTop);
    scale.mmPerUnit = scale.plotHeight / (scale.axisMax - scale.axisMin);
    scale.zeroY = scale.plotTop + scale.axisMax * scale.mmPerUnit;
    const double bottom = scale.plotTop + scale.plotHeight;

    for (int i = 0; i <= steps; ++i) {
        const double v = scale.axisMin + i * scale.axisStep;
        const double gy = bottom - i * scale.axisStep * scale.mmPerUnit;
        canvas.line(scale.plotLeft, gy, scale.plotLeft + scale.plotWidth, gy, 0.25, kGrid);
        canvas.text(labelFont, left, gy - lh / 2, labelWidth, label(v), Align::Right, kAxis);
    }
    canvas.line(scale.plotLeft, scale.plotTop, scale.plotLeft, bottom, 0.5, kAxis);

    const int n = static_cast<int>(chart.categories.size());
    if (n > 0) {
        const double slot = scale.plotWidth / n;
        const int barCount = static_cast<int>(chart.bars.size());
        const double barWidth = barCount > 0 ? slot * 0.7 / barCount : 0;
        for (int c = 0; c < n; ++c) {
            const double slotLeft = scale.plotLeft + c * slot;
            for (int b = 0; b < barCount; ++b) {
                const ChartSeries& s = chart.bars[static_cast<size_t>(b)];
                if (c >= static_cast<int>(s.values.size())) continue;
                const double v = s.values[static_cast<size_t>(c)];
                if (v == 0) continue;
                const double h = std::fabs(v) * scale.mmPerUnit;
                const double barLeft = slotLeft + slot * 0.15 + b * barWidth;
                canvas.rect(barLeft, v > 0 ? scale.zeroY - h : scale.zeroY, barWidth, h, s.color);
            }
            // The category's name under the plot, smaller where it would run into its neighbours.
            const QString& name = chart.categories[c];
            int font = labelFont;
            if (canvas.width(labelFont, name) > slot * 0.95) {
                Font smaller = chart.font;
                smaller.size = std::max(3.0, chart.font.size * slot * 0.95 / canvas.width(labelFont, name));
                font = canvas.font(smaller);
            }
            canvas.text(font, slotLeft, bottom + kGap / 2, slot, name, Align::Center, kAxis);
        }
        const auto points =
            static_cast<int>(std::min<size_t>(chart.line.values.size(), static_cast<size_t>(n)));
        for (int c = 0; c < points; ++c) {
            const double px = scale.plotLeft + (c + 0.5) * slot;
            const double py = scale.zeroY - chart.line.values[static_cast<size_t>(c)] * scale.mmPerUnit;
            if (c + 1 < points) {
                const double qx = px + slot;
                const double qy =
                    scale.zeroY - chart.line.values[static_cast<size_t>(c + 1)] * scale.mmPerUnit;
                canvas.line(px, py, qx, qy, 1.5, chart.line.color);
            }
            canvas.rect(px - 0.7, py - 0.7, 1.4, 1.4, chart.line.color);
        }
    }
    // The zero line over the bars.
    canvas.line(scale.plotLeft, scale.zeroY, scale.plotLeft + scale.plotWidth, scale.zeroY, 0.5, kAxis);
    return scale;
}

}  // namespace report
