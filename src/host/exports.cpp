// The C exports a host calls. A failure never crosses this boundary as an exception: it becomes a
// status, and its message is kept for dm_last_error().
#include <QApplication>
#include <QByteArray>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "data/datamodule_library.h"
#include "demonstrativo/module.h"
#include "host/dbsync.h"
#include "host/module.h"
#include "host/statement_windows.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/language.h"

#define DM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The message of the last failure, per calling thread. Not a thread_local: a thread_local with a
// destructor keeps the library mapped after dlclose (the C library cannot unload code that a
// living thread's exit will still run), and then nothing of the module is ever released.
class LastErrors {
  public:
    void set(QByteArray message) {
        const std::lock_guard lock(mutex_);
        messages_[std::this_thread::get_id()] = std::move(message);
    }
    const char* get() {
        const std::lock_guard lock(mutex_);
        // The text stays valid until this thread's next call into the module.
        return messages_[std::this_thread::get_id()].constData();
    }

  private:
    std::mutex mutex_;
    std::map<std::thread::id, QByteArray> messages_;
};
LastErrors g_lastErrors;

// The windows need the host's QApplication; a QGuiApplication or a QCoreApplication (QApplication::
// instance() is the inherited QCoreApplication::instance() and answers for them too) is refused.
void requireQApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const char* what = !QCoreApplication::instance() ? "no application object"
                       : qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? "a QGuiApplication"
                                                                                      : "a QCoreApplication";
    throw core::Exception(QStringLiteral("The module's windows need the host's QApplication; the host has %1")
                              .arg(QLatin1String(what)));
}

// Carries the load sequence to the host's event loop; deleted at unload so that a sequence still
// waiting never runs code that is gone. Plain values: the load hook may run before this file's
// dynamic initialisation.
QObject* g_loadSequence = nullptr;
bool g_loadSequenceDue = false;

template <typename F>
int run(F&& body, bool load = true) {
    QByteArray message;
    try {
        requireQApplication();
        // A host that calls before its event loop turned gets the load sequence now, and it does not
        // run again from there, after a LibExit perhaps.
        g_loadSequenceDue = false;
        if (load) host::InitializeModule();
        body();
        g_lastErrors.set({});
        return DM_OK;
    } catch (const core::Exception& e) {
        message = e.message().toUtf8();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown failure";
    }
    g_lastErrors.set(message.isEmpty() ? QByteArray("Failure") : message);
    return DM_FAILED;
}

// The load sequence cannot run inside the load notification itself: the static objects of the
// module's other units are initialised after this one's, and windows would be created while the
// dynamic loader holds its lock. It runs at the next turn of the host's event loop instead, or at
// the host's first call if that comes sooner.
__attribute__((constructor)) void onLoad() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) return;
    g_loadSequence = new QObject();
    g_loadSequence->moveToThread(application->thread());
    g_loadSequenceDue = true;
    QMetaObject::invokeMethod(
        g_loadSequence,
        // Nothing may escape into the host's event loop; a failure waits for dm_last_error.
        [] {
            if (g_loadSequenceDue) run([] {});
        },
        Qt::QueuedConnection);
}

__attribute__((destructor)) void onUnload() {
    delete std::exchange(g_loadSequence, nullptr);
    host::UnloadModule();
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
    return run([] { host::LibExit(); }, false);
}

DM_EXPORT const char* dm_last_error(void) {
    return g_lastErrors.get();
}

DM_EXPORT int dm_module_state(char* buffer, int size) {
    // Describes the module as it is; it never runs the load sequence itself.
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
