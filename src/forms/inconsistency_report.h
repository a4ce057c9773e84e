#pragma once

namespace report {
class Report;
}

// The printed listing of accounting inconsistencies: A4 portrait, a header with the title, the
// company and the period (labels pplbEmpresa and pplbPeriodo, set before printing) and the column
// headings, one detail line per inconsistency whose whole error text wraps and stretches the line,
// and a footer with the issue date and the page number.
void LayoutInconsistencyReport(report::Report& report);
