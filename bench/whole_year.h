#pragma once

// The statement window as the benchmarks fill it: the whole year 2024 of the demo databases, every
// company and class of account, in the print mode asked for.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include "statements/statement_window.h"

inline void fillWholeYear(TStatementWindow& window, bool detalharConta = true,
                          bool detalharLancamentos = true) {
    window.show();
    window.DBLookupComboBox1->setCurrentIndex(window.DBLookupComboBox1->findData(0));
    window.AdrockDateTimeEdit1->setText(QStringLiteral("01/01/2024"));
    window.AdrockDateTimeEdit2->setText(QStringLiteral("31/12/2024"));
    for (QCheckBox* b :
         {window.rbtnReceitas, window.rbtnDespesas, window.rbtnCusto, window.rbtnAtivo, window.rbtnPassivo})
        b->setChecked(true);
    window.CheckBox3->setChecked(detalharConta);
    window.CheckBox4->setChecked(detalharLancamentos);
    window.ckResumo->setChecked(false);
    window.ResolveFilter();
}
