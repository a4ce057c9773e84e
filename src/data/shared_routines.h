#pragma once

#include <QString>

#include "platform/core/datetime.h"
#include "platform/core/variant.h"

class QImage;

// Free routines shared by every window: each reads one fact of the host's database, or writes one
// value of a list into the work table KAVEL.CLAUSULA_IN, through a query object of its own on the
// database "Data_Base". None keeps state between calls; none commits.

// The company's name in upper case (letters a to z only); "<Todas>" for a code of 0 or less, without
// touching the database; an empty text when the company does not exist.
QString GetNomeEmpresa(double Empresa);

// The logo of the session's current company; a null image when there is none. Never fails.
QImage GetLogotipoEmpresa();

// The database user of the connection.
QString GetUsuarioBanco();

// The value of Campo in the row of Tabela whose CampoChave equals Valor (bound as text), with the
// extra condition Condicao when not empty; Null when no row has it. The three names are fixed
// identifiers of the database chosen by the code; anything else is refused before a query runs.
core::Variant GetValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                            const QString& Condicao, const core::Variant& Valor);

// The session's current company as a 32-bit integer (0 when the session has none).
core::Variant GetEmpresaAtual();

// The database server's date and time of day.
core::DateTime GetDataHoraServidor();

// Empties the list of the work table under the key.
void DeleteClausulaIn(int Chave);

// Adds one value to the list under the key: numbers go to NUMERO, dates to DATA, text to CARACTER,
// the value travelling as text; any other kind fails with "Tipo de dado inválido!" and writes nothing.
void InsertClausulaIn(int Chave, const core::Variant& Valor);
