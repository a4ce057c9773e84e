// A file written beside its target and put in its place by one rename.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/core/file_publish.h"
#include "support/file_size_limit.h"

namespace {

using Naming = core::PendingFile::Naming;

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

const char* nameOf(Naming naming) {
    return naming == Naming::Unnamed ? "unnamed" : "hidden";
}

TEST(PendingFile, TheTargetChangesOnlyWhenPublished) {
    for (Naming naming : {Naming::Unnamed, Naming::Hidden}) {
        SCOPED_TRACE(nameOf(naming));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saida.csv"));
        put(path, "antigo");
        core::PendingFile file(path, naming);
        file.write("novo, ");
        file.write(QByteArray("completo"));
        EXPECT_EQ(contents(path), QByteArray("antigo"));
        EXPECT_EQ(contents(file.writePath()), QByteArray("novo, completo")) << "readable under its own name";
        const int visible = naming == Naming::Unnamed ? 1 : 2;
        EXPECT_EQ(filesIn(dir).size(), visible) << "no name while written, or a hidden one";
        file.publish();
        EXPECT_EQ(contents(path), QByteArray("novo, completo"));
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("saida.csv")});
    }
}

TEST(PendingFile, AWriteCutShortRaisesTheSystemsReasonAndTheOldFileStays) {
    for (Naming naming : {Naming::Unnamed, Naming::Hidden}) {
        SCOPED_TRACE(nameOf(naming));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saida.pdf"));
        put(path, "antigo");
        {
            core::PendingFile file(path, naming);
            const test_support::FileSizeLimit limit(16 * 1024);
            try {
                for (int i = 0; i < 8; ++i) file.write(QByteArray(4096, 'x'));
                FAIL() << "writing past the limit succeeded";
            } catch (const core::FileError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                           .arg(path, core::systemReason(EFBIG)));
            }
        }
        EXPECT_EQ(contents(path), QByteArray("antigo"));
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("saida.pdf")});
    }
}

TEST(PendingFile, TheHiddenNamesOfAnInterruptedRunAreRemoved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.xlsx"));
    put(path, "antigo");
    core::PendingFile file(path, Naming::Hidden);
    file.write("meio");
    ASSERT_EQ(filesIn(dir).size(), 2);
    EXPECT_TRUE(filesIn(dir).first().startsWith(QStringLiteral(".saida.xlsx.")))
        << "hidden, beside the target";
    core::removePendingFiles();
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("saida.xlsx")});
    EXPECT_EQ(contents(path), QByteArray("antigo"));
}

TEST(PendingFile, ALinkStaysALinkToTheReplacedFile) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.csv"));
    const QString link = dir.filePath(QStringLiteral("atalho.csv"));
    put(real, "antigo");
    ASSERT_TRUE(QFile::link(real, link));
    core::PendingFile file(link);
    file.write("novo");
    file.publish();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), QByteArray("novo"));
}

TEST(PendingFile, WhatCannotBeCreatedIsSaidWithTheReason) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nao/existe.csv"));
    try {
        core::PendingFile file(missing);
        FAIL() << "a file in a missing folder was created";
    } catch (const core::FileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                                   .arg(missing, core::systemReason(ENOENT)));
    }
    EXPECT_THROW(core::PendingFile{dir.path()}, core::FileError) << "a folder is no file";
    EXPECT_TRUE(filesIn(dir).isEmpty());
}

}  // namespace
