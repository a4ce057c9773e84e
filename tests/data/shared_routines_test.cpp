#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>

#include "data/shared_routines.h"
#include "host_fixture.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_engine.h"
#include "support/qt_app.h"

namespace {

QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sets the module's decimal separator for one test.
class DecimalSeparator {
  public:
    explicit DecimalSeparator(QChar separator) : saved_(core::formatSettings().decimalSeparator) {
        core::formatSettings().decimalSeparator = separator;
    }
    ~DecimalSeparator() { core::formatSettings().decimalSeparator = saved_; }

  private:
    QChar saved_;
};

bool noDatabaseRegistered() {
    return db::Session::defaultSession().findDatabase(QStringLiteral("Data_Base")) == nullptr;
}

}  // namespace

// Without any database component, a routine that needs the database fails; those that must not
// touch it give their answer all the same.
TEST(SharedRoutinesWithoutDatabase, NonPositiveCompanyNeedsNoQueryAndBadValueTypeFailsFirst) {
    qtApp();
    ASSERT_TRUE(noDatabaseRegistered());
    EXPECT_EQ(GetNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-0.5), QStringLiteral("<Todas>"));
    EXPECT_THROW(GetNomeEmpresa(1), core::Exception);

    // The type is refused before any statement runs: the message is the type's, not the database's.
    try {
        InsertClausulaIn(1, core::Variant::boolean(true));
        FAIL() << "a Boolean was accepted";
    } catch (const core::DatabaseError&) {
        FAIL() << "a statement ran for a Boolean";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
    }

    EXPECT_TRUE(GetLogotipoEmpresa().isNull());  // never fails
}

// The routines on each engine with the same rows ("SharedRoutines.Case/SQLite", ".../Postgres").
class SharedRoutines : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!IsSkipped()) fixture_ = std::make_unique<HostFixture>();
    }
    void TearDown() override {
        fixture_.reset();
        EngineTest::TearDown();
    }
    HostFixture& host() { return *fixture_; }

  private:
    std::unique_ptr<HostFixture> fixture_;
};
INSTANTIATE_TEST_SUITE_P(, SharedRoutines, ::testing::Values(Engine::SQLite, Engine::Postgres), engineName);

TEST_P(SharedRoutines, CompanyNameInUpperCaseOfPlainLettersOnly) {
    host().exec(QStringLiteral("INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (1, ?)"),
                {QStringLiteral("Comércio Açaí & cia ltda")});
    host().exec(
        QStringLiteral("INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (2, NULL)"));
    EXPECT_EQ(GetNomeEmpresa(1), QStringLiteral("COMéRCIO AçAí & CIA LTDA"));
    EXPECT_EQ(GetNomeEmpresa(1.0), QStringLiteral("COMéRCIO AçAí & CIA LTDA"));
    EXPECT_EQ(GetNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(99), QString());  // no such company
    EXPECT_EQ(GetNomeEmpresa(2), QString());   // a company without a name
}

TEST_P(SharedRoutines, LogoOfTheCurrentCompanyOrNone) {
    host().exec(
        QStringLiteral(
            "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (?, ?, ?)"),
        {1, QStringLiteral("Com logo"), pngBytes(40, 20)});
    host().exec(QStringLiteral(
        "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Sem logo')"));
    host().exec(
        QStringLiteral(
            "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (?, ?, ?)"),
        {3, QStringLiteral("Logo estragado"), QByteArray("not an image")});
    QSqlDatabase c = host().connection();

    EXPECT_TRUE(GetLogotipoEmpresa().isNull()) << "no current company";

    struct Case {
        int company;
        bool hasLogo;
    };
    for (const Case& k : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}}) {
        host().db().setSessionCompany(k.company);
        const QImage logo = GetLogotipoEmpresa();
        EXPECT_EQ(!logo.isNull(), k.hasLogo) << "company " << k.company;
        if (k.hasLogo) {
            EXPECT_EQ(logo.size(), QSize(40, 20));
        }
    }

    // A failing statement gives none as well.
    host().db().setSessionCompany(1);
    host().exec(QStringLiteral("DROP TABLE kavel_fis.empresa"));
    EXPECT_TRUE(GetLogotipoEmpresa().isNull());
}

