#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/db/query.h"

class QAbstractItemView;

namespace ui {

// The rows of a query (kept in memory, not uni-directional) as a read-only table: one column per
// field, titled with the field's name, one row per row. The model follows the query: it resets
// when the query opens or closes and repaints a row edited in memory. Which columns are shown is the
// view's business.
//
// A view attached with attachView shares the query's current row: moving in the view moves the
// query, and after every opening the view shows the query's current row.
//
// The rows are shown in the query's order unless the view sorts them (sort): then the model's rows
// are the display order and the query keeps its own; the order stays when the query reopens. Row
// numbers taken or given by the methods below are the query's unless they say otherwise.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QueryModel(db::Query* query, QObject* parent = nullptr);

    db::Query* query() const { return query_; }
    // The name of the field shown in a column; empty when there is no such column.
    QString fieldName(int column) const;
    // The column of a field, by name without regard to case; -1 when there is none.
    int columnOf(const QString& fieldName) const;
    // The value of any row, normalized as db::Query::value; the query's current row is kept.
    QVariant valueAt(int row, int column) const;
    // The field's display text in any row; the query's current row is kept.
    QString displayTextAt(int row, int column) const;
    // Edits a field of any row in memory (nothing is written to the database); the query's current
    // row is kept.
    void setValueAt(int row, int column, const QVariant& value);

    // Shows a column as a check box, ticked where its text reads "1"; ticking it stores 1 or 0 in
    // the row in memory. -1: no such column.
    void setCheckColumn(int column);
    int checkColumn() const { return checkColumn_; }
    // The colour of a cell's text (query row, column); an invalid colour leaves the view's own.
    void setForeground(std::function<QColor(int row, int column)> colour);

    // The query's row shown at a display row, and back.
    int queryRow(int displayRow) const;
    int displayRow(int queryRow) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Orders the shown rows by a column's values (nulls first, stable); column -1 restores the
    // query's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Sets this model on the view and ties the view's current row to the query's.
    void attachView(QAbstractItemView* view);
    // Shows the query's current row as the view's current row (after the code moved the query).
    void showCurrentRow();

  private:
    void reset();
    void rowEdited(int row);
    // The display order for the current sort column, computed from the query's rows.
    void computeOrder();
    template <typename F>
    auto atRow(int row, F&& read) const;

    QPointer<db::Query> query_;  // a query destroyed first leaves an empty model
    QPointer<QAbstractItemView> view_;
    int checkColumn_ = -1;
    std::function<QColor(int, int)> foreground_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<int> order_;     // display row -> query row; empty: the query's order
    std::vector<int> position_;  // query row -> display row
};

}  // namespace ui
