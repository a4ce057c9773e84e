#pragma once

#include <QString>

namespace report {

class DataPipeline;

// Writes the rows of an open pipeline, from its current row to its end, as CSV (RFC 4180): a header
// line of the field names in upper case, then one line per row; dates as YYYY-MM-DD (with the time
// when not midnight), numbers with a point and no thousands separator, every digit of the decimal
// an amount stands for. The file appears only when complete; a failure leaves any earlier file as
// it was. Throws core::FileError.
void writeCsv(DataPipeline& rows, const QString& path);

}  // namespace report