TEST_P(SharedRoutines, DatabaseUserCurrentCompanyAndServerClock) {
    QSqlDatabase c = host().connection();
    if (engine() == Engine::SQLite) {
        db::sqlite::setSessionUser(c, QStringLiteral("kavel_user"));
        EXPECT_EQ(GetUsuarioBanco(), QStringLiteral("KAVEL_USER"));
    } else {  // the server's own: the user the session logged in as
        EXPECT_EQ(GetUsuarioBanco(), postgresServer()->user.toUpper());
    }

    const core::Variant none = GetEmpresaAtual();
    EXPECT_EQ(none.type(), core::VarType::Integer);
    EXPECT_EQ(none.toInt64(), 0) << "a session without a company gives 0";
    host().db().setSessionCompany(3);
    const core::Variant current = GetEmpresaAtual();
    EXPECT_EQ(current.type(), core::VarType::Integer);
    EXPECT_EQ(current.toInt64(), 3);

    const core::DateTime server = GetDataHoraServidor();
    EXPECT_TRUE(core::hasTimeOfDay(server) || core::dateOf(server) == server);
    EXPECT_LT(std::abs(server - core::nowDateTime()), 1.0 / 24 / 60) << "within a minute of the local clock";
}

TEST_P(SharedRoutines, FieldValueByKeyWithOptionalCondition) {
    host().exec(
        QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (5, 'DESPESAS'), (7, 'RECEITAS')"));
    const QString table = QStringLiteral("kavel_ger.grupo_empenho");
    const QString field = QStringLiteral("descricao");
    const QString key = QStringLiteral("codigo_grupo_empenho");

    const core::Variant found = GetValorCampo(table, field, key, QString(), core::Variant::dbl(5));
    EXPECT_TRUE(found.isText());
    EXPECT_EQ(found.toString(), QStringLiteral("DESPESAS"));
    EXPECT_EQ(GetValorCampo(table, field, key, QString(), core::Variant::integer(7)).toString(),
              QStringLiteral("RECEITAS"));
    EXPECT_TRUE(GetValorCampo(table, field, key, QString(), core::Variant::integer(6)).isNull());
    EXPECT_EQ(
        GetValorCampo(table, field, key, QStringLiteral("descricao LIKE 'D%'"), core::Variant::integer(5))
            .toString(),
        QStringLiteral("DESPESAS"));
    EXPECT_TRUE(
        GetValorCampo(table, field, key, QStringLiteral("descricao LIKE 'R%'"), core::Variant::integer(5))
            .isNull());
    const core::Variant number = GetValorCampo(table, key, QStringLiteral("descricao"), QString(),
                                               core::Variant::string(QStringLiteral("RECEITAS")));
    EXPECT_TRUE(number.isNumeric());
    EXPECT_EQ(number.toInt64(), 7);
}

TEST_P(SharedRoutines, FieldValueRefusesNamesThatAreNotPlainIdentifiers) {
    host().exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (5, 'DESPESAS')"));
    const QString table = QStringLiteral("kavel_ger.grupo_empenho");
    struct Case {
        QString tabela, campo, chave;
    };
    const QString ok = QStringLiteral("codigo_grupo_empenho");
    const Case cases[] = {
        {QStringLiteral("kavel_ger.grupo_empenho; DELETE FROM kavel_ger.grupo_empenho"),
         QStringLiteral("descricao"), ok},
        {table, QStringLiteral("descricao FROM kavel_ger.grupo_empenho --"), ok},
        {table, QStringLiteral("(SELECT 1)"), ok},
        {table, QStringLiteral("descricao"), QStringLiteral("1 = 1 OR codigo_grupo_empenho")},
        {table, QString(), ok},
        {QString(), QStringLiteral("descricao"), ok},
    };
    for (const Case& k : cases) {
        try {
            GetValorCampo(k.tabela, k.campo, k.chave, QString(), core::Variant::integer(5));
            ADD_FAILURE() << "accepted " << k.tabela.toStdString() << " / " << k.campo.toStdString() << " / "
                          << k.chave.toStdString();
        } catch (const core::DatabaseError& e) {
            ADD_FAILURE() << "reached the database: " << e.what();
        } catch (const core::Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("não é um nome"))) << e.what();
        }
    }
    EXPECT_EQ(host().rows(QStringLiteral("SELECT count(*) FROM kavel_ger.grupo_empenho")), QStringList{"1"});
    // Schema-qualified names and the characters Oracle allows in names pass.
    EXPECT_TRUE(GetValorCampo(QStringLiteral("KAVEL_GER.GRUPO_EMPENHO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_GRUPO_EMPENHO"), QString(), core::Variant::integer(5))
                    .toString() == QStringLiteral("DESPESAS"));
}

