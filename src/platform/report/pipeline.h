#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace report {

// The rows a report is filled from, read forward once. Running a report opens its pipeline and
// closes it at the end, also when the run fails.
class DataPipeline {
  public:
    virtual ~DataPipeline() = default;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
    virtual int fieldCount() const = 0;
    // Case-insensitive; -1 when the pipeline has no such field.
    virtual int fieldIndex(const QString& name) const = 0;
    // The name of a field as the source gives it; empty when the source names none.
    virtual QString fieldName(int index) const {
        (void)index;
        return {};
    }
    // The current row's value; Null is an invalid QVariant.
    virtual QVariant value(int index) const = 0;

    // Called now and then while open() waits for the source to prepare its rows (a statement
    // running on its engine); a source that never waits ignores it.
    virtual void setWaitHandler(std::function<void()> handler) { (void)handler; }
    // Asks the source to stop preparing or reading rows: the open() or next() that runs fails.
    virtual void cancel() {}
};

// Rows held in memory: for tests and for small reports built by code.
class MemoryPipeline : public DataPipeline {
  public:
    explicit MemoryPipeline(QStringList fields, std::vector<std::vector<QVariant>> rows = {})
        : fields_(std::move(fields)), rows_(std::move(rows)) {}
    void addRow(std::vector<QVariant> row) { rows_.push_back(std::move(row)); }

    void open() override {
        open_ = true;
        ++openCount_;
        current_ = 0;
    }
    void close() override { open_ = false; }
    bool eof() const override { return !open_ || current_ >= rows_.size(); }
    void next() override {
        if (current_ < rows_.size()) ++current_;
    }
    int fieldCount() const override { return static_cast<int>(fields_.size()); }
    QString fieldName(int index) const override { return fields_.value(index); }
    int fieldIndex(const QString& name) const override {
        for (int i = 0; i < fields_.size(); ++i)
            if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QVariant value(int index) const override {
        if (current_ >= rows_.size() || index < 0 || index >= static_cast<int>(rows_[current_].size()))
            return {};
        return rows_[current_][index];
    }

    bool isOpen() const { return open_; }
    int openCount() const { return openCount_; }

  private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    size_t current_ = 0;
    bool open_ = false;
    int openCount_ = 0;
};

}  // namespace report
