/*
 * Holds a service quotation's header fields and the six table models that edit its lines. The
 * constructor points each model at its line table, with two pairs of models sharing one table, and
 * sets manual submit so inserted rows and edits wait in each model until submitted. locTheoPhieu
 * then narrows every model to this quotation's key plus the tab's own condition, and may re-read
 * them. The them* methods append one default row through themDong, copying the quotation key into
 * it, so that key must be set before lines are added. fieldList maps the header columns to fields,
 * and inPhieuBaoGia opens the printed quotation.
 */
#include "phieubaogia.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "lineamounts.h"

#include "loginstate.h"
#include "phieudichvuin.h"
#include "recordfilter.h"
#include "tabclddongmodelbg.h"
#include "tabcldmodelbg.h"
#include "tabvtdsmodel.h"
#include "tabvtptgcmodel.h"
#include "thamso.h"

#include <QDebug>
#include <QSqlError>

namespace {

// Default VAT cell for new lines: the rate from thamSo when it exists, otherwise 0.0 as a float
// variant.
QVariant thueVat()
{
    return thamSo ? QVariant(thamSo->VAT) : QVariant(0.0f);
}

} // namespace

// modelVts and modelVtd share PHIEU_BAO_GIA_VT_DS, and modelCldDong and modelCldSon share
// PHIEU_BAO_GIA_CLD_DONG_SON; which rows each of them shows comes only from the filters set in
// locTheoPhieu.
PhieuBaoGia::PhieuBaoGia()
{
    modelVtpt = std::make_unique<TabVTPTGCModel>();
    modelCld = std::make_unique<TabCldModelBG>();
    modelVts = std::make_unique<TabVtDSModel>();
    modelVtd = std::make_unique<TabVtDSModel>();
    modelCldDong = std::make_unique<TabCldDongModelBG>();
    modelCldSon = std::make_unique<TabCldDongModelBG>();
    Sql::setTable(modelVtpt.get(), QStringLiteral("PHIEU_BAO_GIA_VTPT_GC"));
    Sql::setTable(modelCld.get(), QStringLiteral("PHIEU_BAO_GIA_CONG_LD"));
    Sql::setTable(modelVts.get(), QStringLiteral("PHIEU_BAO_GIA_VT_DS"));
    Sql::setTable(modelVtd.get(), QStringLiteral("PHIEU_BAO_GIA_VT_DS"));
    Sql::setTable(modelCldDong.get(), QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"));
    Sql::setTable(modelCldSon.get(), QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"));
    // With OnManualSubmit, rows added by themDong and any cell edits stay in the model's cache
    // until that model is submitted.
    for (QSqlTableModel *model : cacTab())
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Sets the name of the inherited id to the quotation's key column.
    id.setName(QStringLiteral("PHIEUBAOGIAID"));
}

PhieuBaoGia::~PhieuBaoGia()
{
}

QList<QSqlTableModel *> PhieuBaoGia::cacTab() const
{
    // The pointers stay owned by the unique_ptr members and are valid only as long as this record
    // lives.
    return {modelVtpt.get(), modelCld.get(), modelCldDong.get(), modelVtd.get(), modelCldSon.get(), modelVts.get()};
}

void PhieuBaoGia::locTheoPhieu(bool chonLai)
{
    // The key goes through the driver's quoting (a filter cannot be bound)
    // and is pasted once: a key holding "%1" stays that text.
    const QString coSo = QStringLiteral("PHIEUBAOGIAID = ")
                         + recordFilterValue(PHIEUBAOGIAID->toString(), modelVtpt->database()) + QStringLiteral(" and ");
    // Each model paired with its tab condition. The labour tab's "1" leaves its filter as the key
    // alone, e.g. "PHIEUBAOGIAID = <quoted key> and 1".
    const QList<QPair<QSqlTableModel *, QString>> tabs = {
        {modelVtpt.get(), QStringLiteral("IS_VT_PHU_TUNG = true")},
        {modelVts.get(), QStringLiteral("IS_VT_DONG = false")},
        {modelVtd.get(), QStringLiteral("IS_VT_DONG = true")},
        {modelCld.get(), QStringLiteral("1")},
        {modelCldDong.get(), QStringLiteral("IS_DONG=true")},
        {modelCldSon.get(), QStringLiteral("IS_DONG = false")}};
    for (const auto &tab : tabs) {
        const QString loc = coSo + tab.second;
        // The comparison skips models whose filter already matches, so a model that was read keeps
        // its pending rows.
        if (tab.first->filter() != loc)
            tab.first->setFilter(loc);
    }
    // A re-read covers all six models, including those whose filter did not change.
    if (chonLai)
        for (const auto &tab : tabs)
            Sql::select(tab.first);
}

// Appends one row and fills the given (column, value) cells. Column numbers are positions in the
// model's columns, so they follow the table's column order. ghiLoi chooses what is logged: the
// model's last error text, or whether the insert succeeded.
void PhieuBaoGia::themDong(QSqlTableModel *model, const QList<QPair<int, QVariant>> &cells, bool ghiLoi)
{
    // The new row goes after the last one, so it is appended and never inserted between existing
    // lines.
    const int row = model->rowCount();
    const bool ok = model->insertRows(row, 1);
    if (ghiLoi)
        qCDebug(lcLineEdits) << model->lastError().text();
    else
        qCDebug(lcLineEdits) << (ok ? "true" : "false");
    // A refused insert leaves the model unchanged and sets no cells.
    if (!ok)
        return;
    for (const auto &cell : cells)
        model->setData(model->index(row, cell.first), cell.second, Qt::EditRole);
}

void PhieuBaoGia::themVtpt()
{
    // Column 0 gets a fresh row key and column 1 the quotation key, unlike the labour tabs, which
    // swap these two. Column 12 gets VAT, column 6 starts at 1, and columns 15 to 18 get fixed
    // flags.
    themDong(modelVtpt.get(),
             {{0, newRowKey()}, {1, PHIEUBAOGIAID->toString()}, {12, thueVat()}, {6, 1}, {15, false}, {16, true},
              {17, false}, {18, false}},
             false);
}

void PhieuBaoGia::themCld()
{
    // The labour row puts the quotation key in column 0 and the row key in column 1. It has no VAT
    // cell, and column 10 starts at 0.
    themDong(modelCld.get(), {{0, PHIEUBAOGIAID->toString()}, {1, newRowKey()}, {7, 1}, {10, 0}}, false);
}

void PhieuBaoGia::themCldDong()
{
    // This row and themCldSon's differ only in column 17 (true here, false there), because both
    // tabs write the same table.
    themDong(modelCldDong.get(), {{1, PHIEUBAOGIAID->toString()}, {0, newRowKey()}, {17, true}, {7, 1}, {10, thueVat()}},
             true);
}

void PhieuBaoGia::themVtd()
{
    // This row and themVts's differ only in column 11 (true here, false there), because both tabs
    // share PHIEU_BAO_GIA_VT_DS.
    themDong(modelVtd.get(), {{0, newRowKey()}, {1, PHIEUBAOGIAID->toString()}, {11, true}, {6, 1}, {8, thueVat()}}, true);
}

void PhieuBaoGia::themCldSon()
{
    themDong(modelCldSon.get(), {{1, PHIEUBAOGIAID->toString()}, {0, newRowKey()}, {17, false}, {7, 1}, {10, thueVat()}},
             true);
}

void PhieuBaoGia::themVts()
{
    themDong(modelVts.get(), {{0, newRowKey()}, {1, PHIEUBAOGIAID->toString()}, {11, false}, {6, 1}, {8, thueVat()}},
             false);
}

void PhieuBaoGia::inPhieuBaoGia(const QString &maPhieuUuid)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_phieu_bao_gia"), maPhieuUuid);
}

// Adds this record's columns after the base class's list. Only PHIEUBAOGIAID carries Unique and
// NotNull, and the trailing nullptr marks the end of the array for fieldListFromArray.
QList<DQFieldInfo> PhieuBaoGia::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHIEUBAOGIAID"), &PhieuBaoGia::PHIEUBAOGIAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PhieuBaoGia::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PhieuBaoGia::USERNAME),
        new DQFieldInfo(QStringLiteral("KHID"), &PhieuBaoGia::KHID),
        new DQFieldInfo(QStringLiteral("TEN_NV_SUA"), &PhieuBaoGia::TEN_NV_SUA),
        new DQFieldInfo(QStringLiteral("TEN_LOAI_CV"), &PhieuBaoGia::TEN_LOAI_CV),
        new DQFieldInfo(QStringLiteral("PHIEU_DX_CHI_HH"), &PhieuBaoGia::PHIEU_DX_CHI_HH),
        new DQFieldInfo(QStringLiteral("SO_KM_CU"), &PhieuBaoGia::SO_KM_CU),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PhieuBaoGia::TONG_TIEN),
        new DQFieldInfo(QStringLiteral("LOI_NHUAN"), &PhieuBaoGia::LOI_NHUAN),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PhieuBaoGia::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("YEU_CAU_KH"), &PhieuBaoGia::YEU_CAU_KH),
        new DQFieldInfo(QStringLiteral("NGAY_BAO_GIA"), &PhieuBaoGia::NGAY_BAO_GIA),
        new DQFieldInfo(QStringLiteral("NGAY_IN"), &PhieuBaoGia::NGAY_IN),
        new DQFieldInfo(QStringLiteral("HOA_HONG_THUC_CHI"), &PhieuBaoGia::HOA_HONG_THUC_CHI),
        new DQFieldInfo(QStringLiteral("HOA_HONG_CO_THE"), &PhieuBaoGia::HOA_HONG_CO_THE),
        new DQFieldInfo(QStringLiteral("NGAY_XUAT_HOA_DON"), &PhieuBaoGia::NGAY_XUAT_HOA_DON),
        new DQFieldInfo(QStringLiteral("CO_CHI_HH"), &PhieuBaoGia::CO_CHI_HH),
        new DQFieldInfo(QStringLiteral("DA_IN"), &PhieuBaoGia::DA_IN),
        new DQFieldInfo(QStringLiteral("HOAN_TAT"), &PhieuBaoGia::HOAN_TAT),
        new DQFieldInfo(QStringLiteral("DA_CHI_HH"), &PhieuBaoGia::DA_CHI_HH),
        new DQFieldInfo(QStringLiteral("IS_BAO_GIA_BAN"), &PhieuBaoGia::IS_BAO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &PhieuBaoGia::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("BIEN_SO"), &PhieuBaoGia::BIEN_SO),
        new DQFieldInfo(QStringLiteral("NHANVIENID"), &PhieuBaoGia::NHANVIENID),
        new DQFieldInfo(QStringLiteral("LOAICONGVIECID"), &PhieuBaoGia::LOAICONGVIECID),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &PhieuBaoGia::TEN_KH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KH"), &PhieuBaoGia::DIA_CHI_KH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KH"), &PhieuBaoGia::DIEN_THOAI_KH),
        new DQFieldInfo(QStringLiteral("FAX_KH"), &PhieuBaoGia::FAX_KH),
        new DQFieldInfo(QStringLiteral("MST_KH"), &PhieuBaoGia::MST_KH),
        new DQFieldInfo(QStringLiteral("TEN_NLH"), &PhieuBaoGia::TEN_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &PhieuBaoGia::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("EMAIL_KH"), &PhieuBaoGia::EMAIL_KH),
        new DQFieldInfo(QStringLiteral("SO_KM_MOI"), &PhieuBaoGia::SO_KM_MOI),
        new DQFieldInfo(QStringLiteral("NGAY_HEN"), &PhieuBaoGia::NGAY_HEN),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_GIAO"), &PhieuBaoGia::NGAY_GIO_GIAO),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_NHAN"), &PhieuBaoGia::NGAY_GIO_NHAN),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_CVDV"), &PhieuBaoGia::DIEN_THOAI_CVDV),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PhieuBaoGia::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("TEN_CVDV"), &PhieuBaoGia::TEN_CVDV),
        new DQFieldInfo(QStringLiteral("LUU_Y"), &PhieuBaoGia::LUU_Y),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
