/*
 * Keeps model records in shared private data that owns them: removeAt, clear and the private
 * data's destruction delete them. Once meta info is set, append admits only records of that meta
 * info.
 */
#include "dqsharedlist.h"

#include <QList>

#include "dqabstractmodel.h"

class DQSharedListPriv : public QSharedData
{
public:
    // Records are deleted along with the private data, so a pointer given to append must not be
    // deleted elsewhere.
    ~DQSharedListPriv() { qDeleteAll(records); }

    QList<DQAbstractModel *> records;
    DQModelMetaInfo *metaInfo = nullptr;
};

DQSharedList::DQSharedList()
    : d(new DQSharedListPriv)
{
}

DQSharedList::DQSharedList(const DQSharedList &other) = default;

DQSharedList &DQSharedList::operator=(const DQSharedList &other)
{
    if (d != other.d)
        d = other.d;
    return *this;
}

DQSharedList::~DQSharedList() = default;

int DQSharedList::size() const
{
    return d->records.size();
}

DQAbstractModel *DQSharedList::at(int index) const
{
    if (index < 0 || index >= d->records.size())
        return nullptr;
    return d->records.at(index);
}

// A record of another meta info is refused (false); a null record, or any record while no meta
// info is set, is appended.
bool DQSharedList::append(DQAbstractModel *record)
{
    if (d->metaInfo && record && record->metaInfo() != d->metaInfo)
        return false;
    d->records.append(record);
    return true;
}

void DQSharedList::removeAt(int index)
{
    if (index < 0 || index >= d->records.size())
        return;
    delete d->records.takeAt(index);
}

// Saving continues after a failure, so every non-null record is tried; the result is false if any
// save failed.
bool DQSharedList::save()
{
    bool ok = true;
    const QList<DQAbstractModel *> records = d->records;
    for (DQAbstractModel *record : records) {
        if (record && !record->save())
            ok = false;
    }
    return ok;
}

void DQSharedList::clear()
{
    qDeleteAll(d->records);
    d->records.clear();
    // With meta info cleared, the next append takes a record of any kind.
    d->metaInfo = nullptr;
}

DQModelMetaInfo *DQSharedList::metaInfo() const
{
    return d->metaInfo;
}

void DQSharedList::setMetaInfo(DQModelMetaInfo *metaInfo)
{
    d->metaInfo = metaInfo;
}
