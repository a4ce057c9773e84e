// The real library, loaded as a host loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include "demonstrativo/module.h"
#include "support/build_paths.h"
#include "support/host_db.h"
#include "support/qt_app.h"

namespace {

class LoadedModule {
  public:
    LoadedModule() {
        qtApp();
        handle_ = dlopen(QFile::encodeName(build_paths::library()).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) ADD_FAILURE() << dlerror();
    }
    ~LoadedModule() {
        if (handle_) dlclose(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    // Unloads the library now (the destructor then has nothing left to do).
    void unload() {
        if (handle_) dlclose(handle_);
        handle_ = nullptr;
    }
    template <typename F>
    F symbol(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle_, name));
    }
    int dbSync(const char* connection, const char* session) const {
        const dm_db_handle h{connection, session};
        return symbol<decltype(&DBSync)>("DBSync")(nullptr, &h, nullptr);
    }
    int libExit() const { return symbol<decltype(&LibExit)>("LibExit")(); }
    int cash(bool modal) const { return symbol<decltype(&Ex_F_RDespesas)>("Ex_F_RDespesas")(nullptr, modal); }
    int accrual(bool modal) const {
        return symbol<decltype(&Ex_F_RDespesasEmissao)>("Ex_F_RDespesasEmissao")(nullptr, modal);
    }
    QString lastError() const {
        return QString::fromUtf8(symbol<decltype(&dm_last_error)>("dm_last_error")());
    }
    // The module's state: key -> values, in order.
    QMap<QString, QStringList> state() const {
        const auto stateOf = symbol<decltype(&dm_module_state)>("dm_module_state");
        QByteArray buffer(stateOf(nullptr, 0) + 1, '\0');
        stateOf(buffer.data(), buffer.size());
        QMap<QString, QStringList> out;
        for (const QString& line :
             QString::fromUtf8(buffer.constData()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out[line.section(QLatin1Char('='), 0, 0)] << line.section(QLatin1Char('='), 1);
        return out;
    }
    QStringList params() const { return state().value(QStringLiteral("param")); }
    QString language() const { return state().value(QStringLiteral("language")).value(0); }
    QStringList alive() const {
        return state().value(QStringLiteral("alive")).value(0).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

  private:
    void* handle_ = nullptr;
};

void addSessionRow(const TempHostDb& host, const QString& name, const QVariant& value, int order) {
    host.exec(QStringLiteral("INSERT INTO kavel.kavel_session (name, c_value, n_value) VALUES (?, ?, ?)"),
              {name, value, order});
}

int sessionRows(const TempHostDb& host) {
    return host.scalar(QStringLiteral("SELECT count(*) FROM kavel.kavel_session")).toInt();
}

const QStringList kModuleObjects = {
    "F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
    "F_Erro",           "DataModule_Library"};

TEST(ModuleLifecycle, TheLoadSequenceRunsAtTheHostsNextEventLoopTurnAndLibExitReleasesInOrder) {
    LoadedModule module;
    // Loading only schedules it; asking for the state creates nothing.
    EXPECT_EQ(module.alive(), QStringList());
    QCoreApplication::processEvents();
    EXPECT_EQ(module.alive(), kModuleObjects);
    ASSERT_EQ(module.libExit(), DM_OK);
    const QStringList released = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                                  "DataModule_Library"};
    EXPECT_EQ(module.state().value(QStringLiteral("released")).value(0).split(QLatin1Char(',')), released);
    // The multi-selection dialog goes with the application object when the module is unloaded.
    EXPECT_EQ(module.alive(), QStringList{QStringLiteral("F_PesquisaGlobal5Report")});
}

TEST(ModuleLifecycle, AHostThatCallsBeforeItsEventLoopTurnsGetsTheLoadSequenceOnceAtThatCall) {
    TempHostDb host;
    LoadedModule module;
    ASSERT_EQ(module.dbSync(host.connectionName().toUtf8().constData(), "Default"), DM_OK)
        << module.lastError().toStdString();
    EXPECT_EQ(module.alive(), kModuleObjects);
    ASSERT_EQ(module.libExit(), DM_OK);
    // The turn of the event loop that follows does not load the module again behind LibExit.
    QCoreApplication::processEvents();
    EXPECT_EQ(module.alive(), QStringList{QStringLiteral("F_PesquisaGlobal5Report")});
}

TEST(ModuleLifecycle, DBSyncTakesOverTheSessionParametersAndTheLanguage) {
    struct Row {
        QString name;
        QVariant value;
        int order;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        QStringList params;
        QString language;
        int rowsLeft;
    };
    const Case cases[] = {
        {"no rows", {}, {}, "1", 0},
        {"language 3", {{"*BDE*LANGUAGE", "3", 1}}, {"LANGUAGE=3"}, "3", 0},
        {"a character before the prefix", {{"x*BDE*LANGUAGE", "3", 1}}, {}, "1", 1},
        {"the prefix in lower case", {{"*bde*LANGUAGE", "3", 1}}, {}, "1", 1},
        {"the prefix before and after", {{"*BDE*LANGUAGE*BDE*", "2", 1}}, {"LANGUAGE=2"}, "2", 0},
        {"language not a whole number", {{"*BDE*LANGUAGE", "abc", 1}}, {"LANGUAGE=abc"}, "1", 0},
        {"language empty", {{"*BDE*LANGUAGE", QVariant(), 1}}, {"LANGUAGE="}, "1", 0},
        {"the same name twice",
         {{"*BDE*LANGUAGE", "3", 1}, {"*BDE*LANGUAGE", "2", 2}},
         {"LANGUAGE=3", "LANGUAGE=2"},
         "3",
         0},
        {"rows in n_value order",
         {{"*BDE*USER NAME", "ERP", 2}, {"*BDE*SERVER NAME", "srv", 1}},
         {"SERVER NAME=srv", "USER NAME=ERP"},
         "1",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHostDb host;
        LoadedModule module;
        for (const Row& r : c.rows) addSessionRow(host, r.name, r.value, r.order);
        ASSERT_EQ(module.dbSync(host.connectionName().toUtf8().constData(), "Default"), DM_OK)
            << module.lastError().toStdString();
        EXPECT_EQ(module.params(), c.params);
        EXPECT_EQ(module.language(), c.language);
        EXPECT_EQ(sessionRows(host), c.rowsLeft);
        EXPECT_EQ(module.state().value(QStringLiteral("attached")).value(0), QStringLiteral("1"));
        module.libExit();
    }
}

TEST(ModuleLifecycle, ASecondDBSyncWithoutNewRowsEmptiesTheParametersAndResetsTheLanguage) {
    TempHostDb host;
    LoadedModule module;
    addSessionRow(host, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    const QByteArray name = host.connectionName().toUtf8();
    ASSERT_EQ(module.dbSync(name.constData(), "Default"), DM_OK) << module.lastError().toStdString();
    EXPECT_EQ(module.language(), QStringLiteral("3"));
    ASSERT_EQ(module.dbSync(name.constData(), "Default"), DM_OK) << module.lastError().toStdString();
    EXPECT_EQ(module.language(), QStringLiteral("1"));
    EXPECT_TRUE(module.params().isEmpty());
    EXPECT_EQ(module.state().value(QStringLiteral("attached")).value(0), QStringLiteral("1"));
    module.libExit();
}

TEST(ModuleLifecycle, AHandleOfAnotherSessionIsRefusedWithThePlatformsMessage) {
    TempHostDb host;
    LoadedModule module;
    addSessionRow(host, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    EXPECT_EQ(module.dbSync(host.connectionName().toUtf8().constData(), "Other"), DM_FAILED);
    EXPECT_EQ(module.lastError(), QStringLiteral("Database handle owned by a different session"));
    EXPECT_EQ(module.state().value(QStringLiteral("attached")).value(0), QStringLiteral("0"));
    EXPECT_EQ(sessionRows(host), 1);  // nothing read, nothing deleted
    EXPECT_EQ(module.language(), QStringLiteral("1"));
    module.libExit();
}

TEST(ModuleLifecycle, AFailingReadLeavesTheParametersAndTheLanguageAsTheyWere) {
    TempHostDb host;
    LoadedModule module;
    const QByteArray name = host.connectionName().toUtf8();
    addSessionRow(host, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    ASSERT_EQ(module.dbSync(name.constData(), "Default"), DM_OK) << module.lastError().toStdString();
    host.exec(QStringLiteral("DROP TABLE kavel.kavel_session"));
    EXPECT_EQ(module.dbSync(name.constData(), "Default"), DM_FAILED);
    EXPECT_TRUE(module.lastError().contains(QStringLiteral("kavel_session")))
        << module.lastError().toStdString();
    EXPECT_EQ(module.params(), QStringList{QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(module.language(), QStringLiteral("2"));
    EXPECT_EQ(module.state().value(QStringLiteral("attached")).value(0), QStringLiteral("1"));
    module.libExit();
}

// What belongs to the host's process outside the module: its windows and widgets, the objects its
// application object owns (translators, event filters), whether the library is mapped.
struct ProcessState {
    QSet<QWidget*> widgets;
    QSet<QString> applicationChildren;  // class and address
    static ProcessState now() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ProcessState s;
        for (QWidget* w : QApplication::allWidgets()) s.widgets << w;
        // What Qt makes for itself on first use and keeps for the process.
        const QStringList qtOnce = {QStringLiteral("QPointingDevice"), QStringLiteral("QGestureManager")};
        for (QObject* o : qApp->children()) {
            const QString type = QLatin1String(o->metaObject()->className());
            if (!qtOnce.contains(type))
                s.applicationChildren << QStringLiteral("%1@%2").arg(type).arg(quintptr(o), 0, 16);
        }
        return s;
    }
};

bool libraryMapped() {
    const QByteArray path = QFileInfo(build_paths::library()).canonicalFilePath().toUtf8();
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read /proc/self/maps";
        return true;
    }
    return maps.readAll().contains(path);
}

QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// Closes every modal window and every preview as soon as it shows, as a user would, and notes its
// class (and a message box's text).
class ModalCloser {
  public:
    ModalCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A preview is a window of its own, not modal: closed the same way once it shows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!modal && w->isVisible() && w->inherits("TF_Preview")) modal = w;
            if (!modal) return;
            QString what = QString::fromLatin1(modal->metaObject()->className());
            if (auto* box = qobject_cast<QMessageBox*>(modal)) what += QStringLiteral(": ") + box->text();
            shown << what;
            modal->close();
        });
        timer_.start();
    }
    QStringList shown;

  private:
    QTimer timer_;
};

// Uses the module as a user of the host does: both statement windows open side by side (not
// modal), the cash statement previewed.
void useTheModule(const LoadedModule& module, const TempHostDb& host) {
    const QByteArray connection = host.connectionName().toUtf8();
    addSessionRow(host, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    ASSERT_EQ(module.dbSync(connection.constData(), "Default"), DM_OK) << module.lastError().toStdString();
    ASSERT_EQ(module.cash(false), DM_OK) << module.lastError().toStdString();
    ASSERT_EQ(module.accrual(false), DM_OK) << module.lastError().toStdString();
    QWidget* cash = topLevel(QStringLiteral("F_RDespesas"));
    ASSERT_TRUE(cash && cash->isVisible());
    ASSERT_TRUE(topLevel(QStringLiteral("F_RDespesasEmissao")));
    cash->findChild<QLineEdit*>(QStringLiteral("AdrockDateTimeEdit1"))->setText(QStringLiteral("01/01/2024"));
    cash->findChild<QLineEdit*>(QStringLiteral("AdrockDateTimeEdit2"))->setText(QStringLiteral("31/01/2024"));
    ModalCloser closer;
    cash->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
    EXPECT_EQ(closer.shown, QStringList{QStringLiteral("TF_Preview")});
}

TEST(ModuleUnload, AHostLoadsUsesAndUnloadsTheModuleTwiceAndNothingOfItStays) {
    qtApp();
    const QString warning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
    struct Case {
        const char* what;
        bool libExit;
    };
    const Case cases[] = {{"LibExit, then unload", true},
                          {"again in the same process", true},
                          {"a host that unloads without LibExit", false}};
    const ProcessState before = ProcessState::now();
    ASSERT_FALSE(libraryMapped());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHostDb host;
        {
            LoadedModule module;
            ASSERT_TRUE(libraryMapped());
            useTheModule(module, host);
            // The session's language (2) reached the host's application.
            EXPECT_NE(QCoreApplication::translate("ShowReportWindow", warning.toUtf8().constData()), warning);
            if (c.libExit) {
                EXPECT_EQ(module.libExit(), DM_OK);
            }
            module.unload();
        }
        EXPECT_FALSE(libraryMapped());
        const ProcessState after = ProcessState::now();
        EXPECT_EQ(after.widgets, before.widgets);
        EXPECT_EQ(after.applicationChildren, before.applicationChildren);
        EXPECT_EQ(QCoreApplication::translate("ShowReportWindow", warning.toUtf8().constData()), warning);
        // The host's connection is its own again and still open.
        EXPECT_EQ(host.scalar(QStringLiteral("SELECT count(*) FROM kavel.kavel_session")).toInt(), 0);
    }
}

TEST(ModuleWithoutQApplication, EveryExportFailsWithAMessageAndTheHostGoesOn) {
    struct Case {
        const char* kind;
        const char* has;
    };
    const Case cases[] = {
        {"none", "no application object"}, {"core", "a QCoreApplication"}, {"gui", "a QGuiApplication"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        host.start(build_paths::minimalHost(), {build_paths::library(), QString::fromLatin1(c.kind)});
        ASSERT_TRUE(host.waitForFinished(60000));
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << host.readAllStandardError().toStdString();
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        const QString message =
            QStringLiteral("The module's windows need the host's QApplication; the host has %1").arg(c.has);
        const QStringList expected = {
            QStringLiteral("DBSync 1 ") + message, QStringLiteral("Ex_F_RDespesas 1 ") + message,
            QStringLiteral("Ex_F_RDespesasEmissao 1 ") + message, QStringLiteral("LibExit 1 ") + message,
            QStringLiteral("mapped-after-unload 0")};
        EXPECT_EQ(
            QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            expected);
    }
}

}  // namespace
