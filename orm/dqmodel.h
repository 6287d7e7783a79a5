#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "dqabstractmodel.h"
#include "dqconnection.h"
#include "dqfield.h"
#include "dqfieldinfo.h"
#include "dqmodelmetainfo.h"
#include "dqsharedlist.h"
#include "dqwhere.h"

// The record base. A record class derives from it, declares DQ_MODEL, holds
// one field member per column and defines its static fieldList():
//
//   class Kho : public DQModel {
//       DQ_MODEL(Kho, "KHO")
//   public:
//       Kho() { id.setName("KHOID"); }
//       DQField<QString> KHOID;
//       DQField<QString> TEN;
//   };
//
//   QList<DQFieldInfo> Kho::fieldList() {
//       QList<DQFieldInfo> result = DQModel::fieldList();
//       DQFieldInfo *entries[] = {
//           new DQFieldInfo("KHOID", &Kho::KHOID, DQColumnClause::Unique | DQColumnClause::NotNull),
//           new DQFieldInfo("TEN", &Kho::TEN),
//           nullptr };
//       result << fieldListFromArray(entries);
//       return result;
//   }
//
// Every operation returns false on failure and leaves a text in `error`.
class DQModel : public DQAbstractModel
{
public:
    enum Action { Remove = 0, Update = 1, Insert = 2, NoAction = 4 };

    DQModel();
    explicit DQModel(const DQConnection &connection);
    ~DQModel() override;

    // The base record's field list: the key entry "id" alone.
    static QList<DQFieldInfo> fieldList();

    DQModelMetaInfo *metaInfo() const override;
    // Inserts the fields that are not null (the key is never read back).
    bool save() override;
    virtual void setPrimaryKeyName(const QString &name);
    virtual QString tableName() const;
    // Updates the row whose key column holds the key (bound as a value).
    virtual bool update(const QString &key);
    // Updates the rows matching the where (its values bound).
    virtual bool update(const DQWhere &where);
    // Updates only `columns` of the row whose key column holds the key: those
    // of them that are not null in the record; none of them set, nothing is
    // sent.
    bool updateColumns(const QString &key, const QStringList &columns);
    // Runs the pending action with the autoCRUD where.
    virtual bool runAutoCRUD();
    // Validation hook before insert and update.
    virtual bool clean();
    // Rows to insert into a newly created table: none.
    virtual DQSharedList initialData();

    // Fills the record from the first matching row.
    bool load(const DQWhere &where);
    // Fills the record from the row holding its own key value.
    bool load();
    // Deletes the rows whose key column equals the value.
    bool remove(const QVariant &key);
    bool remove(const DQWhere &where);

    QVariant primaryKeyValue() const;
    void setPrimaryKeyValue(const QVariant &value);

    int action() const;
    void setAction(int action);
    DQWhere where() const;
    void setWhere(const DQWhere &where);
    DQConnection connection() const;
    void setConnection(const DQConnection &connection);

    QString error;
    DQPrimaryKey id;

private:
    // The record's fields that are not null (of `only` when given, the key
    // left out), written to the rows the where matches.
    bool runUpdate(const QString &whereText, const QMap<QString, QVariant> &whereValues,
                   const QStringList *only = nullptr);
    // runUpdate of the row whose key column holds the key.
    bool runKeyUpdate(const QString &key, const QStringList *only);

    DQConnection m_connection;
    int m_action;
    DQWhere m_where;
};

// The beginning of a record's error text after a load that found no row
// (the where clause follows it).
QString dqNoRowError();

// Declares what the layer needs of a record class: its table and class name,
// its field list, metaInfo() and tableName(). Records are not copyable (the
// base forbids it), so a class needs no copy declarations of its own.
#define DQ_MODEL(Class, Table)                                                   \
public:                                                                          \
    static QString staticTableName() { return QStringLiteral(Table); }           \
    static QString staticClassName() { return QStringLiteral(#Class); }          \
    static QList<DQFieldInfo> fieldList();                                        \
    DQModelMetaInfo *metaInfo() const override { return dqModelMetaInfo<Class>(); } \
    QString tableName() const override { return staticTableName(); }             \
                                                                                 \
private:
