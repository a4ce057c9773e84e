#pragma once

#include <QString>

#include "forms/single_form5.h"

class QFrame;
class QPrintDialog;
class QPrinter;
class QTableView;

namespace db {
class Query;
class SqlLines;
}  // namespace db

// A query window: a locate command that first runs the exit validation of the field being edited,
// detail, print and chart commands for descendants to bind, and sorting a query by a grid's title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QFrame* Divider1 = nullptr;
    QToolButton* B_Localiza = nullptr;  // "&Localizar"
    QToolButton* b_detalhe = nullptr;   // "&Detalhes", no action here
    QToolButton* b_imprime = nullptr;   // "&Imprime", no action here
    QToolButton* b_grafico = nullptr;   // "&Gráfico", hidden, no action here

    // The printer dialog, created when first asked for.
    QPrintDialog* PrintDialog1();

    // Clears the active control so that the exit validation of the field being edited runs;
    // a failed validation ends the command with a silent abort (the failure was shown already).
    // Descendants call it first, then locate or save.
    virtual void B_LocalizaClick(QObject* Sender);

    // Sorts the query by the field of a clicked grid title and reopens it. The query's text
    // follows the marker convention: "/* Clausula WHERE */" and "/* Clausula ORDER BY */" lines.
    void CliqueTitulo(db::Query& query, const QString& fieldName);
    // The same for a column of a grid that shows a query (through a ui::QueryModel).
    void CliqueTitulo(QTableView* grid, int column);
    // Binds CliqueTitulo to the title clicks of such a grid.
    void BindTitleClicks(QTableView* grid);

    // The text change of a title click: everything from the last ORDER BY marker on is replaced
    // (both markers are appended to a text without one), then the marker and the ORDER BY line.
    static void SortByTitle(db::SqlLines& sql, const QString& fieldName);

  private:
    QPrinter* printer_ = nullptr;
    QPrintDialog* printDialog_ = nullptr;
};
