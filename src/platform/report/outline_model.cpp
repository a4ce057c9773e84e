#include "platform/report/outline_model.h"

#include "platform/report/outline.h"

namespace report {

OutlineModel::OutlineModel(QObject* parent) : QAbstractItemModel(parent) {}

void OutlineModel::setTotalTitles(const QStringList& titles) {
    if (titles.size() != totalTitles_.size()) {
        beginResetModel();
        totalTitles_ = titles;
        endResetModel();
        return;
    }
    totalTitles_ = titles;
    emit headerDataChanged(Qt::Horizontal, 2, columnCount() - 1);
}

void OutlineModel::setTitles(const QString& title, const QString& page) {
    title_ = title;
    page_ = page;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void OutlineModel::clear() {
    beginResetModel();
    parents_.clear();
    rows_.clear();
    children_.clear();
    roots_.clear();
    open_.clear();
    endResetModel();
}

void OutlineModel::setSource(std::function<const Outline*()> outline, std::function<int()> generation) {
    source_ = std::move(outline);
    generationOf_ = std::move(generation);
    generation_ = -1;
    clear();
}

void OutlineModel::sync() {
    const Outline* current = this->outline();
    const int generation = generationOf_ ? generationOf_() : 0;
    if (!current || generation != generation_ || current->size() < entryCount()) {
        clear();
        generation_ = generation;
        if (!current) return;
    }
    const Outline& outline = *current;
    // Totals that became known: the rows show them now.
    if (!open_.empty() && columnCount() > 2) {
        std::vector<int> still;
        for (int e : open_) {
            if (!outline.isClosed(e)) {
                still.push_back(e);
                continue;
            }
            emit dataChanged(indexOfEntry(e, 2), indexOfEntry(e, columnCount() - 1));
        }
        open_.swap(still);
    }
    // New entries come after the ones known, each after its parent.
    for (int e = entryCount(); e < outline.size(); ++e) {
        const int parent = outline.entry(e).parent;
        const std::vector<int>& siblings = childrenOf(parent);
        const int row = static_cast<int>(siblings.size());
        beginInsertRows(parent < 0 ? QModelIndex() : indexOfEntry(parent), row, row);
        parents_.push_back(parent);
        rows_.push_back(row);
        children_.emplace_back();
        (parent < 0 ? roots_ : children_[static_cast<size_t>(parent)]).push_back(e);
        if (!outline.isClosed(e)) open_.push_back(e);
        endInsertRows();
    }
}

int OutlineModel::entryOf(const QModelIndex& index) const {
    if (!index.isValid()) return -1;
    const auto e = static_cast<int>(index.internalId());
    return e < entryCount() ? e : -1;
}

QModelIndex OutlineModel::indexOfEntry(int entry, int column) const {
    if (entry < 0 || entry >= entryCount()) return {};
    return createIndex(rows_[static_cast<size_t>(entry)], column, static_cast<quintptr>(entry));
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const {
    const int p = parent.isValid() ? entryOf(parent) : -1;
    if (parent.isValid() && p < 0) return {};
    const std::vector<int>& c = childrenOf(p);
    if (row < 0 || row >= static_cast<int>(c.size()) || column < 0 || column >= columnCount()) return {};
    return createIndex(row, column, static_cast<quintptr>(c[static_cast<size_t>(row)]));
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const {
    const int e = entryOf(child);
    if (e < 0) return {};
    return indexOfEntry(parents_[static_cast<size_t>(e)]);
}

int OutlineModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    const int p = parent.isValid() ? entryOf(parent) : -1;
    if (parent.isValid() && p < 0) return 0;
    return static_cast<int>(childrenOf(p).size());
}

int OutlineModel::columnCount(const QModelIndex&) const {
    return 2 + static_cast<int>(totalTitles_.size());
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const {
    const int e = entryOf(index);
    const Outline* outline_ = outline();
    if (e < 0 || !outline_ || e >= outline_->size()) return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole && column > 0) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (column == 0) return outline_->title(e).toString();
    if (column == 1) return outline_->entry(e).page;
    if (!outline_->isClosed(e)) return {};
    const std::vector<Money> totals = outline_->totals(e);
    const auto t = static_cast<size_t>(column - 2);
    return t < totals.size() ? amounts_.formatMoney(totals[t]) : QVariant();
}

QVariant OutlineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return title_;
    if (section == 1) return page_;
    return section - 2 < totalTitles_.size() ? totalTitles_[section - 2] : QVariant();
}

}  // namespace report
