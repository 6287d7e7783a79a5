/*
 * Builds an index description that has no columns yet; columns are added afterwards.
 */
#include "dqindex.h"

DQIndexSpec::DQIndexSpec(DQModelMetaInfo *metaInfo, const QString &name)
    : m_metaInfo(metaInfo)
    , m_name(name)
{
}
