#include "platform/report/query_pipeline.h"

#include "platform/db/query.h"

namespace report {

void QueryPipeline::open() {
    if (query_.isActive()) query_.close();
    query_.setUniDirectional(true);
    query_.open();
}

void QueryPipeline::close() {
    query_.close();
}
bool QueryPipeline::eof() const {
    return !query_.isActive() || query_.eof();
}
void QueryPipeline::next() {
    query_.next();
}
int QueryPipeline::fieldCount() const {
    return query_.fieldCount();
}
int QueryPipeline::fieldIndex(const QString& name) const {
    return query_.fieldIndex(name);
}
QString QueryPipeline::fieldName(int index) const {
    return index >= 0 && index < query_.fieldCount() ? query_.field(index).name() : QString();
}
QVariant QueryPipeline::value(int index) const {
    return query_.value(index);
}
void QueryPipeline::setWaitHandler(std::function<void()> handler) {
    query_.onWait = std::move(handler);
}
void QueryPipeline::cancel() {
    query_.cancel();
}

}  // namespace report
