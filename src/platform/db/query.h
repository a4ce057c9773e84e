#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "platform/db/statement.h"

class QImage;

namespace db {

class Database;
class Query;

enum class FieldType { Unknown, String, Integer, Float, DateTime, Boolean, Blob };
enum class ParamType { Unknown, String, Integer, Float, Date, DateTime };

// A named parameter of a query; one value however often the name occurs in the text.
class Param {
  public:
    explicit Param(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }

    void setAsString(const QString& value);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsDate(core::DateTime value);  // the date part only
    void setAsDateTime(core::DateTime value);
    void clear();  // Null
    void setValue(const core::Variant& value);

    ParamType type() const { return type_; }
    bool isNull() const { return null_; }
    bool isBound() const { return bound_; }
    const QVariant& value() const { return value_; }
    QString asString() const;

  private:
    QString name_;
    ParamType type_ = ParamType::Unknown;
    QVariant value_;
    bool null_ = true;
    bool bound_ = false;
};

// The statement text of a query as a list of lines; changing it closes the query.
class SqlLines {
  public:
    void clear();
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void setText(const QString& text);
    int count() const { return lines_.size(); }
    const QString& at(int index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }
    QString text() const;

  private:
    friend class Query;
    explicit SqlLines(Query* owner) : owner_(owner) {}
    void changed();
    Query* owner_;
    QStringList lines_;
};

// One column of the current row of a query.
class Field {
  public:
    QString name() const;
    QString displayName() const;
    FieldType type() const;
    bool isNull() const;
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    core::DateTime asDateTime() const;
    core::Variant asVariant() const;
    QString displayText() const;
    QByteArray asBytes() const;
    // Loads the field's bytes as an image; a null image when they are no image.
    QImage asImage() const;

  private:
    friend class Query;
    Field(const Query* query, int index) : query_(query), index_(index) {}
    const Query* query_;
    int index_;
};

// A query on a named database component. Opened, its rows are kept in memory for going back and
// forth and editing in place, or, when uni-directional, read forward once without a row cache.
class Query : public QObject {
    Q_OBJECT
  public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    QString databaseName() const { return databaseName_; }

    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }
    // Sets the text of the statement for the engine of the named database.
    void setStatement(const Statement& statement);

    Param& paramByName(const QString& name);
    Param* findParam(const QString& name);
    std::vector<Param>& params() { return params_; }

    void setUniDirectional(bool value) { uniDirectional_ = value; }
    bool uniDirectional() const { return uniDirectional_; }
    // Declares the type of a column whose type the engine cannot tell (an expression).
    void setFieldTypeHint(const QString& fieldName, FieldType type);

    std::function<void(Query&)> onBeforeOpen;
    std::function<void(Query&)> onAfterOpen;
    // Called every few hundredths of a second while the engine works on open() (on SQLite, through
    // its progress handler), so that a window stays alive while a long statement runs. The handler
    // must not run statements on the connection; throwing from it interrupts the statement.
    std::function<void()> onWait;
    // True while some query's onWait runs: no statement may start or step on a connection then.
    static bool isWaiting();

    // Stops the statement the engine runs for this query, from onWait: SQLite interrupts it
    // (sqlite3_interrupt) and the open() that was running raises a DatabaseError. Other engines run
    // their statements in a blocking call of their driver that nothing can reach meanwhile.
    void cancel();

    void open();
    void close();
    void execSQL();
    bool isActive() const { return active_; }

    bool isEmpty() const;
    void first();
    void next();
    bool eof() const;
    int recordCount() const;  // -1 when uni-directional
    int recNo() const { return current_; }
    void moveTo(int row);  // bookmarks are row numbers

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int fieldIndex(const QString& name) const;
    Field field(int index) const;
    Field fieldByName(const QString& name) const;
    // The current row's value, normalized: Null as an invalid QVariant, integers as qlonglong,
    // floats as double, dates as QDateTime, text as QString, binary as QByteArray.
    QVariant value(int index) const;
    // Edits the current row in memory; nothing is written back to the database.
    void setValue(int index, const QVariant& value);

  signals:
    void opened();
    void closed();
    void rowEdited(int row);

  private:
    friend class Field;
    friend class SqlLines;
    friend class Database;
    struct FieldDef {
        QString name;
        FieldType type = FieldType::Unknown;
    };
    struct Stream;

    void sqlChanged();
    void refuseMissingText() const;
    void reparseParams();
    Database& database() const;
    QVariant rawValue(int index) const;
    QVariant normalize(int index, const QVariant& raw) const;
    const FieldDef& def(int index) const;

    QString databaseName_;
    SqlLines sql_;
    std::vector<Param> params_;
    const Statement* statement_ = nullptr;
    bool textFromStatement_ = false;
    Dialect statementDialect_ = Dialect::SQLite;
    bool missingText_ = false;  // the statement has no text for the engine
    bool uniDirectional_ = false;
    std::vector<std::pair<QString, FieldType>> hints_;

    bool active_ = false;
    bool opening_ = false;
    Database* database_ = nullptr;
    std::vector<FieldDef> fields_;
    std::vector<std::vector<QVariant>> rows_;
    int current_ = 0;
    bool eof_ = true;
    std::unique_ptr<Stream> stream_;
};

// Closes a query when the scope that opened it ends, however it ends.
struct CloseAtEnd {
    Query* query;
    ~CloseAtEnd() { query->close(); }
};

}  // namespace db
