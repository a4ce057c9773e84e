#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/ui/catalogue.h"
#include "statements/filter_memory.h"
#include "statements/period_presets.h"
#include "statements/statement_report.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class TNumEdit;

namespace db {
class Query;
}

// The filter panel of the financial statement windows: company, period, financial group, ledger
// account, cost objects (with or without their descendants), in the cash window also the ledger
// accounts to leave out, the account classes and the two detail options. A statement window derives
// from it next to its report print form; the panel builds its controls on that window, validates
// the group and the account when their fields are left, offers the searches, turns the filter into
// the work-table lists and the query's parameters, and gives the header texts.
class TStatementFilterPanel {
  public:
    TStatementFilterPanel(QDialog* window, StatementKind kind);
    virtual ~TStatementFilterPanel();
    TStatementFilterPanel(const TStatementFilterPanel&) = delete;
    TStatementFilterPanel& operator=(const TStatementFilterPanel&) = delete;

    StatementKind statementKind() const { return kind_; }

    // The panel's components, by their names.
    QFrame* Panel1 = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;    // companies of Q_Empresa; the item data is the code
    QLineEdit* AdrockDateTimeEdit1 = nullptr;  // period start, dd/mm/yyyy
    QLineEdit* AdrockDateTimeEdit2 = nullptr;  // period end
    TNumEdit* NumEdit1 = nullptr;              // financial group, 0 for all
    QToolButton* SpeedButton8 = nullptr;
    QLabel* Label5 = nullptr;      // group description
    TNumEdit* NumEdit2 = nullptr;  // ledger account, 0 for all
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label6 = nullptr;                         // account description
    QPlainTextEdit* memDesconsideraContas = nullptr;  // cash only
    QToolButton* SpeedButton3 = nullptr;              // cash only
    QPlainTextEdit* Memo1 = nullptr;                  // cost objects, one code a line
    QToolButton* SpeedButton2 = nullptr;
    QCheckBox* ckObjetosFilhos = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // print options
    QCheckBox* CheckBox3 = nullptr;  // detail by account
    QCheckBox* CheckBox4 = nullptr;  // detail by entries
    QGroupBox* GroupBox2 = nullptr;  // account classes
    QCheckBox* rbtnReceitas = nullptr;
    QCheckBox* rbtnDespesas = nullptr;
    QCheckBox* rbtnCusto = nullptr;
    QCheckBox* rbtnAtivo = nullptr;
    QCheckBox* rbtnPassivo = nullptr;
    // The ready-made periods, beside the period (F4 in a date field opens them too).
    QToolButton* SpeedButtonPeriodo = nullptr;
    QMenu* PopupPeriodo = nullptr;

    // The companies the user may see, and "<Todas>" with code 0.
    db::Query& Q_Empresa() { return *qEmpresa_; }
    // Looks one listed cost object up.
    db::Query& Q_ValidaObjetoCusto() { return *qValidaObjetoCusto_; }

    // Handlers, by the windows' names.
    void NumEdit1Exit();
    void NumEdit2Exit();
    void NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void NumEdit2KeyDown(int& key, Qt::KeyboardModifiers shift);
    void Memo1KeyDown(int& key, Qt::KeyboardModifiers shift);                  // F3 searches
    void memDesconsideraContasKeyDown(int& key, Qt::KeyboardModifiers shift);  // F3 searches (cash)
    void SpeedButton8Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // Opens the menu of ready-made periods under the period's fields.
    void SpeedButtonPeriodoClick();
    // Puts a ready-made period, counted from the server's date, into the two date fields.
    void SetPeriodPreset(PeriodPreset preset);

    // The filter as the user set it, and back. Putting it back leaves blank what would not pass
    // now: a company not in the list, a group or cost object that no longer exists, an account
    // that no longer exists or would be refused; nothing is shown or refused.
    RememberedFilter CurrentFilter() const;
    void RestoreFilter(const RememberedFilter& filter);

    // What filter resolution hands to the report header.
    struct Captions {
        QString objetoCusto;
        QString desconsideraContas;
    };
    // Checks the period, closes the query, refills the work-table lists (key 1, and key 2 when
    // disregarding accounts) and sets the query's CODIGO_OBJETO_CUSTO. A check that fails shows its
    // box and raises core::Abort; a disregard line that is not a number raises the conversion error.
    Captions ResolveStatementFilter(db::Query& statementQuery, bool disregardAccounts);
    // Binds the filter onto the statement query's parameters (before it opens).
    void BindStatementParameters(db::Query& statementQuery);

    // Values of the filter.
    int companyCode() const;
    QString companyText() const;
    double groupCode() const;
    double accountCode() const;
    // The period bound of a date field; false when the field is empty.
    bool periodStart(double* date) const;
    bool periodEnd(double* date) const;

    // The select texts of the searches (the group restriction written as a whole number).
    static QString groupSearchSql();
    static QString accountSearchSql(double group);
    static QString costObjectSearchSql();

  protected:
    // The show step of the panel: fills the company list and selects the session's company; the
    // accrual window starts both dates at the server's date.
    void FilterPanelShow();
    // The tab order of the panel and the option boxes, then the given toolbar buttons (the accrual
    // window puts its toolbar first).
    void setFilterTabOrder(const QList<QWidget*>& toolbar, bool toolbarFirst);

  private:
    void buildControls();
    QLabel* fieldLabel(ui::TextId caption, int fieldX, int y);
    void warnAndRefocus(QWidget* control, const QString& text);

    QDialog* window_;
    StatementKind kind_;
    std::unique_ptr<db::Query> qEmpresa_;
    std::unique_ptr<db::Query> qValidaObjetoCusto_;
};
