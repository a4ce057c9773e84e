#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/report/display_format.h"

namespace report {

class Outline;

// A report's outline as a tree for a view: one row per entry (a group that printed), under the
// entry of the group around it, with its page and, once the group has ended, its totals. It follows
// an outline that grows while the pages are generated: sync() adds the entries recorded since the
// last call and shows the totals of the entries that closed meanwhile. The outline is asked for
// each time (the viewer hands it over from the filling to itself when the generation ends).
class OutlineModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit OutlineModel(QObject* parent = nullptr);

    // Column 0 the title, 1 the page, then one column per total.
    void setTotalTitles(const QStringList& titles);
    void setTitles(const QString& title, const QString& page);
    void setAmountFormat(const QString& displayFormat) { amounts_ = DisplayFormat(displayFormat); }

    // Where the outline is; generation tells one generation from the next (the rows start over).
    void setSource(std::function<const Outline*()> outline, std::function<int()> generation);
    // Takes in what the outline holds now.
    void sync();
    void clear();

    // The entry a row stands for; -1 for none.
    int entryOf(const QModelIndex& index) const;
    QModelIndex indexOfEntry(int entry, int column = 0) const;
    int entryCount() const { return static_cast<int>(parents_.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<int>& childrenOf(int entry) const { return entry < 0 ? roots_ : children_[entry]; }

    const Outline* outline() const { return source_ ? source_() : nullptr; }

    std::function<const Outline*()> source_;
    std::function<int()> generationOf_;
    int generation_ = -1;
    std::vector<int> parents_;                // by entry
    std::vector<int> rows_;                   // by entry: its row under its parent
    std::vector<std::vector<int>> children_;  // by entry
    std::vector<int> roots_;
    std::vector<int> open_;  // entries whose totals were not known at the last sync
    QStringList totalTitles_;
    QString title_, page_;
    DisplayFormat amounts_{QStringLiteral("#,0.00;(#,0.00)")};
};

}  // namespace report
