#pragma once

#include <QExplicitlySharedDataPointer>

class DQAbstractModel;
class DQModelMetaInfo;
class DQSharedListPriv;

// An implicitly shared list of records that owns them: the last copy to go
// deletes every record.
class DQSharedList
{
public:
    DQSharedList();
    DQSharedList(const DQSharedList &other);
    DQSharedList &operator=(const DQSharedList &other);
    virtual ~DQSharedList();

    int size() const;
    // The record at the index (still owned by the list); null when out of range.
    DQAbstractModel *at(int index) const;
    // Takes ownership; refuses (false, caller keeps it) a record of another class.
    bool append(DQAbstractModel *record);
    // Removes and deletes the record; an index out of range does nothing.
    void removeAt(int index);
    // Saves every record in order; true only when every save succeeded.
    bool save();
    // Deletes every record and forgets the record class.
    void clear();

    DQModelMetaInfo *metaInfo() const;
    void setMetaInfo(DQModelMetaInfo *metaInfo);

private:
    QExplicitlySharedDataPointer<DQSharedListPriv> d;
};
