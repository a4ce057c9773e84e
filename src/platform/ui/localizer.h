#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ui {

// The texts of the toolkit's own controls (grid captions, editor texts, their dialogs), replaced
// from a translation file. The file is an INI file: one section per language, in file order, each
// holding key=value lines; a key is the built-in text, the value its translation.
class Localizer {
  public:
    // Reads the file; throws core::Exception when it exists but cannot be read.
    void loadFromFile(const QString& path);
    const QStringList& languages() const { return languages_; }
    // Selects the language at a 0-based position of the file's languages.
    void setLanguageIndex(int index);
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

    // The text for a built-in text: its translation when active and known, else the text itself.
    QString text(const QString& builtIn) const;

  private:
    QStringList languages_;
    QList<QHash<QString, QString>> tables_;
    int index_ = -1;
    bool active_ = false;
};

Localizer& localizer();

}  // namespace ui
