/*
 * Builds a stock receipt or issue record, whose own columns come from fieldList and whose lines
 * live in a PHKNhapXuatModel bound to PHK_NHAP_XUAT_CHI_TIET. The lines use manual submit, so
 * added rows and pricing writes stay pending in the model until a caller submits it. themDong
 * fills a new line from this record's key and receipt flag, and locChiTiet narrows the lines to
 * the same key. Both read PHIEUNXID, so it has to be set before either is called.
 */
#include "phknhapxuat.h"
#include "dataaccess.h"

#include "phknhapxuatmodel.h"
#include "recordfilter.h"

PHKNhapXuat::PHKNhapXuat()
{
    model = std::make_unique<PHKNhapXuatModel>();
    Sql::setTable(model.get(), QStringLiteral("PHK_NHAP_XUAT_CHI_TIET"));
    // With manual submit, rows inserted by themDong and every cell written while pricing wait in
    // the model and reach the table only when the model is submitted.
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Names the key column that the base record uses for this table.
    id.setName(QStringLiteral("PHIEUNXID"));
}

PHKNhapXuat::~PHKNhapXuat()
{
}

void PHKNhapXuat::themDong(int row, float soLuong, float vat)
{
    model->insertRow(row);
    // These writes go through PHKNhapXuatModel::setData: the quantity is checked by
    // acceptLineQuantity, and the VAT goes to ghiVat. On a line that has no part code yet, ghiVat
    // only stores the rate and does not price the line.
    model->setData(model->index(row, PHKNhapXuatModel::ColSoLuong), double(soLuong));
    model->setData(model->index(row, PHKNhapXuatModel::ColVat), double(vat));
    // Copying the header's receipt flag onto the line lets tinhThanhTien choose between adding the
    // quantity to stock and taking it away.
    model->setData(model->index(row, PHKNhapXuatModel::ColPhieuNX), PHIEUNXID->toString());
    model->setData(model->index(row, PHKNhapXuatModel::ColPhieuNhap), IS_PHIEU_NHAP->toBool());
}

void PHKNhapXuat::locChiTiet()
{
    // A filter cannot bind values, so the key is written as a literal by recordFilterValue, using
    // the line model's own connection.
    model->setFilter(QStringLiteral("PHIEUNXID = ") + recordFilterValue(PHIEUNXID->toString(), model->database()));
}

QList<DQFieldInfo> PHKNhapXuat::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // USERNAME is the only column here declared unique and not null.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("USERNAME"), &PHKNhapXuat::USERNAME, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("KHOID"), &PHKNhapXuat::KHOID),
        new DQFieldInfo(QStringLiteral("NGHIEPVUID"), &PHKNhapXuat::NGHIEPVUID),
        new DQFieldInfo(QStringLiteral("PHIEUNXID"), &PHKNhapXuat::PHIEUNXID),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PHKNhapXuat::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("CHUYEN_KHO_MA"), &PHKNhapXuat::CHUYEN_KHO_MA),
        new DQFieldInfo(QStringLiteral("NGUOI_DAI_DIEN"), &PHKNhapXuat::NGUOI_DAI_DIEN),
        new DQFieldInfo(QStringLiteral("GHI_CHU"), &PHKNhapXuat::GHI_CHU),
        new DQFieldInfo(QStringLiteral("NGAY_PHIEU"), &PHKNhapXuat::NGAY_PHIEU),
        new DQFieldInfo(QStringLiteral("NGAYNX"), &PHKNhapXuat::NGAYNX),
        new DQFieldInfo(QStringLiteral("DA_DONG_KY"), &PHKNhapXuat::DA_DONG_KY),
        new DQFieldInfo(QStringLiteral("DA_EXPORT"), &PHKNhapXuat::DA_EXPORT),
        new DQFieldInfo(QStringLiteral("IS_HOAN_TAT"), &PHKNhapXuat::IS_HOAN_TAT),
        new DQFieldInfo(QStringLiteral("IS_PHIEU_NHAP"), &PHKNhapXuat::IS_PHIEU_NHAP),
        new DQFieldInfo(QStringLiteral("SU_DUNG"), &PHKNhapXuat::SU_DUNG),
        new DQFieldInfo(QStringLiteral("TEN_NCC"), &PHKNhapXuat::TEN_NCC),
        new DQFieldInfo(QStringLiteral("DIA_CHI_NCC"), &PHKNhapXuat::DIA_CHI_NCC),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NCC"), &PHKNhapXuat::DIEN_THOAI_NCC),
        new DQFieldInfo(QStringLiteral("FAX_NCC"), &PHKNhapXuat::FAX_NCC),
        new DQFieldInfo(QStringLiteral("MST_NCC"), &PHKNhapXuat::MST_NCC),
        new DQFieldInfo(QStringLiteral("EMAIL_NCC"), &PHKNhapXuat::EMAIL_NCC),
        new DQFieldInfo(QStringLiteral("NCCID"), &PHKNhapXuat::NCCID),
        new DQFieldInfo(QStringLiteral("KHID"), &PHKNhapXuat::KHID),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &PHKNhapXuat::TEN_KH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KH"), &PHKNhapXuat::DIA_CHI_KH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KH"), &PHKNhapXuat::DIEN_THOAI_KH),
        new DQFieldInfo(QStringLiteral("FAX_KH"), &PHKNhapXuat::FAX_KH),
        new DQFieldInfo(QStringLiteral("MST_KH"), &PHKNhapXuat::MST_KH),
        new DQFieldInfo(QStringLiteral("EMAIL_KH"), &PHKNhapXuat::EMAIL_KH),
        new DQFieldInfo(QStringLiteral("SOPHIEUNX"), &PHKNhapXuat::SOPHIEUNX),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PHKNhapXuat::TONG_TIEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
