#pragma once

#include <QString>

namespace db {
class Query;
}

// Writes the rows of an open query as CSV (RFC 4180): a header line of the field names in upper case,
// then one line per row; dates as YYYY-MM-DD (with the time when not midnight), numbers with a point
// and no thousands separator. The file appears only when complete; a failure leaves any earlier file
// as it was. Throws core::FileError.
void writeCsv(db::Query& query, const QString& path);
