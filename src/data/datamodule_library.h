#pragma once

#include <QObject>
#include <QString>

#include "data/installation_settings.h"

namespace db {
class Database;
}
namespace ui {
class LanguageDispatcher;
}

// The name every query of the module reaches its database by.
inline const QString kDataBase = QStringLiteral("Data_Base");

// The module's shared non-visual resources: the one database component every query reaches by
// the name "Data_Base", and the language dispatcher that switches the module's windows.
class TDataModule_Library : public QObject {
    Q_OBJECT
  public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    explicit TDataModule_Library(const InstallationSettings& settings, QObject* parent = nullptr);
    ~TDataModule_Library() override;

    ui::LanguageDispatcher* siLangDispatcher_Main = nullptr;
    db::Database* Database1 = nullptr;

    // Makes the company current in the database session.
    void SetEmpresa(double codigo_empresa);

    // Loads the toolkit's translation file next to the host's executable, when there is one.
    void DataModuleCreate();
    // Prepares a connection the component opened by itself: role, national settings, company.
    void Database1AfterConnect();

    // The parameter lines a connection of its own starts with.
    static QStringList defaultParams(const InstallationSettings& settings);
    // The translation file's path: the host executable's folder + "traducaodevexpress.ini".
    static QString translationFilePath();

  private:
    void setup(const InstallationSettings& settings);
    QString rolePassword_;
};

extern TDataModule_Library* DataModule_Library;
