#pragma once

#include "forms/consult_form5.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class TF_Print_Form5;

namespace report {
class Report;
}

// The export dialog: the user picks a format (Excel or PDF) and a path and saves a report's rows
// or the report itself there. The locate command of the inherited toolbar is the save command;
// the writing is done by a hidden print form that lives as long as the dialog.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    // Set by the caller before the dialog is shown; not owned.
    db::Query* Q_Registro = nullptr;        // the rows saved as Excel
    report::Report* ppRelatorio = nullptr;  // the report saved as PDF
    int NumeroTotalColunas = 0;             // handed over; the save command does not use it

    QLabel* Label1 = nullptr;  // "Formato"
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label2 = nullptr;  // "Caminho"
    QLineEdit* caminho = nullptr;
    QToolButton* b_arquivo = nullptr;
    QFileDialog* SaveDialog1 = nullptr;

    TF_Print_Form5* F_Print_Form5 = nullptr;

    // "&Salvar".
    void B_LocalizaClick(QObject* Sender) override;
    void b_arquivoClick(QObject* Sender);

  protected:
    void FormCreate() override;
    void FormShow() override;
};
