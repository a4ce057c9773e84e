#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "forms/print_form5.h"
#include "statements/statement_filter_panel.h"

namespace db {
class Query;
}
namespace report {
class Device;
class FillContext;
class QueryPipeline;
}  // namespace report

// What the two financial statement windows share: the filter panel over the statement query
// Q_Relatorio, laid out by ppReport in groups of financial group, ledger account and cost object with
// debit, credit and balance totals, previewed or printed through the report print form. The kind
// chooses the caption, the query, the panel's wording and the report's header and footer.
class TStatementWindow : public TF_Print_Form5, public TStatementFilterPanel {
    Q_OBJECT
  public:
    TStatementWindow(QWidget* parent, StatementKind kind);
    ~TStatementWindow() override;

    std::unique_ptr<db::Query> Q_Relatorio;
    std::unique_ptr<report::Report> ppReport;
    // "Resumo": the statement opens with its summary by period and chart (and its spreadsheet with
    // the worksheet of the summary).
    QCheckBox* ckResumo = nullptr;

    // The print action of both toolbar buttons: B_Visualiza previews, any other sender prints.
    void B_VisualizaClick(QObject* Sender) override;
    void Q_RelatorioBeforeOpen();
    // The footers' hooks: balances and the cost-object subtotal, in the filling at hand.
    void ppRodapeObjCustoBeforePrint(report::FillContext& fill);
    void ppGroupFooterBand2BeforePrint(report::FillContext& fill);
    void ppGroupFooterBand1BeforePrint(report::FillContext& fill);
    void ppSummaryBand1BeforePrint(report::FillContext& fill);

    // For the command line and the host: runs the print action into an output (a report::PdfDevice
    // with its file, a report::PrinterDevice with its options) as the buttons do: the filter is
    // resolved, the header set, the report filled into the output and the query closed. Failing
    // checks raise as in the window.
    void PrintTo(report::Device& output);
    // The statement as a spreadsheet that reads as the report does in the chosen print mode (its
    // headers, movements and totals with the report's sums, in outline levels; report::writeSheet),
    // to an xlsx file: the filter is resolved and the report run as for printing. Returns the rows
    // written below the headings.
    qint64 SaveReportSheet(const QString& fileName);
    // The first half of the print action: the filter resolved, the work table filled and the
    // captions set; afterwards Q_Relatorio is ready to open (its parameters bind on opening).
    void ResolveFilter();

    // The movements behind one total line of a statement printed without them, in a second preview:
    // the same filter narrowed to the line's group and account, and only the rows of the line's
    // values (keys: group, account and cost object, outermost first, as the outline writes them;
    // titles: their titles for the header). Its totals are the line's.
    void DrillDown(const QStringList& keys, const QStringList& titles);

    // Whether the window opens with the filter its user last ran (per statement and session company,
    // in the user's settings) and keeps each filter that runs. The windows the host opens do; the
    // command line's do not.
    void setRememberFilter(bool remember) { rememberFilter_ = remember; }

    // In the print modes without movement lines the database sums the rows at the level of the
    // printed lines. Off, every movement is read and summed by the report, as in the other modes:
    // the reference the sums are held to.
    bool sumsInDatabase = true;
    bool remembersFilter() const { return rememberFilter_; }

  protected:
    void FormShow(QObject* Sender) override;
    // In the print modes that hide the movements, a double click on a total line drills down.
    void PreparePreview(TF_Preview& preview) override;

  private:
    // The print action up to its output, which fill makes: the query is closed when it ends.
    void runReport(const std::function<void()>& fill);
    // The header texts, marks, print mode, logo and user of a report of this window, set before it
    // is filled.
    void prepareReport(report::Report& r, bool detalharConta, bool detalharLancamentos);
    void setDocumentProperties(report::Report& r);
    void rememberFilter();
    // The report's summary pages and worksheet as the option says, for the filter resolved.
    void armSummary();
    std::unique_ptr<report::QueryPipeline> ppRelatorio_;
    bool logoFilled_ = false;
    bool rememberFilter_ = false;
    qint64 sessionCompany_ = 0;  // the session's company when the window showed
};