TEST_P(SharedRoutines, DatabaseFailuresReachTheCaller) {
    host().exec(QStringLiteral("DROP TABLE ") + host().db().workTable());
    if (engine() == Engine::SQLite) {
        EXPECT_THROW(DeleteClausulaIn(1), core::DatabaseError);
        EXPECT_THROW(InsertClausulaIn(1, core::Variant::integer(1)), core::DatabaseError);
    } else {  // the session gets its work table back before the next statement
        InsertClausulaIn(1, core::Variant::integer(1));
        EXPECT_EQ(host().rows(QStringLiteral("SELECT numero FROM ") + host().db().workTable()),
                  QStringList{"1"});
    }
    EXPECT_THROW(GetValorCampo(QStringLiteral("kavel_ger.sem_tabela"), QStringLiteral("x"),
                               QStringLiteral("y"), QString(), core::Variant::integer(1)),
                 core::DatabaseError);
    host().exec(QStringLiteral("DROP TABLE kavel_fis.empresa"));
    EXPECT_THROW(GetNomeEmpresa(1), core::DatabaseError);
}

// Every value reaches the work table as text and lands, converted, in the column of its type.
TEST_P(SharedRoutines, InsertPutsEachKindOfValueInItsColumn) {
    const core::DateTime marco5 = core::toDateTime(QDate(2024, 3, 5));
    const core::DateTime marco5tarde = core::toDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    struct Case {
        core::Variant value;
        QString stored;  // chave|numero|caracter|data
    };
    const Case cases[] = {
        {core::Variant::smallInt(-7), "3|-7|<null>|<null>"},
        {core::Variant::integer(123456), "3|123456|<null>|<null>"},
        {core::Variant::single(2.5f), "3|2.5|<null>|<null>"},
        {core::Variant::dbl(12.5), "3|12.5|<null>|<null>"},
        {core::Variant::dbl(1234567.125), "3|1234567.125|<null>|<null>"},
        {core::Variant::currency(10.25), "3|10.25|<null>|<null>"},
        {core::Variant::byte(200), "3|200|<null>|<null>"},
        {core::Variant::date(marco5), "3|<null>|<null>|2024-03-05"},
        {core::Variant::date(marco5tarde), "3|<null>|<null>|2024-03-05 14:30:00"},
        {core::Variant::string(QStringLiteral("abc")), "3|<null>|abc|<null>"},
        {core::Variant::ustring(QStringLiteral("ação 12,5")), "3|<null>|ação 12,5|<null>"},
    };
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        DecimalSeparator decimal(separator);
        for (const Case& k : cases) {
            DeleteClausulaIn(3);
            InsertClausulaIn(3, k.value);
            EXPECT_EQ(
                host().rows(QStringLiteral("SELECT chave, numero, caracter, %1 FROM %2")
                                .arg(host().db().dateText(QStringLiteral("data")), host().db().workTable())),
                QStringList{k.stored})
                << "value " << k.value.toString().toStdString() << " with separator "
                << QString(separator).toStdString();
        }
    }
    // The numbers are numbers in the table, whatever the separator was.
    DecimalSeparator decimal(QLatin1Char(','));
    DeleteClausulaIn(3);
    InsertClausulaIn(3, core::Variant::dbl(12.5));
    if (engine() == Engine::SQLite)
        EXPECT_EQ(host().rows(QStringLiteral("SELECT typeof(numero), numero * 2 FROM temp.clausula_in")),
                  QStringList{"real|25"});
    else
        EXPECT_EQ(
            host().rows(QStringLiteral("SELECT pg_typeof(numero), numero * 2 FROM pg_temp.clausula_in")),
            QStringList{"numeric|25"});
    EXPECT_EQ(core::Variant::date(marco5).toString(), QStringLiteral("05/03/2024"));
}

TEST_P(SharedRoutines, InsertRefusesOtherKindsAndWritesNothing) {
    const core::Variant refused[] = {core::Variant(),
                                     core::Variant::null(),
                                     core::Variant::boolean(false),
                                     core::Variant::shortInt(1),
                                     core::Variant::word(1),
                                     core::Variant::longWord(1),
                                     core::Variant::int64(1),
                                     core::Variant::uint64(1),
                                     core::Variant::oleStr(QStringLiteral("x"))};
    for (const core::Variant& value : refused) {
        try {
            InsertClausulaIn(1, value);
            ADD_FAILURE() << "accepted type " << static_cast<int>(value.type());
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    EXPECT_EQ(host().rows(QStringLiteral("SELECT count(*) FROM ") + host().db().workTable()),
              QStringList{"0"});
}

TEST_P(SharedRoutines, DeleteEmptiesOnlyItsKey) {
    for (int v : {100, 110}) InsertClausulaIn(1, core::Variant::integer(v));
    InsertClausulaIn(2, core::Variant::integer(10));
    DeleteClausulaIn(1);
    EXPECT_EQ(host().rows(QStringLiteral("SELECT chave, numero FROM ") + host().db().workTable()),
              QStringList{"2|10"});
    DeleteClausulaIn(1);  // an empty key stays empty
    DeleteClausulaIn(2);
    EXPECT_EQ(host().rows(QStringLiteral("SELECT count(*) FROM ") + host().db().workTable()),
              QStringList{"0"});
}
