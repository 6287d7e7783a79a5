/*
 * Turns a flat stream of values into records of a shared list. When the inner stream is at
 * position 0, a new record of the list's class is created, bound to the writer's connection,
 * appended, and handed to the stream. Each value then goes to the stream. The Next marker resets
 * the stream, so the following value starts another record.
 */
#include "dqlistwriter.h"

#include "dqabstractmodel.h"
#include "dqmodel.h"
#include "dqmodelmetainfo.h"
#include "dqsharedlist.h"

DQListWriter::DQListWriter()
    : m_list(nullptr)
    , m_connection(DQConnection::defaultConnection())
{
}

DQListWriter::DQListWriter(DQSharedList *list)
    : m_list(nullptr)
    , m_connection(DQConnection::defaultConnection())
{
    setList(list);
}

DQListWriter::DQListWriter(DQSharedList *list, const DQConnection &connection)
    : m_list(nullptr)
    , m_connection(connection)
{
    setList(list);
}

bool DQListWriter::setList(DQSharedList *list)
{
    if (!list || !list->metaInfo())
        return false;
    m_list = list;
    // Switching lists resets the stream, so the next value begins a new record in the new list.
    m_stream.reset();
    return true;
}

DQSharedList *DQListWriter::list() const
{
    return m_list;
}

void DQListWriter::close()
{
    m_stream.reset();
    // The connection is kept, so a later setList() writes through it again.
    m_list = nullptr;
}

DQConnection DQListWriter::connection() const
{
    return m_connection;
}

void DQListWriter::setConnection(const DQConnection &connection)
{
    m_connection = connection;
}

void DQListWriter::write(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<DQListWriter::Next>()) {
        m_stream.reset();
        return;
    }
    // Without a list or a record class there is nowhere to write.
    if (!m_list || !m_list->metaInfo())
        return;
    if (m_stream.position() == 0) {
        DQAbstractModel *record = m_list->metaInfo()->create();
        if (!record)
            return;
        if (DQModel *model = dynamic_cast<DQModel *>(record))
            model->setConnection(m_connection);
        // A record that the list refuses is deleted here, since nothing else holds it.
        if (!m_list->append(record)) {
            delete record;
            return;
        }
        m_stream.reset();
        m_stream.setModel(record);
        // If the stream did not take the record, this value is not written, but the record stays
        // in the list.
        if (!m_stream.model())
            return;
    }
    m_stream.write(value);
}

DQListWriter &DQListWriter::operator<<(const QVariant &value)
{
    write(QVariant(value));
    return *this;
}

QVariant DQListWriter::next()
{
    return QVariant::fromValue(Next());
}
