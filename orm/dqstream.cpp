/*
 * Reads and writes one record's fields in turn through its meta info, starting from index 1 and
 * never touching index 0. Every read and write takes its index from nextIndex(), which wraps back
 * to 1 after the last field, so the stream cycles over the same record. setModel() and reset()
 * start the cursor over. The record is kept as a plain pointer.
 */
#include "dqstream.h"

#include <QDebug>

#include "dqabstractmodel.h"
#include "dqmodelmetainfo.h"

DQStream::DQStream()
    : m_model(nullptr)
    , m_position(0)
{
}

DQStream::DQStream(DQAbstractModel *model)
    : m_model(nullptr)
    , m_position(0)
{
    setModel(model);
}

void DQStream::setModel(DQAbstractModel *model)
{
    m_position = 0;
    m_model = model;
    // A record class with one field has no index past 0, and nextIndex() would hand out 1, beyond
    // its fields; the stream is left with no record instead.
    if (model && model->metaInfo() && model->metaInfo()->size() == 1) {
        qWarning("DQStream::setModel() do not support model with single field of id.");
        m_model = nullptr;
    }
}

DQAbstractModel *DQStream::model() const
{
    return m_model;
}

int DQStream::position() const
{
    return m_position;
}

void DQStream::reset()
{
    m_model = nullptr;
    m_position = 0;
}

// Callers must have checked m_model and its meta info first: m_model is used here without a test.
int DQStream::nextIndex()
{
    // A position of 0 means "start", so the first index is 1. With 3 fields the indexes go 1
    // (position 2), then 2 (position 3, which reaches the size and wraps to 0), then 1 again.
    const int target = m_position == 0 ? 1 : m_position;
    m_position = target + 1;
    DQModelMetaInfo *info = m_model->metaInfo();
    if (!info || m_position >= info->size())
        m_position = 0;
    return target;
}

void DQStream::write(const QVariant &value)
{
    // Without a record (or a record class) there is nothing to write into.
    if (!m_model || !m_model->metaInfo())
        return;
    DQModelMetaInfo *info = m_model->metaInfo();
    info->setValue(m_model, nextIndex(), value);
}

void DQStream::read(QVariant &value)
{
    if (!m_model || !m_model->metaInfo()) {
        value = QVariant();
        return;
    }
    DQModelMetaInfo *info = m_model->metaInfo();
    value = info->value(m_model, nextIndex(), false);
}

DQStream &DQStream::operator<<(const QVariant &value)
{
    write(QVariant(value));
    return *this;
}

DQStream &DQStream::operator>>(QVariant &value)
{
    read(value);
    return *this;
}

DQStream &DQStream::operator>>(QString &value)
{
    // With no record, read() gives a null QVariant, so these operators yield an empty string, 0,
    // 0.0 or an invalid date.
    QVariant v;
    read(v);
    value = v.toString();
    return *this;
}

DQStream &DQStream::operator>>(int &value)
{
    QVariant v;
    read(v);
    value = v.toInt();
    return *this;
}

DQStream &DQStream::operator>>(double &value)
{
    QVariant v;
    read(v);
    value = v.toDouble();
    return *this;
}

DQStream &DQStream::operator>>(QDateTime &value)
{
    QVariant v;
    read(v);
    value = v.toDateTime();
    return *this;
}
