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
};

namespace filter_memory {

std::optional<RememberedFilter> load(StatementKind kind, qint64 sessionCompany);
void save(StatementKind kind, qint64 sessionCompany, const RememberedFilter& filter);

}  // namespace filter_memory
