#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/statement.h"

// The statements of the shared database routines, each in the host database's Oracle text and in
// the SQLite text of the embedded stand-in.
namespace shared_sql {

extern const db::Statement kNomeEmpresa;
extern const db::Statement kLogotipoEmpresa;
extern const db::Statement kUsuarioBanco;
extern const db::Statement kEmpresaAtual;
extern const db::Statement kDataHoraServidor;
extern const db::Statement kDeleteClausulaIn;
// One insert per value column of the work table: the value arrives as text in DADOS.
extern const db::Statement kInsertClausulaInNumero;
extern const db::Statement kInsertClausulaInData;
extern const db::Statement kInsertClausulaInCaracter;

// The lines of the single-value lookup, the same on both engines: the names are pasted, the key
// value is the parameter "1". The caller checks the names first.
QStringList valorCampoLines(const QString& tabela, const QString& campo, const QString& campoChave,
                            const QString& condicao);

}  // namespace shared_sql
