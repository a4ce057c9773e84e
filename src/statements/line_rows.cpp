#include "statements/line_rows.h"

#include "platform/core/error.h"
#include "platform/report/display_format.h"

LineRows::LineRows(report::DataPipeline& source, QStringList breakFields, QStringList values)
    : source_(source), fields_(std::move(breakFields)), values_(std::move(values)) {}

void LineRows::open() {
    source_.open();
    indexes_.clear();
    for (int i = 0; i < values_.size() && i < fields_.size(); ++i) {
        const int index = source_.fieldIndex(fields_[i]);
        if (index < 0)
            throw core::Exception(
                QStringLiteral("Relatório: o campo \"%1\" não existe nos dados.").arg(fields_[i]));
        indexes_.push_back(index);
    }
    skipOthers();
}

void LineRows::next() {
    source_.next();
    skipOthers();
}

// A value compares as the outline wrote it: the plain text of the field.
bool LineRows::belongs() const {
    static const report::DisplayFormat plain;
    QString text;
    for (size_t i = 0; i < indexes_.size(); ++i) {
        text.resize(0);
        plain.append(source_.value(indexes_[i]), text);
        if (text != values_[static_cast<int>(i)]) return false;
    }
    return true;
}

void LineRows::skipOthers() {
    while (!source_.eof() && !belongs()) source_.next();
}
