/*
 * Builds an ordinary purchase request whose lines are a plain LineTableModel on
 * PHK_DN_THONG_THUONG_CHI_TIET, on the default connection, with manual submit. locChiTiet narrows
 * the lines to this request's key, and inPhieuDeNghi previews the printed request. PHKDNTTID has
 * to be set before filtering.
 */
#include "pkhdnthongthuong.h"
#include "dataaccess.h"

#include "phieudichvuin.h"

#include "linetablemodel.h"

#include <QSqlDriver>
#include <QSqlField>

PKHDNThongThuong::PKHDNThongThuong()
    : model(std::make_unique<LineTableModel>(nullptr, QSqlDatabase::database()))
{
    Sql::setTable(model.get(), QStringLiteral("PHK_DN_THONG_THUONG_CHI_TIET"));
    // Column 1, the part code, is the column handed to keepKeys.
    model->keepKeys(1);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    id.setName(QStringLiteral("PHKDNTTID"));
}

PKHDNThongThuong::~PKHDNThongThuong()
{
}

void PKHDNThongThuong::locChiTiet()
{
    // The key is formatted by the driver as a quoted String literal, because a filter string
    // cannot bind values.
    QSqlField khoa(QStringLiteral("PHKDNTTID"), QVariant::String);
    khoa.setValue(PHKDNTTID->toString());
    model->setFilter(QStringLiteral("PHKDNTTID = ") + model->database().driver()->formatValue(khoa));
}

void PKHDNThongThuong::inPhieuDeNghi(const QString &key)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_de_nghi_thong_thuong"), key);
}

QList<DQFieldInfo> PKHDNThongThuong::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHKDNTTID"), &PKHDNThongThuong::PHKDNTTID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PKHDNThongThuong::USERNAME),
        new DQFieldInfo(QStringLiteral("MAUDONHANGID"), &PKHDNThongThuong::MAUDONHANGID),
        new DQFieldInfo(QStringLiteral("NCCID"), &PKHDNThongThuong::NCCID),
        new DQFieldInfo(QStringLiteral("TAI_USERNAME"), &PKHDNThongThuong::TAI_USERNAME),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PKHDNThongThuong::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PKHDNThongThuong::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("NGAY_LAP"), &PKHDNThongThuong::NGAY_LAP),
        new DQFieldInfo(QStringLiteral("PHI_GUI_HANG"), &PKHDNThongThuong::PHI_GUI_HANG),
        new DQFieldInfo(QStringLiteral("IS_HOAN_TAT"), &PKHDNThongThuong::IS_HOAN_TAT),
        new DQFieldInfo(QStringLiteral("IS_SU_DUNG"), &PKHDNThongThuong::IS_SU_DUNG),
        new DQFieldInfo(QStringLiteral("LY_DO"), &PKHDNThongThuong::LY_DO),
        new DQFieldInfo(QStringLiteral("DA_NHAP_KHO"), &PKHDNThongThuong::DA_NHAP_KHO),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PKHDNThongThuong::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("TEN_NCC"), &PKHDNThongThuong::TEN_NCC),
        new DQFieldInfo(QStringLiteral("DIA_CHI_NCC"), &PKHDNThongThuong::DIA_CHI_NCC),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NCC"), &PKHDNThongThuong::DIEN_THOAI_NCC),
        new DQFieldInfo(QStringLiteral("FAX_NCC"), &PKHDNThongThuong::FAX_NCC),
        new DQFieldInfo(QStringLiteral("MST_NCC"), &PKHDNThongThuong::MST_NCC),
        new DQFieldInfo(QStringLiteral("EMAIL_NCC"), &PKHDNThongThuong::EMAIL_NCC),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
