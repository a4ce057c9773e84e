#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "contracts/contracts.h"
#include "contracts/service_settings.h"
#include "contracts/ws_integracao_ravex.h"
#include "contracts/ws_pamcard.h"
#include "platform/soap/remotable.h"

namespace {

QString writeIni(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("demonstrativo.ini");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

// Sets an environment variable for the scope of a test and restores it after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        if (m_had) m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }

  private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(ServiceSettings, FileOverridesWhatItSetsAndKeepsTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeIni(dir,
                                  "[WebServices]\n"
                                  "RavexNamespace=http://monitor.local/Sivira\n"
                                  "PamCardNamespace=http://cartao.local/ns/\n"
                                  "SafeTraceUri=\n");
    QString problem;
    const contracts::ServiceSettings s = contracts::ServiceSettings::fromFile(path, &problem);
    const contracts::ServiceSettings d = contracts::ServiceSettings::defaults();
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(s.ravexNamespace, QStringLiteral("http://monitor.local/Sivira"));
    EXPECT_EQ(s.pamCardNamespace, QStringLiteral("http://cartao.local/ns/"));
    EXPECT_EQ(s.safeTraceUri, d.safeTraceUri);  // empty keeps the default
    EXPECT_EQ(s.pamCardUri, d.pamCardUri);
}

TEST(ServiceSettings, MissingFileGivesTheDefaultsAndSaysSo) {
    QTemporaryDir dir;
    QString problem;
    const contracts::ServiceSettings s =
        contracts::ServiceSettings::fromFile(dir.filePath("nao-existe.ini"), &problem);
    EXPECT_EQ(s.ravexNamespace, contracts::ServiceSettings::defaults().ravexNamespace);
    EXPECT_TRUE(problem.contains("nao-existe.ini"));
}

TEST(ServiceSettings, EnvironmentNamesTheFile) {
    QTemporaryDir dir;
    const QString path = writeIni(dir, "[WebServices]\nSafeTraceUri=http://rastreio.local/Leitor\n");
    {
        ScopedEnv env("DEMONSTRATIVO_SETTINGS", path.toLocal8Bit());
        EXPECT_EQ(contracts::ServiceSettings::load().safeTraceUri,
                  QStringLiteral("http://rastreio.local/Leitor"));
    }
    {
        ScopedEnv env("DEMONSTRATIVO_SETTINGS", QByteArray());
        EXPECT_EQ(contracts::ServiceSettings::load().safeTraceUri,
                  contracts::ServiceSettings::defaults().safeTraceUri);
    }
}

TEST(ServiceSettings, DefaultsArePlaceholdersThatCannotResolve) {
    const contracts::ServiceSettings d = contracts::ServiceSettings::defaults();
    for (const QString& uri : {d.ravexNamespace, d.safeTraceUri, d.pamCardUri, d.pamCardNamespace}) {
        EXPECT_TRUE(uri.contains(".invalid")) << qPrintable(uri);
    }
}

TEST(ServiceSettings, VendorNamespacesReachTheContracts) {
    contracts::ServiceSettings s = contracts::ServiceSettings::defaults();
    s.ravexNamespace = QStringLiteral("http://monitor.local/Sivira");
    s.pamCardUri = QStringLiteral("http://cartao.local/ws");
    s.pamCardNamespace = QStringLiteral("http://cartao.local/ns/");
    const contracts::UnitDecl ravex = WSIntegracaoRavex::declaration(s);
    ASSERT_EQ(ravex.interfaces.size(), 3);
    EXPECT_EQ(ravex.interfaces[0].targetNamespace, s.ravexNamespace);
    EXPECT_EQ(ravex.interfaces[0].soapAction, QStringLiteral("http://monitor.local/Sivira/%operationName%"));
    for (const contracts::TypeDecl& t : ravex.types) EXPECT_EQ(t.ns, s.ravexNamespace);

    s.ravexNamespace += '/';
    EXPECT_EQ(WSIntegracaoRavex::declaration(s).interfaces[0].soapAction,
              QStringLiteral("http://monitor.local/Sivira/%operationName%"));

    const contracts::UnitDecl pamcard = WS_PamCard::declaration(s);
    EXPECT_EQ(pamcard.interfaces[0].targetNamespace, s.pamCardUri);
    for (const contracts::TypeDecl& t : pamcard.types) EXPECT_EQ(t.ns, s.pamCardNamespace);
}

}  // namespace
