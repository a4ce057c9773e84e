#include "platform/sheet/workbook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "platform/core/error.h"
#include "support/file_size_limit.h"

namespace {

// A part of a saved workbook, read back through unzip.
QString part(const QString& file, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

TEST(Workbook, SavesNamedWorksheetsWithTypedCellsAndWidths) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.xlsx"));
    sheet::Workbook book;
    sheet::Worksheet& first = book.addWorksheet(QStringLiteral("Relatório"));
    book.addWorksheet(QStringLiteral("Sheet2"));
    first.writeText(0, 0, QStringLiteral("Descrição"));
    first.writeNumber(1, 0, 12.5);
    first.writeInteger(1, 1, 42);
    first.writeDateTime(1, 2, 45000.5);
    first.writeText(1, 3, QStringLiteral("Conta & <caixa>"));
    first.setColumnWidth(3, 20);
    book.save(path);

    const QString workbook = part(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Relatório\" sheetId=\"1\"")))
        << workbook.toStdString();
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Sheet2\" sheetId=\"2\""))) << workbook.toStdString();

    const QString sheet1 = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<c r=\"A2\"><v>12.5</v></c>"))) << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<c r=\"B2\"><v>42</v></c>"))) << sheet1.toStdString();
    // The date is a number with a date style.
    EXPECT_TRUE(
        sheet1.contains(QRegularExpression(QStringLiteral("<c r=\"C2\" s=\"\\d+\"><v>45000.5</v></c>"))))
        << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(QRegularExpression(QStringLiteral("<c r=\"A1\" t=\"s\"><v>\\d+</v></c>"))));
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<col min=\"4\" max=\"4\" width=\"20")));
    const QString strings = part(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Descrição")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Conta &amp; &lt;caixa&gt;")));
    EXPECT_TRUE(part(path, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("dd/mm/yyyy hh:mm:ss")));

    const QString sheet2 = part(path, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_FALSE(sheet2.isEmpty());
    EXPECT_FALSE(sheet2.contains(QStringLiteral("<c ")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("saida.xlsx")})
        << "no temporary file is left beside the target";
}

TEST(Workbook, ReplacesAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    sheet::Workbook book;
    book.addWorksheet(QStringLiteral("A")).writeInteger(0, 0, 7);
    book.save(path);
    EXPECT_TRUE(part(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<v>7</v>")));
}

TEST(Workbook, AFolderThatCannotBeWrittenRaisesAndLeavesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("somente_leitura"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString path = folder + QStringLiteral("/saida.xlsx");
    sheet::Workbook book;
    book.addWorksheet(QStringLiteral("A")).writeText(0, 0, QStringLiteral("x"));
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    try {
        book.save(path);
        FAIL() << "saving into a read-only folder succeeded";
    } catch (const core::Exception& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Workbook, AMissingFolderOrAnInvalidSheetNameRaises) {
    QTemporaryDir dir;
    sheet::Workbook missing;
    missing.addWorksheet(QStringLiteral("A"));
    EXPECT_THROW(missing.save(dir.filePath(QStringLiteral("nao/existe.xlsx"))), core::Exception);
    // A folder in the path that is a file cannot be written whatever the user's rights.
    {
        QFile plain(dir.filePath(QStringLiteral("arquivo")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(missing.save(dir.filePath(QStringLiteral("arquivo/existe.xlsx"))), core::Exception);
    QFile::remove(dir.filePath(QStringLiteral("arquivo")));

    sheet::Workbook invalid;
    invalid.addWorksheet(QStringLiteral("a/b"));
    const QString path = dir.filePath(QStringLiteral("x.xlsx"));
    EXPECT_THROW(invalid.save(path), core::Exception);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(XlsxWriter, RowsInOrderWritesInlineTextsDatesAndNumbersAndOnlyCommitPublishes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fluxo.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    {
        // Dropped before commit: the old file stays and nothing is left beside it.
        sheet::XlsxWriter abandoned(path, sheet::XlsxWriter::Mode::RowsInOrder);
        abandoned.addWorksheet(QStringLiteral("Sheet1"));
        abandoned.writeText(0, 0, QStringLiteral("meio"));
    }
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old contents"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("fluxo.xlsx")});

    sheet::XlsxWriter writer(path, sheet::XlsxWriter::Mode::RowsInOrder);
    writer.addWorksheet(QStringLiteral("Sheet1"));
    writer.writeText(0, 0, QStringLiteral("Título"));
    writer.writeDate(1, 1, 45292);
    writer.writeNumber(1, 0, 0);
    for (int row = 2; row < 2000; ++row) writer.writeNumber(row, 2, row * 0.5);
    writer.commit();

    const QString sheet1 = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains(QStringLiteral("Título"))) << "texts are written in the row";
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<c r=\"A2\"><v>0</v></c>")))
        << sheet1.left(2000).toStdString();
    EXPECT_TRUE(
        sheet1.contains(QRegularExpression(QStringLiteral("<c r=\"B2\" s=\"\\d+\"><v>45292</v></c>"))));
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<c r=\"C2000\"><v>999.5</v></c>")));
    EXPECT_TRUE(
        part(path, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("fluxo.xlsx")});
}

TEST(XlsxWriter, ANewFileGetsTheUsersPermissionsAndAReplacedOneKeepsItsOwn) {
    QTemporaryDir dir;
    const mode_t saved = ::umask(022);
    const auto write = [](const QString& path) {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Mode::RowsInOrder);
        writer.addWorksheet(QStringLiteral("Sheet1"));
        writer.writeNumber(0, 0, 1);
        writer.commit();
    };
    const QString novo = dir.filePath(QStringLiteral("novo.xlsx"));
    write(novo);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(novo).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    ASSERT_EQ(::chmod(QFile::encodeName(novo).constData(), 0640), 0);
    write(novo);
    ASSERT_EQ(::stat(QFile::encodeName(novo).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ::umask(saved);
}

// The library builds the parts in temporary files and packs them at the end without noticing
// that writing one failed: a part cut short must not pass for a workbook.
TEST(Workbook, AWriteCutShortRaisesAndTheOldFileStays) {
    const struct {
        const char* what;
        std::function<void(const QString&)> write;
    } cases[] = {
        {"workbook",
         [](const QString& path) {
             sheet::Workbook book;
             sheet::Worksheet& sheet = book.addWorksheet(QStringLiteral("Relatório"));
             for (int row = 0; row < 3000; ++row)
                 for (int col = 0; col < 10; ++col)
                     sheet.writeText(row, col, QStringLiteral("linha %1 coluna %2").arg(row).arg(col));
             book.save(path);
         }},
        {"rows in order",
         [](const QString& path) {
             sheet::XlsxWriter writer(path, sheet::XlsxWriter::Mode::RowsInOrder);
             writer.addWorksheet(QStringLiteral("Sheet1"));
             for (int row = 0; row < 3000; ++row)
                 for (int col = 0; col < 10; ++col) writer.writeNumber(row, col, row * 10.5 + col);
             writer.commit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saida.xlsx"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        try {
            const test_support::FileSizeLimit limit(32 * 1024);
            c.write(path);
            FAIL() << "a workbook larger than the file-size limit was written";
        } catch (const core::FileError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)))
                << e.message().toStdString();
        }
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old contents"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("saida.xlsx")});
    }
}

TEST(XlsxWriter, AWriterKilledMidwayLeavesNothingBesideTheTarget) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Mode::RowsInOrder);
        writer.addWorksheet(QStringLiteral("Sheet1"));
        for (int row = 0; row < 2000; ++row) writer.writeNumber(row, 0, row);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("saida.xlsx")});
}

}  // namespace
