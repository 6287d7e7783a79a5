/*
 * Builds a reserve purchase request whose header columns come from fieldList and whose lines sit
 * in a DndtVTPTModel on PHK_DN_DU_TRU_CHI_TIET, with manual submit. themDongVtpt appends a
 * prefilled line, locChiTiet narrows the lines to this request, and inPhieuDeNghi previews the
 * printed request. The two line methods read PHKDNDUTRUID, so the key has to be set first.
 */
#include "pkhdndutru.h"
#include "dataaccess.h"

#include "dndtvtptmodel.h"
#include "phieudichvuin.h"
#include "loginstate.h"
#include "thamso.h"

#include <QSqlDriver>
#include <QSqlField>

PKHDNDuTru::PKHDNDuTru()
    : model(std::make_unique<DndtVTPTModel>())
{
    Sql::setTable(model.get(), QStringLiteral("PHK_DN_DU_TRU_CHI_TIET"));
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    id.setName(QStringLiteral("PHKDNDUTRUID"));
}

PKHDNDuTru::~PKHDNDuTru()
{
}

void PKHDNDuTru::themDongVtpt()
{
    // The new line goes after the last row; if the insert fails, nothing is written.
    const int row = model->rowCount();
    if (!model->insertRows(row, 1))
        return;
    // Cells are addressed by position: 0 the request key, 6 the system VAT, 13 false, 14 true, 15
    // the current warehouse. Without thamSo, positions 6 and 15 get null values.
    const QList<QPair<int, QVariant>> cells{
        {0, PHKDNDUTRUID->toString()},
        {6, thamSo ? QVariant(thamSo->VAT) : QVariant()},
        {13, false},
        {14, true},
        {15, thamSo ? QVariant(thamSo->khoHienTai) : QVariant()}};
    // Each cell is written with EditRole through the model's setData, so that model's own handling
    // of those columns applies.
    for (const auto &c : cells)
        model->setData(model->index(row, c.first), c.second, Qt::EditRole);
}

void PKHDNDuTru::locChiTiet()
{
    // The key is wrapped in a String field so the connection's driver formats it as a quoted
    // literal, with its quotes escaped.
    QSqlField khoa(QStringLiteral("PHKDNDUTRUID"), QVariant::String);
    khoa.setValue(PHKDNDUTRUID->toString());
    model->setFilter(QStringLiteral("PHKDNDUTRUID = ") + model->database().driver()->formatValue(khoa));
}

void PKHDNDuTru::inPhieuDeNghi(const QString &key)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_de_nghi_du_tru"), key);
}

QList<DQFieldInfo> PKHDNDuTru::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHKDNDUTRUID"), &PKHDNDuTru::PHKDNDUTRUID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PKHDNDuTru::USERNAME),
        new DQFieldInfo(QStringLiteral("MAUDONHANGID"), &PKHDNDuTru::MAUDONHANGID),
        new DQFieldInfo(QStringLiteral("NCCID"), &PKHDNDuTru::NCCID),
        new DQFieldInfo(QStringLiteral("TAI_USERNAME"), &PKHDNDuTru::TAI_USERNAME),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PKHDNDuTru::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PKHDNDuTru::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("NGAY_LAP"), &PKHDNDuTru::NGAY_LAP),
        new DQFieldInfo(QStringLiteral("PHI_GUI_HANG"), &PKHDNDuTru::PHI_GUI_HANG),
        new DQFieldInfo(QStringLiteral("IS_HOAN_TAT"), &PKHDNDuTru::IS_HOAN_TAT),
        new DQFieldInfo(QStringLiteral("IS_SU_DUNG"), &PKHDNDuTru::IS_SU_DUNG),
        new DQFieldInfo(QStringLiteral("LY_DO"), &PKHDNDuTru::LY_DO),
        new DQFieldInfo(QStringLiteral("DA_NHAP_KHO"), &PKHDNDuTru::DA_NHAP_KHO),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PKHDNDuTru::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("TEN_NCC"), &PKHDNDuTru::TEN_NCC),
        new DQFieldInfo(QStringLiteral("DIA_CHI_NCC"), &PKHDNDuTru::DIA_CHI_NCC),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NCC"), &PKHDNDuTru::DIEN_THOAI_NCC),
        new DQFieldInfo(QStringLiteral("FAX_NCC"), &PKHDNDuTru::FAX_NCC),
        new DQFieldInfo(QStringLiteral("MST_NCC"), &PKHDNDuTru::MST_NCC),
        new DQFieldInfo(QStringLiteral("EMAIL_NCC"), &PKHDNDuTru::EMAIL_NCC),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PKHDNDuTru::TONG_TIEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
