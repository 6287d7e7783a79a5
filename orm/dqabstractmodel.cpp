/*
 * Gives the abstract record root its out-of-line destructor and a null meta information.
 */
#include "dqabstractmodel.h"

DQAbstractModel::~DQAbstractModel() = default;

DQModelMetaInfo *DQAbstractModel::metaInfo() const
{
    return nullptr;
}
