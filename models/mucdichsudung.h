/*
 * A MUC_DICH_SU_DUNG row: an integer key and a text name TEN.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "MUC_DICH_SU_DUNG".
class MucDichSuDung : public DQModel
{
    DQ_MODEL(MucDichSuDung, "MUC_DICH_SU_DUNG")
public:
    MucDichSuDung();
    ~MucDichSuDung() override;

    DQField<int> MUCDICHSUDUNGID;
    DQField<QString> TEN;
};
