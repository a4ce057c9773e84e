#pragma once

#include <QAbstractTableModel>
#include <QPointer>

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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sets this model on the view and ties the view's current row to the query's.
    void attachView(QAbstractItemView* view);
    // Shows the query's current row as the view's current row (after the code moved the query).
    void showCurrentRow();

  private:
    void reset();
    void rowEdited(int row);
    template <typename F>
    auto atRow(int row, F&& read) const;

    QPointer<db::Query> query_;  // a query destroyed first leaves an empty model
    QPointer<QAbstractItemView> view_;
};

}  // namespace ui
