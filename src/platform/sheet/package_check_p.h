#pragma once

#include <QString>

namespace sheet {

// libxlsxwriter builds the parts of a workbook in temporary files and does not notice when writing
// one of them fails (a full disk, a file-size limit): the part is then packed cut short and the
// workbook closes without an error. This reads a written package back: every XML part must
// inflate to its stated size and be a whole document, its root element closed. Returns the name
// of the first part that is not (or what is wrong with the package), empty when all are whole.
QString incompletePart(const QString& package);

}  // namespace sheet
