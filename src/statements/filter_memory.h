#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "statements/statement_report.h"

// The filter a user last ran in a statement window on this machine: kept in the operating-system
// user's settings (QSettings, an INI file in the user's configuration folder, "demonstrativo/
// filtros.ini"), one entry per statement and per session company. Only what the user chose is
// kept; whether its codes still exist is checked when it is put back.
struct RememberedFilter {
    int company = -1;
    QString from, to;  // dd/mm/yyyy, as typed
    qint64 group = 0, account = 0;
    QStringList costObjects;
    bool children = false;
    QStringList skipAccounts;  // cash only
    QString classes;           // the checked class letters, "RDCAP" order
    bool detailAccount = true, detailEntries = true;
    bool summary = false;  // "Resumo": the summary by period and chart open the statement
};

namespace filter_memory {

std::optional<RememberedFilter> load(StatementKind kind, qint64 sessionCompany);
void save(StatementKind kind, qint64 sessionCompany, const RememberedFilter& filter);

// The codes of a remembered filter that were not put back (restored: the filter as the window
// shows it after putting it back), one line per field in the session's language: "Empresa: 2",
// "Grupo: 7",
// "Conta contábil: 30", "Objeto de custo: 400, 500", "Desconsidera contas: 12". Empty when
// every code came back.
QStringList droppedCodes(const RememberedFilter& remembered, const RememberedFilter& restored);

}  // namespace filter_memory
