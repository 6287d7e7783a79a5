#include "hopdong.h"

#include "dataaccess.h"
#include "lrreportengine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlError>
#include <memory>

HopDong::HopDong() = default;

bool HopDong::xoaHopDong(const QString &hopDongId, const QString &nhanVienId)
{
    Transaction tx;
    if (!tx.ok()) {
        qDebug() << "loi xoa hd" << tx.errorText();
        return false;
    }
    m_query.clear();
    m_query.prepare(QStringLiteral("delete FROM HOP_DONG where HOPDONGID = :hopdongid"));
    m_query.bindValue(QStringLiteral(":hopdongid"), hopDongId);
    if (!m_query.exec() || m_query.numRowsAffected() == -1) {
        qDebug() << "Khong co dong nao duoc xoa!!";
        qDebug() << "loi xoa hd" << m_query.lastError().text();
        return false;
    }
    m_query.prepare(QStringLiteral("select HOPDONGID,TU_NGAY,DEN_NGAY,THU_TU_HOP_DONG from HOP_DONG where "
                                   "NHANVIENID = :nvid order by NGAY_TAO desc limit 1"));
    m_query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    if (!m_query.exec()) {
        qDebug() << "loi xoa hd" << m_query.lastError().text();
        return false;
    }
    if (m_query.next()) {
        const QVariant id = m_query.value(0);
        const QVariant tuNgay = m_query.value(1);
        const QVariant denNgay = m_query.value(2);
        const QVariant stt = m_query.value(3);
        m_query.clear();
        m_query.prepare(QStringLiteral("update NHAN_VIEN set ID_HOP_DONG_HT = :hopdonght,HET_HAN_HD =:denNgay,"
                                       "CO_HOP_DONG = true,NGAY_KY_HD=:tuNgay,STT_HD=:stthd where NHANVIENID =:nvid"));
        m_query.bindValue(QStringLiteral(":hopdonght"), id);
        m_query.bindValue(QStringLiteral(":denNgay"), denNgay);
        m_query.bindValue(QStringLiteral(":tuNgay"), tuNgay);
        m_query.bindValue(QStringLiteral(":stthd"), stt);
        m_query.bindValue(QStringLiteral(":nvid"), nhanVienId);
        qDebug() << id.toString() << stt.toInt();
    } else {
        m_query.clear();
        m_query.prepare(QStringLiteral("update NHAN_VIEN set ID_HOP_DONG_HT = NULL,HET_HAN_HD =NULL,CO_HOP_DONG = "
                                       "false,NGAY_KY_HD=NULL,STT_HD=0 where NHANVIENID = :nvid"));
        m_query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    }
    if (!m_query.exec() || m_query.numRowsAffected() == -1) {
        qDebug() << "loi xoa hd" << m_query.lastError().text();
        return false;
    }
    if (!tx.commit()) {
        qDebug() << "loi xoa hd" << tx.errorText();
        return false;
    }
    return true;
}

void HopDong::inHopDong(const QString &hopDongId)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/hop_dong.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("hopdongid"), hopDongId);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

void HopDong::nhapExcel(const QString &duongDan)
{
    qDebug() << "HopDong::nhapExcel chua co, bo qua" << duongDan;
}
