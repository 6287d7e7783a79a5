/*
 * A DM_NOI_MUA_XE row: a text key, a text NOI_MUA, and a boolean TRANG_THAI.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "DM_NOI_MUA_XE".
class NoiMuaXe : public DQModel
{
    DQ_MODEL(NoiMuaXe, "DM_NOI_MUA_XE")
public:
    NoiMuaXe();
    ~NoiMuaXe() override;

    DQField<QString> NOIMUAXEID;
    DQField<QString> NOI_MUA;
    DQField<bool> TRANG_THAI;
};
