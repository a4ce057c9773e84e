// The C exports a host calls. A failure never crosses this boundary as an exception: it becomes a
// status, and its message is kept for dm_last_error().
#include <QApplication>
#include <QByteArray>
#include <cstring>

#include "data/datamodule_library.h"
#include "demonstrativo/module.h"
#include "host/dbsync.h"
#include "host/module.h"
#include "host/statement_windows.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"

#define DM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
thread_local QByteArray g_lastError;
// Set by LibExit: the diagnostics then report the released module instead of loading it again.
bool g_exited = false;

template <typename F>
int run(F&& body) {
    g_lastError.clear();
    try {
        // A host that loaded the module before creating its application gets the load sequence now.
        if (!host::ModuleInitialized()) {
            if (!QApplication::instance())
                throw core::Exception(QStringLiteral("The host has no QApplication"));
            host::InitializeModule();
        }
        body();
        return DM_OK;
    } catch (const core::Exception& e) {
        g_lastError = e.message().toUtf8();
    } catch (const std::exception& e) {
        g_lastError = e.what();
    } catch (...) {
        g_lastError = "Unknown failure";
    }
    if (g_lastError.isEmpty()) g_lastError = "Failure";
    return DM_FAILED;
}

// The load sequence runs at the host's first call into the module, not in the library's load
// notification: there the static objects of the module's other units may not be initialised yet.
void ensureInitialized() {
    g_exited = false;
    if (host::ModuleInitialized()) return;
    if (!QApplication::instance()) throw core::Exception(QStringLiteral("The host has no QApplication"));
    host::InitializeModule();
}

__attribute__((destructor)) void onUnload() {
    // What LibExit leaves (the multi-selection dialog, non-modal windows) goes with the application
    // object; without a running application there is nothing left to draw on or release safely.
    if (QCoreApplication::instance() && host::ModuleInitialized()) ui::app().releaseAll();
}
}  // namespace

DM_EXPORT int DBSync(void*, const dm_db_handle* handle, void*) {
    return run([handle] {
        if (!handle || !handle->connection_name)
            throw core::DatabaseError(QStringLiteral("Invalid database handle"));
        db::HostHandle h{QString::fromUtf8(handle->connection_name),
                         handle->session_name ? QString::fromUtf8(handle->session_name) : QString()};
        host::DBSync(h);
    });
}

DM_EXPORT int Ex_F_RDespesas(void*, unsigned char modal) {
    return run([modal] { OpenCashStatement(modal != 0); });
}

DM_EXPORT int Ex_F_RDespesasEmissao(void*, unsigned char modal) {
    return run([modal] { OpenAccrualStatement(modal != 0); });
}

DM_EXPORT int LibExit(void) {
    return run([] {
        host::LibExit();
        g_exited = true;
    });
}

DM_EXPORT const char* dm_last_error(void) {
    return g_lastError.constData();
}

DM_EXPORT int dm_module_state(char* buffer, int size) {
    if (QApplication::instance() && !g_exited) ensureInitialized();
    QString text;
    text += QStringLiteral("alive=") + host::ModuleObjectsAlive().join(QLatin1Char(',')) + QLatin1Char('\n');
    text += QStringLiteral("released=") + host::ModuleObjectsReleased().join(QLatin1Char(',')) +
            QLatin1Char('\n');
    if (DataModule_Library) {
        text +=
            QStringLiteral("language=%1\n").arg(DataModule_Library->siLangDispatcher_Main->activeLanguage());
        text += QStringLiteral("attached=%1\n").arg(DataModule_Library->Database1->isAttached() ? 1 : 0);
        for (const QString& line : DataModule_Library->Database1->params()) {
            // Passwords stay out of the diagnostics.
            const QString name = line.section(QLatin1Char('='), 0, 0);
            if (name.compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0)
                text += QStringLiteral("param=%1=***\n").arg(name);
            else
                text += QStringLiteral("param=") + line + QLatin1Char('\n');
        }
    }
    const QByteArray utf8 = text.toUtf8();
    if (buffer && size > 0) {
        const int n = std::min<int>(size - 1, utf8.size());
        std::memcpy(buffer, utf8.constData(), n);
        buffer[n] = '\0';
    }
    return utf8.size();
}
