#include "platform/ui/query_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>
#include <numeric>

#include "platform/db/query.h"
#include "platform/ui/catalogue.h"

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

void QueryModel::setValueAt(int row, int column, const QVariant& value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    const int saved = query_->recNo();
    const bool wasEof = query_->eof();
    query_->moveTo(row);
    query_->setValue(column, value);
    query_->moveTo(saved);
    if (wasEof && !query_->isEmpty()) query_->next();
}

void QueryModel::setCheckColumn(int column) {
    beginResetModel();
    checkColumn_ = column;
    endResetModel();
}

void QueryModel::setForeground(std::function<QColor(int row, int column)> colour) {
    foreground_ = std::move(colour);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int QueryModel::queryRow(int displayRow) const {
    if (order_.empty() || displayRow < 0 || displayRow >= static_cast<int>(order_.size())) return displayRow;
    return order_[displayRow];
}

int QueryModel::displayRow(int queryRow) const {
    if (position_.empty() || queryRow < 0 || queryRow >= static_cast<int>(position_.size())) return queryRow;
    return position_[queryRow];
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
    const int row = queryRow(index.row());
    const bool check = index.column() == checkColumn_;
    switch (role) {
        case Qt::DisplayRole:
            return check ? QVariant() : QVariant(displayTextAt(row, index.column()));
        case Qt::EditRole:
            return valueAt(row, index.column());
        case Qt::CheckStateRole:
            if (!check) return {};
            return displayTextAt(row, index.column()) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole: {
            const QColor colour = foreground_ ? foreground_(row, index.column()) : QColor();
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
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
    // A check-box column has no title.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == checkColumn_ ? QString() : columnTitle(fieldName(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == checkColumn_)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != checkColumn_ ||
        index.row() >= rowCount())
        return false;
    setValueAt(queryRow(index.row()), index.column(), value.toInt() == Qt::Checked ? 1 : 0);
    return true;
}

void QueryModel::computeOrder() {
    order_.clear();
    position_.clear();
    const int rows = rowCount();
    if (sortColumn_ < 0 || sortColumn_ >= columnCount() || rows == 0) return;
    std::vector<QVariant> keys(rows);
    for (int r = 0; r < rows; ++r) keys[r] = valueAt(r, sortColumn_);
    const auto less = [](const QVariant& a, const QVariant& b) {
        if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    };
    order_.resize(rows);
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int x, int y) {
        return sortOrder_ == Qt::AscendingOrder ? less(keys[x], keys[y]) : less(keys[y], keys[x]);
    });
    position_.resize(rows);
    for (int d = 0; d < rows; ++d) position_[order_[d]] = d;
}

void QueryModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rows;
    rows.reserve(before.size());
    for (const QModelIndex& i : before) rows.push_back(queryRow(i.row()));
    sortColumn_ = column;
    sortOrder_ = order;
    computeOrder();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(displayRow(rows[static_cast<size_t>(i)]), before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void QueryModel::attachView(QAbstractItemView* view) {
    view_ = view;
    view->setModel(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (query_ && current.isValid() && queryRow(current.row()) != query_->recNo())
                    query_->moveTo(queryRow(current.row()));
            });
    showCurrentRow();
}

void QueryModel::showCurrentRow() {
    if (!view_ || rowCount() == 0) return;  // rows only while the query lives
    const QModelIndex current = view_->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const QModelIndex target = index(displayRow(query_->recNo()), column);
    if (current != target) view_->setCurrentIndex(target);
    view_->scrollTo(target);
}

// The query changed its rows as a whole: the model has already the new shape when this runs, and
// nothing reads it between the query's change and the signal.
void QueryModel::reset() {
    computeOrder();
    beginResetModel();
    endResetModel();
    showCurrentRow();
}

void QueryModel::rowEdited(int row) {
    if (row < 0 || row >= rowCount()) return;
    const int shown = displayRow(row);
    emit dataChanged(index(shown, 0), index(shown, columnCount() - 1));
}

}  // namespace ui
