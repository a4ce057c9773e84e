// The real library, loaded as a host loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "demonstrativo/module.h"
#include "support/host_db.h"
#include "support/qt_app.h"

namespace {

class LoadedModule {
  public:
    LoadedModule() {
        qtApp();
        handle_ = dlopen(DM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) ADD_FAILURE() << dlerror();
    }
    ~LoadedModule() {
        if (handle_) dlclose(handle_);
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

TEST(ModuleLifecycle, LoadCreatesTheModuleObjectsAndLibExitReleasesThemInOrder) {
    LoadedModule module;
    const QStringList created = {
        "F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
        "F_Erro",           "DataModule_Library"};
    const QStringList released = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                                  "DataModule_Library"};
    EXPECT_EQ(module.state().value(QStringLiteral("alive")).value(0).split(QLatin1Char(',')), created);
    ASSERT_EQ(module.libExit(), DM_OK);
    EXPECT_EQ(module.state().value(QStringLiteral("released")).value(0).split(QLatin1Char(',')), released);
    // The multi-selection dialog goes with the application object when the module is unloaded.
    EXPECT_EQ(module.state().value(QStringLiteral("alive")).value(0),
              QStringLiteral("F_PesquisaGlobal5Report"));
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

}  // namespace
