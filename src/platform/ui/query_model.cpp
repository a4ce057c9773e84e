#include "platform/ui/query_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "platform/db/query.h"

namespace ui {

QueryModel::QueryModel(db::Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query) {
    connect(query_, &db::Query::opened, this, &QueryModel::reset);
    connect(query_, &db::Query::closed, this, &QueryModel::reset);
    connect(query_, &db::Query::rowEdited, this, &QueryModel::rowEdited);
    connect(query_, &QObject::destroyed, this, [this] {
        query_ = nullptr;
        reset();
    });
}

// Reads from another row and puts the query back on its own row, end-of-data state included
// (only the last row, or no row, can be at the end).
template <typename F>
auto QueryModel::atRow(int row, F&& read) const {
    const int saved = query_->recNo();
    const bool wasEof = query_->eof();
    query_->moveTo(row);
    auto result = read();
    query_->moveTo(saved);
    if (wasEof && !query_->isEmpty()) query_->next();
    return result;
}

QString QueryModel::fieldName(int column) const {
    if (!query_ || !query_->isActive() || column < 0 || column >= query_->fieldCount()) return {};
    return query_->field(column).name();
}

int QueryModel::columnOf(const QString& fieldName) const {
    return query_ && query_->isActive() ? query_->fieldIndex(fieldName) : -1;
}

QVariant QueryModel::valueAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return atRow(row, [&] { return query_->value(column); });
}

QString QueryModel::displayTextAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return atRow(row, [&] { return query_->field(column).displayText(); });
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_ || !query_->isActive() || query_->uniDirectional()) return 0;
    return query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_ || !query_->isActive()) return 0;
    return query_->fieldCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return displayTextAt(index.row(), index.column());
        case Qt::EditRole:
            return valueAt(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const db::FieldType type = query_->field(index.column()).type();
            const bool number = type == db::FieldType::Integer || type == db::FieldType::Float;
            return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        default:
            return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void QueryModel::attachView(QAbstractItemView* view) {
    view_ = view;
    view->setModel(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (query_ && current.isValid() && current.row() != query_->recNo())
                    query_->moveTo(current.row());
            });
    showCurrentRow();
}

void QueryModel::showCurrentRow() {
    if (!view_ || rowCount() == 0) return;  // rows only while the query lives
    const QModelIndex current = view_->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const QModelIndex target = index(query_->recNo(), column);
    if (current != target) view_->setCurrentIndex(target);
    view_->scrollTo(target);
}

// The query changed its rows as a whole: the model has already the new shape when this runs, and
// nothing reads it between the query's change and the signal.
void QueryModel::reset() {
    beginResetModel();
    endResetModel();
    showCurrentRow();
}

void QueryModel::rowEdited(int row) {
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace ui
