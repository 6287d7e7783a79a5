#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <type_traits>

#include "dqfieldinfo.h"
#include "dqsharedlist.h"

class DQAbstractModel;

// The once-per-process description of one record class: table, class name,
// fields by column name and in order, foreign keys, factory functions.
// Owned by the application object.
class DQModelMetaInfo : public QObject
{
public:
    typedef DQAbstractModel *(*CreateFunction)();
    typedef DQSharedList (*InitialDataFunction)();

    DQModelMetaInfo();
    ~DQModelMetaInfo() override;

    void registerField(const DQFieldInfo &field);
    void registerFields(const QList<DQFieldInfo> &fields);

    // Number of distinct column names.
    int size() const;
    // The entry at a position of the declaration-order list.
    const DQFieldInfo &at(int index) const;
    // Number of entries in declaration order, repeats included.
    int fieldCount() const;

    QVariant value(DQAbstractModel *record, int index, bool convert = false) const;
    bool setValue(DQAbstractModel *record, int index, const QVariant &value) const;
    QVariant value(DQAbstractModel *record, const QString &name, bool convert = false) const;
    bool setValue(DQAbstractModel *record, const QString &name, const QVariant &value) const;
    bool setPrimaryKeyValue(DQAbstractModel *record, const QString &name, const QVariant &value) const;

    // The entry registered under a column name (null when there is none).
    const DQFieldInfo *fieldInfo(const QString &name) const;

    // Distinct column names in ascending QString order.
    QStringList fieldNameList() const;
    QList<DQFieldInfo> foreignKeyList() const;
    QStringList foreignKeyNameList() const;

    QString tableName() const;
    void setTableName(const QString &name);
    QString className() const;
    void setClassName(const QString &name);

    void setCreateFunction(CreateFunction function);
    void setInitialDataFunction(InitialDataFunction function);

    // A new record of the class; the caller owns it.
    DQAbstractModel *create() const;
    DQSharedList initialData() const;

private:
    QMap<QString, DQFieldInfo> m_fieldsByName;
    QList<DQFieldInfo> m_fields;
    QList<DQFieldInfo> m_foreignKeys;
    QString m_tableName;
    QString m_className;
    CreateFunction m_create = nullptr;
    InitialDataFunction m_initialData = nullptr;
};

// The process-wide table registry (table name -> meta information).
DQModelMetaInfo *dqTableMetaInfo(const QString &tableName);
void dqRegisterTable(const QString &tableName, DQModelMetaInfo *metaInfo);

// A new record of class T: its default constructor, or for a class whose
// constructor takes a text or a number, that constructor with an empty text
// or 0.
template <typename T>
T *dqNewRecord()
{
    if constexpr (std::is_default_constructible<T>::value)
        return new T();
    else if constexpr (std::is_constructible<T, QString>::value)
        return new T(QString());
    else
        return new T(0);
}

template <typename T>
DQAbstractModel *dqModelCreate()
{
    return dqNewRecord<T>();
}

// The initial rows of class T (an empty list for every record class).
template <typename T>
DQSharedList dqModelInitialData()
{
    T *record = dqNewRecord<T>();
    DQSharedList rows = record->initialData();
    delete record;
    return rows;
}

// Warns about a second record class on an already registered table.
void dqWarnDuplicateTable(const QString &tableName);

// The meta information of record class T, built on first use. T provides
// static staticTableName(), staticClassName() and fieldList() (DQ_MODEL
// declares the first two).
template <typename T>
DQModelMetaInfo *dqModelMetaInfo()
{
    static DQModelMetaInfo *info = nullptr;
    if (info)
        return info;
    const QString table = T::staticTableName();
    info = dqTableMetaInfo(table);
    if (info) {
        dqWarnDuplicateTable(table);
        return info;
    }
    DQModelMetaInfo *created = new DQModelMetaInfo();
    info = created;
    created->setTableName(table);
    created->setClassName(T::staticClassName());
    created->setCreateFunction(&dqModelCreate<T>);
    created->setInitialDataFunction(&dqModelInitialData<T>);
    created->registerFields(T::fieldList());
    dqRegisterTable(table, created);
    return info;
}
