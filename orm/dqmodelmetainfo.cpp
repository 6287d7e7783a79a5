/*
 * Describes each record class once and reads or writes a record's fields through that description,
 * and keeps a process-wide map from table name to description. registerField files every entry
 * three ways: in declaration order (m_fields), by column name (m_fieldsByName) and, for foreign
 * keys, in m_foreignKeys. Index lookups go through the ordered list and name lookups through the
 * map. dqModelMetaInfo registers each description here once, and dqTableMetaInfo finds it by table
 * name.
 */
#include "dqmodelmetainfo.h"

#include <QDebug>

#include "dqabstractmodel.h"

namespace {

QMap<QString, DQModelMetaInfo *> &registry()
{
    // A function-local static, so the map exists on first use whatever order other statics start
    // in.
    static QMap<QString, DQModelMetaInfo *> tables;
    return tables;
}

} // namespace

// Parented to the application object, so it is deleted with it; with no application yet the parent
// is null and nothing deletes it.
DQModelMetaInfo::DQModelMetaInfo()
    : QObject(QCoreApplication::instance())
{
}

DQModelMetaInfo::~DQModelMetaInfo() = default;

void DQModelMetaInfo::registerField(const DQFieldInfo &field)
{
    // A foreign key entry is kept in m_foreignKeys as well as in the two general lists.
    if (field.clause.testFlag(DQColumnClause::ForeignKey))
        m_foreignKeys.append(field);
    // QMap::insert replaces an entry of the same name, so a repeated column keeps only its later
    // entry here while m_fields holds both; this is why size() and fieldCount() can differ.
    m_fieldsByName.insert(field.name, field);
    m_fields.append(field);
}

void DQModelMetaInfo::registerFields(const QList<DQFieldInfo> &fields)
{
    for (const DQFieldInfo &field : fields)
        registerField(field);
}

int DQModelMetaInfo::size() const
{
    return m_fieldsByName.size();
}

const DQFieldInfo &DQModelMetaInfo::at(int index) const
{
    // An out-of-range index gets this shared empty entry, so the caller always receives a valid
    // reference.
    static const DQFieldInfo none;
    if (index < 0 || index >= m_fields.size())
        return none;
    return m_fields.at(index);
}

int DQModelMetaInfo::fieldCount() const
{
    return m_fields.size();
}

QVariant DQModelMetaInfo::value(DQAbstractModel *record, int index, bool convert) const
{
    if (index < 0 || index >= size())
        return QVariant();
    // field(record) finds the entry's member inside this record; when there is none, an invalid
    // QVariant is returned.
    DQBaseField *field = m_fields.at(index).field(record);
    return field ? field->get(convert) : QVariant();
}

bool DQModelMetaInfo::setValue(DQAbstractModel *record, int index, const QVariant &value) const
{
    if (index < 0 || index >= size())
        return false;
    DQBaseField *field = m_fields.at(index).field(record);
    if (!field)
        return false;
    field->set(QVariant(value));
    return true;
}

const DQFieldInfo *DQModelMetaInfo::fieldInfo(const QString &name) const
{
    auto it = m_fieldsByName.constFind(name);
    return it == m_fieldsByName.constEnd() ? nullptr : &it.value();
}

QVariant DQModelMetaInfo::value(DQAbstractModel *record, const QString &name, bool convert) const
{
    const DQFieldInfo *info = fieldInfo(name);
    DQBaseField *field = info ? info->field(record) : nullptr;
    return field ? field->get(convert) : QVariant();
}

bool DQModelMetaInfo::setValue(DQAbstractModel *record, const QString &name, const QVariant &value) const
{
    const DQFieldInfo *info = fieldInfo(name);
    DQBaseField *field = info ? info->field(record) : nullptr;
    if (!field)
        return false;
    field->set(QVariant(value));
    return true;
}

bool DQModelMetaInfo::setPrimaryKeyValue(DQAbstractModel *record, const QString &name, const QVariant &value) const
{
    // An empty key name is refused with a debug message before any lookup.
    if (name.isEmpty()) {
        qDebug() << "PrimaryKeyName is null, please set name.";
        return false;
    }
    return setValue(record, name, value);
}

QStringList DQModelMetaInfo::fieldNameList() const
{
    return m_fieldsByName.keys();
}

QList<DQFieldInfo> DQModelMetaInfo::foreignKeyList() const
{
    return m_foreignKeys;
}

QStringList DQModelMetaInfo::foreignKeyNameList() const
{
    QStringList names;
    for (const DQFieldInfo &field : m_foreignKeys)
        names << field.name;
    return names;
}

QString DQModelMetaInfo::tableName() const
{
    return m_tableName;
}

void DQModelMetaInfo::setTableName(const QString &name)
{
    m_tableName = name;
}

QString DQModelMetaInfo::className() const
{
    return m_className;
}

void DQModelMetaInfo::setClassName(const QString &name)
{
    m_className = name;
}

void DQModelMetaInfo::setCreateFunction(CreateFunction function)
{
    m_create = function;
}

void DQModelMetaInfo::setInitialDataFunction(InitialDataFunction function)
{
    m_initialData = function;
}

DQAbstractModel *DQModelMetaInfo::create() const
{
    // Null until a factory is set; dqModelMetaInfo sets one for every class it registers.
    return m_create ? m_create() : nullptr;
}

DQSharedList DQModelMetaInfo::initialData() const
{
    return m_initialData ? m_initialData() : DQSharedList();
}

DQModelMetaInfo *dqTableMetaInfo(const QString &tableName)
{
    // Null for a table no record class has registered.
    return registry().value(tableName, nullptr);
}

void dqRegisterTable(const QString &tableName, DQModelMetaInfo *metaInfo)
{
    // A second registration under the same name replaces the first.
    registry().insert(tableName, metaInfo);
}

void dqWarnDuplicateTable(const QString &tableName)
{
    qWarning().noquote() << QStringLiteral("Table with same name is detected! : %1 ").arg(tableName);
}
