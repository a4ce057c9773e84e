/* demonstrativo: the financial-statement module of the ERP, loaded by the host as a shared library.
 *
 * The host calls, in this order: load the library (dlopen); DBSync with the handle of its open
 * database connection; Ex_F_RDespesas and Ex_F_RDespesasEmissao any number of times; LibExit once;
 * unload the library (dlclose), which destroys whatever of the module is left, open windows
 * included. Every export runs on the host's GUI thread, inside the host's QApplication; without one
 * every export fails. The module's load sequence runs at the next turn of the host's event loop after
 * loading, or in the host's first call if that comes sooner.
 *
 * The first argument of every export and the third of DBSync are not used (they keep the argument
 * positions of the module's original contract). Each export returns 0 when it succeeded and a
 * non-zero status when a failure escaped it; dm_last_error() then gives the failure's message. */
#ifndef DEMONSTRATIVO_MODULE_H
#define DEMONSTRATIVO_MODULE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The host's open database connection: the name of its Qt SQL connection (QSqlDatabase) in the
 * host's process, and the database session it belongs to, which must be "Default". The module
 * shares that connection and never closes it. */
typedef struct dm_db_handle {
    const char* connection_name;
    const char* session_name;
} dm_db_handle;

enum { DM_OK = 0, DM_FAILED = 1 };

/* Attaches the module to the host's connection, reads and deletes the session parameters the host
 * left in kavel.kavel_session (names beginning with "*BDE*") and switches to their LANGUAGE. */
int DBSync(void* unused1, const dm_db_handle* handle, void* unused3);

/* Open a cash-basis (Ex_F_RDespesas) or accrual-basis (Ex_F_RDespesasEmissao) statement window,
 * modally (returns when it closes) or not. */
int Ex_F_RDespesas(void* unused1, unsigned char modal);
int Ex_F_RDespesasEmissao(void* unused1, unsigned char modal);

/* Releases the module's objects; call once before unloading the library. */
int LibExit(void);

/* The message of the failure that ended the last export that failed on this thread ("" if none). */
const char* dm_last_error(void);

/* Diagnostics for integrators: writes a text describing the module's state (objects alive in their
 * order of creation, objects released, active language, the database component's parameters and
 * attachment) into buffer; returns the length of the whole text. */
int dm_module_state(char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif
