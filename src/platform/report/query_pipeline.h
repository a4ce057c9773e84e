#pragma once

#include "platform/report/pipeline.h"

namespace db {
class Query;
}

namespace report {

// A pipeline over one query of the query layer. Opening it opens the query (so the query's
// before-open binding runs then), read forward only without a row cache; closing closes it.
class QueryPipeline : public DataPipeline {
  public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}
    db::Query& query() const { return query_; }

    void open() override;
    void close() override;
    bool eof() const override;
    void next() override;
    int fieldCount() const override;
    int fieldIndex(const QString& name) const override;
    QString fieldName(int index) const override;
    QVariant value(int index) const override;
    void setWaitHandler(std::function<void()> handler) override;
    void cancel() override;

  private:
    db::Query& query_;
};

}  // namespace report
