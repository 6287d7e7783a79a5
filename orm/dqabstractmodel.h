#pragma once

class DQModelMetaInfo;

// The abstract root of every record.
class DQAbstractModel
{
public:
    DQAbstractModel() = default;
    virtual ~DQAbstractModel();

    // The record class's meta information; null here.
    virtual DQModelMetaInfo *metaInfo() const;
    virtual bool save() = 0;

private:
    DQAbstractModel(const DQAbstractModel &) = delete;
    DQAbstractModel &operator=(const DQAbstractModel &) = delete;
};
