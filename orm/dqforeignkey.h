#pragma once

#include "dqfield.h"
#include "dqmodel.h"
#include "dqmodelmetainfo.h"
#include "dqquery.h"
#include "dqwhere.h"

// A column holding the key of a row of record class T. It is an ordinary
// int-typed field for the layer, and it can fetch the referenced record on
// demand; it owns the record it loaded. Not copyable.
template <typename T>
class DQForeignKey : public DQField<int>
{
public:
    DQForeignKey() = default;
    DQForeignKey(const DQForeignKey &) = delete;
    // Takes the other key's value only; the loaded record stays this key's.
    DQForeignKey &operator=(const DQForeignKey &other)
    {
        if (this != &other)
            set(other.get(false));
        return *this;
    }
    ~DQForeignKey() { delete m_record; }

    // Stores the value and returns this foreign key (so get() can follow).
    DQForeignKey &operator=(const QVariant &value)
    {
        set(value);
        return *this;
    }

    // The referenced record, loaded when the value changed; never null.
    T *get()
    {
        if (!m_record)
            m_record = dqNewRecord<T>();
        if (get(false).isNull())
            return record();
        if (isLoaded())
            return record();
        load();
        return record();
    }
    using DQField<int>::get;

    // Reads the referenced row into the cached record (created when missing).
    bool load()
    {
        if (!m_record)
            m_record = dqNewRecord<T>();
        const QVariant value = get(false);
        DQWhere where(record()->id.name(), QStringLiteral("="), value);
        DQQuery query;
        query.setModel(dqModelMetaInfo<T>());
        query = query.filter(where).limit(1);
        if (query.exec() && query.next()) {
            query.recordTo(m_record);
            return true;
        }
        return false;
    }

    // Whether the cached record is the one the value points to.
    bool isLoaded() const
    {
        if (!m_record)
            return false;
        const QVariant value = get(false);
        if (value.isNull())
            return false;
        const QVariant key = static_cast<const DQModel *>(record())->primaryKeyValue();
        if (key.isNull())
            return false;
        return value == key;
    }

    static DQColumnClause clause()
    {
        return DQColumnClause(DQColumnClause::ForeignKey,
                              QVariant::fromValue(static_cast<void *>(dqModelMetaInfo<T>())));
    }

private:
    T *record() const { return static_cast<T *>(m_record); }

    DQAbstractModel *m_record = nullptr;
};
