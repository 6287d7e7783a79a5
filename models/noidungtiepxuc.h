/*
 * A NOI_DUNG_TIEP_XUC row. It is keyed by a text TIEPXUCID and carries a text BAOGIAID, a contact
 * date, and a creation timestamp.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "NOI_DUNG_TIEP_XUC".
class NoiDungTiepXuc : public DQModel
{
    DQ_MODEL(NoiDungTiepXuc, "NOI_DUNG_TIEP_XUC")
public:
    NoiDungTiepXuc();
    ~NoiDungTiepXuc() override;

    DQField<QString> TIEPXUCID;
    DQField<QString> KHID;
    DQField<QString> USERNAME;
    DQField<QString> NOI_DUNG;
    DQField<QString> TEN_NGUOI_TIEP_XUC;
    DQField<QString> BAOGIAID;
    DQField<QDate> NGAY_TIEP_XUC;
    DQField<QDateTime> THOI_GIAN_TAO;
};
