#pragma once

#include <QStringList>
#include <vector>

#include "platform/report/pipeline.h"

// The rows of one total line of a statement: the rows of a source whose group values (the break
// fields of the report's groups, outermost first, as the report's outline writes them) are those of
// the line; the other rows are passed over. A drill-down reads the statement's query through it,
// so that the rows are exactly those the line sums, whatever the query narrows itself.
class LineRows : public report::DataPipeline {
  public:
    LineRows(report::DataPipeline& source, QStringList breakFields, QStringList values);

    void open() override;
    void close() override { source_.close(); }
    bool eof() const override { return source_.eof(); }
    void next() override;
    int fieldCount() const override { return source_.fieldCount(); }
    int fieldIndex(const QString& name) const override { return source_.fieldIndex(name); }
    QString fieldName(int index) const override { return source_.fieldName(index); }
    QVariant value(int index) const override { return source_.value(index); }
    void setWaitHandler(std::function<void()> handler) override {
        source_.setWaitHandler(std::move(handler));
    }
    void cancel() override { source_.cancel(); }

  private:
    bool belongs() const;
    void skipOthers();

    report::DataPipeline& source_;
    QStringList fields_;
    QStringList values_;
    std::vector<int> indexes_;
};
