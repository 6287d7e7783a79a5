/*
 * Keeps employees' labour contracts in HOP_DONG and the current-contract fields of NHAN_VIEN in
 * step. A contract is read from the dialog by docTuForm, after themMucChon has filled its combo
 * boxes; thoiHan may then rewrite the type text, and themHopDong saves it. xoaHopDong removes one
 * contract and points the employee back at the latest one left. nhapExcel loads contracts row by
 * row from the sheets "2016", "HD2" and "HD3" of a workbook, each row in its own transaction, and
 * gathers counts and skipped rows in a KetQuaNhap. All statements share the member query.
 */
#include "hopdong.h"
#include "nhanvien.h"

#include "chontepexcel.h"

#include "dataaccess.h"
#include "amountinwords.h"
#include "numberbox.h"
#include "lrreportengine.h"
#include "ui_dialoghopdong.h"
#include "xlsxdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QSqlError>
#include <memory>

bool HopDong::xoaHopDong(const QString &hopDongId, const QString &nhanVienId)
{
    // The delete and the repointing of the employee run in one transaction; each early return
    // below leaves it uncommitted.
    Transaction tx;
    if (!tx.ok()) {
        qDebug() << "loi xoa hd" << tx.errorText();
        return false;
    }
    query.clear();
    query.prepare(QStringLiteral("delete FROM HOP_DONG where HOPDONGID = :hopdongid"));
    query.bindValue(QStringLiteral(":hopdongid"), hopDongId);
    // Only -1, a count the driver cannot tell, fails here; 0 rows passes, so deleting a number
    // that does not exist still repoints the employee below.
    if (!Sql::exec(query) || query.numRowsAffected() == -1) {
        qDebug() << "Khong co dong nao duoc xoa!!";
        qDebug() << "loi xoa hd" << query.lastError().text();
        return false;
    }
    // The newest remaining contract by NGAY_TAO becomes the current one; the row just deleted is
    // already absent here because both statements run in the same transaction.
    query.prepare(QStringLiteral("select HOPDONGID,TU_NGAY,DEN_NGAY,THU_TU_HOP_DONG from HOP_DONG where "
                                   "NHANVIENID = :nvid order by NGAY_TAO desc limit 1"));
    query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    if (!Sql::exec(query)) {
        qDebug() << "loi xoa hd" << query.lastError().text();
        return false;
    }
    // The four values are copied out before clear, because clearing the query also drops its
    // result set.
    if (query.next()) {
        const QVariant id = query.value(0);
        const QVariant tuNgay = query.value(1);
        const QVariant denNgay = query.value(2);
        const QVariant stt = query.value(3);
        query.clear();
        query.prepare(QStringLiteral("update NHAN_VIEN set ID_HOP_DONG_HT = :hopdonght,HET_HAN_HD =:denNgay,"
                                       "CO_HOP_DONG = true,NGAY_KY_HD=:tuNgay,STT_HD=:stthd where NHANVIENID =:nvid"));
        query.bindValue(QStringLiteral(":hopdonght"), id);
        query.bindValue(QStringLiteral(":denNgay"), denNgay);
        query.bindValue(QStringLiteral(":tuNgay"), tuNgay);
        query.bindValue(QStringLiteral(":stthd"), stt);
        query.bindValue(QStringLiteral(":nvid"), nhanVienId);
        qDebug() << id.toString() << stt.toInt();
    } else {
        // With no contract left, every current-contract field is emptied, CO_HOP_DONG becomes
        // false and STT_HD goes back to 0.
        query.clear();
        query.prepare(QStringLiteral("update NHAN_VIEN set ID_HOP_DONG_HT = NULL,HET_HAN_HD =NULL,CO_HOP_DONG = "
                                       "false,NGAY_KY_HD=NULL,STT_HD=0 where NHANVIENID = :nvid"));
        query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    }
    // Whichever update was prepared runs here; an employee id matching no row affects 0 rows and
    // still commits.
    if (!Sql::exec(query) || query.numRowsAffected() == -1) {
        qDebug() << "loi xoa hd" << query.lastError().text();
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
    // The template reports/hop_dong.lrxml beside the executable finds its contract through the
    // variable hopdongid.
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/hop_dong.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("hopdongid"), hopDongId);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}


bool HopDong::docTuForm(const Ui::DialogHopDong &ui)
{
    // The other allowance is a whole number; an empty field reads as 0, a
    // text that is not one whole amount (a word, a fraction, a negative
    // amount) is refused.
    int phuCap = 0;
    // The allowance is read before any field is written, so a refused value leaves every field of
    // the contract as it was.
    if (!readTypedWhole(ui.lineEditPhuCapKhac, ui.label_27->text(), 0, &phuCap))
        return false;
    nhanVienId = ui.lineEditMaNV->text();
    tenNld = ui.lineEditTenNV->text();
    diaChiNld = ui.lineEditDiaChiNV->text();
    ngaySinhNld = ui.lineEditNgaySinh->text();
    soCmndNld = ui.lineEditSOCMND->text();
    noiCapCmndNld = ui.lineEditNoiCap->text();
    quocTichNld = ui.lineEditQuocTichNLD->text();
    trinhDoNld = ui.lineEditTrinhDoNLD->text();
    // The ID card date is kept as "yyyy-M-d" text, unlike tuNgay and denNgay, which stay QDate
    // values.
    ngayCapNld = ui.dateEditNgayCap->date().toString(QStringLiteral("yyyy-M-d"));

    // The insurance percentages are narrowed from the spin boxes' double to float.
    phanTramBhNsdl = static_cast<float>(ui.doubleSpinBoxNguoiSuDLD->value());
    phanTramBhNld = static_cast<float>(ui.doubleSpinBoxNLD->value());
    hoTroBaoHiem = ui.spinBoxCongTyDongBH->value();
    // bhCtNop and bhNldNop hold the two insurance shares as decimal text; only the worker's share
    // is also spelled out in words.
    bhCtNop = QString::number(hoTroBaoHiem);
    bhNldNop = QString::number(ui.spinBoxNguoiLDBH->value());
    tienChuBaoHiem = amountInWords(ui.spinBoxNguoiLDBH->value());

    tienLuong = ui.spinBoxLuong->value();
    // The base pay is the entered salary itself.
    luongCoBan = tienLuong;
    tienChuLuong = amountInWords(tienLuong);
    phuCapKhac = phuCap;
    // Example: an other allowance of 500000 and a company insurance share of 300000 give
    // tongPhuCap 800000.
    tongPhuCap = phuCapKhac + hoTroBaoHiem;

    // thuTu is the template's position plus one: "Hợp đồng 1" gives 1, "-" gives 4, and an empty
    // selection (index -1) gives 0; themHopDong chooses its employee update by these numbers.
    thuTu = ui.comboBoxIdex->currentIndex() + 1;
    soThang = ui.spinBoxSoThang->value();
    tuNgay = ui.dateEditTu->date();
    // An open-ended contract gets an invalid end date, which themHopDong stores as NULL, and a
    // fixed type text in place of the chosen term.
    if (ui.checkBoxKhongXacDinh->isChecked()) {
        khongXacDinh = true;
        denNgay = QDate();
        loaiHopDong = QStringLiteral("Không xác định thời hạn.");
    } else {
        khongXacDinh = false;
        denNgay = ui.dateEditDen->date();
        loaiHopDong = ui.comboBoxLoaiHDThang->currentText();
    }

    chucDanh = ui.comboBoxChucVu->currentText();
    phongBan = ui.comboBoxPhongBan->currentText();
    noiLamViec = ui.lineEditNoiLamViec->text();
    hinhThucTraLuong = ui.lineEditHinhThucTraLuong->text();

    // When neither radio button is checked the free-text field is used, even if it is empty; the
    // working hours below follow the same rule.
    if (ui.radioButtonPTDoCongTyHT->isChecked())
        phuongTienDiLam = ui.radioButtonPTDoCongTyHT->text();
    else if (ui.radioButtonPTDoNguoiLaoDong->isChecked())
        phuongTienDiLam = ui.radioButtonPTDoNguoiLaoDong->text();
    else
        phuongTienDiLam = ui.lineEditKhacPhuongTienLV->text();
    if (ui.radioButtonTGtheoCa->isChecked())
        thoiGioLamViec = ui.radioButtonTGtheoCa->text();
    else if (ui.radioButtonTGVanPhong->isChecked())
        thoiGioLamViec = ui.radioButtonTGVanPhong->text();
    else
        thoiGioLamViec = ui.lineEditKhacThoiGioLV->text();

    tenGiamDoc = ui.lineEditTenGiamDoc->text();
    chucVu = ui.lineEditChucVuGD->text();
    tenCongTy = ui.lineEditTenCongTy->text();
    diaChiCongTy = ui.lineEditDiaChiCty->text();
    dienThoaiCongTy = ui.lineEditDienThoaiCty->text();
    return true;
}

void HopDong::themMucChon(Ui::DialogHopDong &ui)
{
    // The term items carry a month count as data and the template items a contract-number suffix;
    // the template order must match the thuTu numbering in docTuForm. Each call appends, so a
    // second call would list every item twice.
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("3 tháng"), QStringLiteral("3"));
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("3 đến 12 tháng"), QStringLiteral("6"));
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("12 tháng"), QStringLiteral("12"));
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("36 tháng"), QStringLiteral("36"));
    ui.comboBoxIdex->addItem(QStringLiteral("Hợp đồng 1"), QStringLiteral("/HĐLĐ1/ZQ"));
    ui.comboBoxIdex->addItem(QStringLiteral("Hợp đồng 2"), QStringLiteral("/HĐLĐ2/ZQ"));
    ui.comboBoxIdex->addItem(QStringLiteral("Hợp đồng 3"), QStringLiteral("/HĐLĐ3/ZQ"));
    ui.comboBoxIdex->addItem(QStringLiteral("-"), QString());
}

void HopDong::thoiHan()
{
    // Overwrites the type text docTuForm set, so it only takes effect when called after docTuForm;
    // an open-ended contract gets only its start date.
    const QString tu = tuNgay.toString(QStringLiteral("dd/MM/yyyy"));
    if (khongXacDinh)
        loaiHopDong = QStringLiteral("Hợp đồng không xác định thời hạn: Từ ngày ") + tu;
    else
        loaiHopDong = QStringLiteral("Hợp đồng xác định thời hạn: Từ ngày ") + tu + QStringLiteral(" đến hết ngày ") +
                      denNgay.toString(QStringLiteral("dd/MM/yyyy"));
}

bool HopDong::themHopDong(const QString &hopDongId)
{
    // The contract insert and the employee update commit together; any early return leaves the
    // transaction uncommitted.
    Transaction tx;
    if (!tx.ok()) {
        qDebug() << "Khong the tao hd " << tx.errorText();
        return false;
    }
    query.clear();
    query.setForwardOnly(true);
    // A failed prepare is only logged; the binds and the exec still run, and the exec decides the
    // result.
    if (!query.prepare(QStringLiteral(
            "INSERT INTO HOP_DONG (HOPDONGID, NHANVIENID, KHONG_XAC_DINH, TIEN_LUONG, TU_NGAY, DEN_NGAY, "
            "THOI_GIO_LAM_VIEC, PHUONG_TIEN_DI_LAM, MUC_LUONG, HO_TRO_BAO_HIEM, BH_CT_NOP, BH_NLD_NOP, NGAY_LAP, "
            "TEN_NLD, QUOC_TICH_NLD, NGAY_SINH_NLD, TRINH_DO_NLD, DIA_CHI_NLD, SO_CMND_NLD, NOI_CAP_CMND_NLD, "
            "NGAY_CAP_NLD, CHUC_DANH, PHONG_BAN, NOI_LAM_VIEC, HINH_THUC_TRA_LUONG, PHAN_TRAM_BH_NSDL, "
            "PHAN_TRAM_BH_NLD, TEN_GIAM_DOC, TEN_CONG_TY, DIA_CHI_CONG_TY, DIEN_THOAI_CONG_TY, LOAI_HOP_DONG, "
            "TIEN_CHU_CONG, TIEN_CHU_BAO_HIEM, CHUC_VU, LUONG_CO_BAN, THU_TU_HOP_DONG, SO_THANG, PHU_CAP_KHAC, "
            "TONG_PHU_CAP) VALUES (:hopdongid, :nhanvienid, :khongXacDinh, :tienLuong, :tuNgay, :denNgay, "
            ":thoiGioLamViec, :phuongTienDiLam, :mucLuong, :hoTroBaoHiem, :bhCtNop, :bhNldNop, :ngayLap, :tenNld, "
            ":quocTichNld, :ngaySinhNld, :trinhDoNld, :diaChiNld, :soCmndNld, :noiCapCmndNld, :ngayCapNld, "
            ":chucDoanh, :phongBan, :noiLamViec, :hinhThucTraLuong, :phanTramBhNsdl, :phanTramBhNld, :tenGiamDoc, "
            ":tenCongTy, :diaChiCongTy, :dienThoaiCongTy, :loaiHopDong, :tienChuLuong, :tienChuBaoHiem, :chucVu, "
            ":luongCoBan, :thuTu, :soThang, :phucCapKhac, :tongPhuCap)")))
        qDebug() << "chuan bi chay" << query.lastError().text();
    query.bindValue(QStringLiteral(":hopdongid"), hopDongId);
    query.bindValue(QStringLiteral(":nhanvienid"), nhanVienId);
    query.bindValue(QStringLiteral(":khongXacDinh"), khongXacDinh);
    // The salary and the insurance support are bound as decimal text, while luongCoBan, the
    // allowances, thuTu and soThang are bound as numbers.
    query.bindValue(QStringLiteral(":tienLuong"), QString::number(tienLuong));
    query.bindValue(QStringLiteral(":tuNgay"), tuNgay);
    // Without a valid end date the column stays NULL.
    query.bindValue(QStringLiteral(":denNgay"), denNgay.isValid() ? QVariant(denNgay) : QVariant(QVariant::Date));
    query.bindValue(QStringLiteral(":thoiGioLamViec"), thoiGioLamViec);
    query.bindValue(QStringLiteral(":phuongTienDiLam"), phuongTienDiLam);
    query.bindValue(QStringLiteral(":mucLuong"), mucLuong);
    query.bindValue(QStringLiteral(":hoTroBaoHiem"), QString::number(hoTroBaoHiem));
    query.bindValue(QStringLiteral(":bhCtNop"), bhCtNop);
    query.bindValue(QStringLiteral(":bhNldNop"), bhNldNop);
    query.bindValue(QStringLiteral(":ngayLap"), ngayLap);
    query.bindValue(QStringLiteral(":tenNld"), tenNld);
    query.bindValue(QStringLiteral(":quocTichNld"), quocTichNld);
    query.bindValue(QStringLiteral(":ngaySinhNld"), ngaySinhNld);
    query.bindValue(QStringLiteral(":trinhDoNld"), trinhDoNld);
    query.bindValue(QStringLiteral(":diaChiNld"), diaChiNld);
    query.bindValue(QStringLiteral(":soCmndNld"), soCmndNld);
    query.bindValue(QStringLiteral(":noiCapCmndNld"), noiCapCmndNld);
    query.bindValue(QStringLiteral(":ngayCapNld"), ngayCapNld);
    query.bindValue(QStringLiteral(":chucDoanh"), chucDanh);
    query.bindValue(QStringLiteral(":phongBan"), phongBan);
    query.bindValue(QStringLiteral(":noiLamViec"), noiLamViec);
    query.bindValue(QStringLiteral(":hinhThucTraLuong"), hinhThucTraLuong);
    query.bindValue(QStringLiteral(":phanTramBhNsdl"), phanTramBhNsdl);
    query.bindValue(QStringLiteral(":phanTramBhNld"), phanTramBhNld);
    query.bindValue(QStringLiteral(":tenGiamDoc"), tenGiamDoc);
    query.bindValue(QStringLiteral(":tenCongTy"), tenCongTy);
    query.bindValue(QStringLiteral(":diaChiCongTy"), diaChiCongTy);
    query.bindValue(QStringLiteral(":dienThoaiCongTy"), dienThoaiCongTy);
    query.bindValue(QStringLiteral(":loaiHopDong"), loaiHopDong);
    query.bindValue(QStringLiteral(":tienChuLuong"), tienChuLuong);
    query.bindValue(QStringLiteral(":tienChuBaoHiem"), tienChuBaoHiem);
    query.bindValue(QStringLiteral(":chucVu"), chucVu);
    query.bindValue(QStringLiteral(":luongCoBan"), luongCoBan);
    query.bindValue(QStringLiteral(":thuTu"), thuTu);
    query.bindValue(QStringLiteral(":soThang"), soThang);
    query.bindValue(QStringLiteral(":phucCapKhac"), phuCapKhac);
    query.bindValue(QStringLiteral(":tongPhuCap"), tongPhuCap);
    qDebug() << "thu tu hop dong" << thuTu;
    if (!Sql::exec(query)) {
        qDebug() << "Khong the tao hd " << query.lastError().text();
        return false;
    }
    // As in xoaHopDong, only the unknown count -1 is taken as failure.
    if (query.numRowsAffected() == -1) {
        qDebug() << "Khong tao duoc hop dong" << query.lastError().text();
        return false;
    }

    // The first three contracts mark their start in the employee's row and
    // become the employee's current contract; the template "-" (4) and no
    // template (0) leave the row alone.
    QString sql;
    if (thuTu == 1)
        sql = QStringLiteral("update NHAN_VIEN set HOP_DONG_1 = :tuNgay,NGAY_KY_HD=:tuNgay1,STT_HD=:stthd,");
    else if (thuTu == 2)
        sql = QStringLiteral("update NHAN_VIEN set HOP_DONG_2 = :tuNgay,STT_HD=:stthd,");
    else if (thuTu == 3)
        sql = QStringLiteral("update NHAN_VIEN set HOP_DONG_3 = :tuNgay,STT_HD=:stthd,");
    if (!sql.isEmpty()) {
        query.clear();
        // Each branch ends with a comma so the shared tail can follow; the expiry is NULL for an
        // open-ended contract.
        query.prepare(sql + QStringLiteral("ID_HOP_DONG_HT=:hopdonght,HET_HAN_HD=:hetHan,CO_HOP_DONG=true "
                                           "where NHAN_VIEN.NHANVIENID = :nhanvienid"));
        query.bindValue(QStringLiteral(":tuNgay"), tuNgay);
        // Only template 1 also sets NGAY_KY_HD; it takes the same start date under a second
        // placeholder, :tuNgay1.
        if (thuTu == 1)
            query.bindValue(QStringLiteral(":tuNgay1"), tuNgay);
        query.bindValue(QStringLiteral(":stthd"), thuTu);
        query.bindValue(QStringLiteral(":hopdonght"), hopDongId);
        query.bindValue(QStringLiteral(":hetHan"), denNgay.isValid() ? QVariant(denNgay) : QVariant(QVariant::Date));
        query.bindValue(QStringLiteral(":nhanvienid"), nhanVienId);
        if (!Sql::exec(query)) {
            qDebug() << "Khong the cap nhat hop dong cua nhan vien" << query.lastError().text();
            return false;
        }
    }
    if (!tx.commit()) {
        qDebug() << "Khong the tao hd " << tx.errorText();
        return false;
    }
    return true;
}

namespace {

// The widths of the HOP_DONG and NHAN_VIEN columns the contract import fills.
const int kRongMa = 100;
const int kRongChu = 255;
const int kRongBaoHiem = 50;

// A value that is not valid becomes a NULL of date type for the insert.
QVariant ngayHoacNull(const QVariant &d) { return d.isValid() ? d : QVariant(QVariant::Date); }
// An empty text becomes a NULL string, so the column gets NULL rather than ''.
QVariant chuHoacNull(const QString &t) { return t.isEmpty() ? QVariant(QVariant::String) : QVariant(t); }

// A salary cell: a whole number of dong, not negative.
QVariant luongO(DongNhap &dong, int cot, const QString &ten)
{
    // The range is 0 to NhapExcel::intMax; callers check dong.hopLe() before any value read this
    // way is used.
    return dong.soNguyen(cot, 0, NhapExcel::intMax, ten);
}

QVariant ngayHopDongO(DongNhap &dong, int cot, const QString &ten)
{
    // Dates are accepted from NhapExcel::ngayDau() up to the last day of year 9999.
    return dong.ngay(cot, NhapExcel::ngayDau(), QDate(9999, 12, 31), ten);
}

} // namespace

KetQuaNhap HopDong::nhapExcel(const QString &duongDan)
{
    KetQuaNhap kq;
    // When the workbook cannot be opened, kq as filled by moSoNhap is returned unchanged.
    const auto so = moSoNhap(duongDan, &kq);
    if (!so)
        return kq;
    QXlsx::Document &doc = *so;

    // A missing sheet is listed in thieuTrang and the other sheets are still imported; only when
    // all three are missing does the import become an error.
    const QStringList trangCan{QStringLiteral("2016"), QStringLiteral("HD2"), QStringLiteral("HD3")};
    for (const QString &t : trangCan)
        if (!doc.sheetNames().contains(t))
            kq.thieuTrang << t;
    if (kq.thieuTrang.size() == trangCan.size()) {
        kq.loi = QStringLiteral("Sổ Excel %1 không có trang nào của hợp đồng (\"2016\", \"HD2\", \"HD3\").")
                     .arg(QDir::toNativeSeparators(duongDan));
        // The list is emptied in that case, so the error text alone reports the missing sheets.
        kq.thieuTrang.clear();
        return kq;
    }

    // One row: the contract insert and the employee update together, or
    // neither. A row that met a lost connection stops the import there.
    auto luuDong = [&](const ConnectionWatch::LossWatch &mat, const QString &trang, int hang,
                       const QVariantList &hopDong, const QString &sqlHopDong, const QString &sqlNhanVien,
                       const QVariantList &nhanVien) {
        // The contract number, the first insert value, names the row in the log and in the skip
        // reason.
        const QString khoa = hopDong.value(0).toString();
        Transaction tx;
        QString loiText;
        // The empty branches below rely on Sql::exec filling loiText; every failure falls through
        // to the reporting after the chain. The employee update is left out when capNhat found
        // nothing to set.
        if (!tx.ok()) {
            loiText = tx.errorText();
        } else if (!Sql::exec(query, sqlHopDong, hopDong, &loiText)) {
        } else if (!sqlNhanVien.isEmpty() && !Sql::exec(query, sqlNhanVien, nhanVien, &loiText)) {
        } else if (!tx.commit()) {
            loiText = tx.errorText();
        } else {
            ++kq.soDongDaNhap;
            return;
        }
        qDebug() << "Loi import hop dong" << trang << hang << khoa << loiText;
        // On a lost connection the import stops, and dongCoTheDaLuu records whether the commit's
        // answer was lost, that is, whether this row may have been saved after all.
        if (kq.dungKhiMatKetNoi(mat, hang, trang)) {
            kq.dongCoTheDaLuu = tx.commitAnswerLost();
            return;
        }
        // Any other failure skips only this row; the next row opens a new transaction.
        kq.boQuaDong(hang, QStringLiteral("không ghi được hợp đồng %1 (%2)").arg(khoa, loiText), trang);
    };

    // The employee columns a row sets: only the cells that hold a value.
    auto capNhat = [](const QStringList &cot, const QVariantList &giaTri, QString *sql, QVariantList *thamSo) {
        // Column i pairs with value i, and an invalid or NULL value is dropped. Example: only a
        // base pay gives "update NHAN_VIEN set LUONG_CO_BAN = ? where NHANVIENID = ?", with the
        // employee id appended by the caller.
        QStringList phan;
        for (int i = 0; i < cot.size(); ++i) {
            if (giaTri.at(i).isValid() && !giaTri.at(i).isNull()) {
                phan << cot.at(i) + QStringLiteral(" = ?");
                *thamSo << giaTri.at(i);
            }
        }
        // With nothing to set, sql stays empty, which luuDong takes as no employee update.
        if (phan.isEmpty())
            return;
        *sql = QStringLiteral("update NHAN_VIEN set ") + phan.join(QStringLiteral(", ")) +
               QStringLiteral(" where NHANVIENID = ?");
    };

    // The keys of a row: an empty row is passed over, a row with only one
    // of them, or of an employee that does not exist, is skipped.
    auto khoaDong = [](DongNhap &dong, int cotNv, int cotHd, QString *nv, QString *khoa) {
        // Both key cells empty returns false, and the caller moves on without reporting the row.
        if (dong.trong(cotNv) && dong.trong(cotHd))
            return false;
        *nv = dong.vanBan(cotNv, kRongMa, QStringLiteral("mã nhân viên"));
        *khoa = dong.vanBan(cotHd, kRongMa, QStringLiteral("số hợp đồng"));
        // Each check runs only while the row is still valid, so the first problem found is the one
        // kept.
        if (dong.hopLe() && nv->isEmpty())
            dong.boQua(QStringLiteral("không có mã nhân viên"));
        if (dong.hopLe() && khoa->isEmpty())
            dong.boQua(QStringLiteral("không có số hợp đồng"));
        if (dong.hopLe() && !NhanVien::tonTai(*nv))
            dong.boQua(QStringLiteral("không có nhân viên mã %1").arg(*nv));
        // True even for a skipped row: the caller reads the rest of the row and reports the skip
        // once, after its own hopLe check.
        return true;
    };

    if (doc.selectSheet(QStringLiteral("2016"))) {
        const QString trang = QStringLiteral("2016");
        // Sheet "2016" holds contract 1 in rows 2 to 33: employee in column 2, number in column 6,
        // the apprenticeship, probation and contract dates in columns 7 to 12, pay in columns 19
        // to 21.
        for (int hang = 2; hang <= 33 && !kq.daDung(); ++hang) {
            // A new watch for each row, so a lost connection is tied to the row it happened in.
            const ConnectionWatch::LossWatch mat;
            DongNhap dong(doc, hang);
            QString nv, khoa;
            if (!khoaDong(dong, 2, 6, &nv, &khoa))
                continue;
            const QVariant hocViecTu = ngayHopDongO(dong, 7, QStringLiteral("học việc từ"));
            const QVariant hocViecDen = ngayHopDongO(dong, 8, QStringLiteral("học việc đến"));
            const QVariant thuViecTu = ngayHopDongO(dong, 9, QStringLiteral("thử việc từ"));
            const QVariant thuViecDen = ngayHopDongO(dong, 10, QStringLiteral("thử việc đến"));
            const QVariant tuNgay = ngayHopDongO(dong, 11, QStringLiteral("từ ngày"));
            const QVariant denNgay = ngayHopDongO(dong, 12, QStringLiteral("đến ngày"));
            const QString trinhDo = dong.vanBan(17, kRongChu, QStringLiteral("trình độ"));
            const QVariant luongThuViec = luongO(dong, 19, QStringLiteral("lương thử việc"));
            const QVariant luongThoiGian = luongO(dong, 20, QStringLiteral("lương thời gian"));
            const QVariant luongCoBan = luongO(dong, 21, QStringLiteral("lương cơ bản"));
            const QString bh = dong.vanBan(22, kRongBaoHiem, QStringLiteral("bảo hiểm người lao động nộp"));
            // A refused cell skips the row, unless a lost connection lies behind it, in which case
            // the import stops.
            if (!dong.hopLe()) {
                if (!kq.dungKhiMatKetNoi(mat, hang, trang))
                    kq.boQuaDong(hang, dong.lyDo(), trang);
                continue;
            }
            QString sqlNv;
            QVariantList thamSoNv;
            capNhat({"HOC_VIEC_TU", "HOC_VIEC_DEN", "THU_VIEC_TU", "THU_VIEC_DEN", "LUONG_CO_BAN", "LUONG_THOI_GIAN",
                     "LUONG_THU_VIEC"},
                    {hocViecTu, hocViecDen, thuViecTu, thuViecDen, luongCoBan, luongThoiGian, luongThuViec}, &sqlNv,
                    &thamSoNv);
            // The employee id is appended last for the where clause; it goes unused when sqlNv
            // stayed empty.
            thamSoNv << nv;
            // A missing pay is stored as 0 in the contract but left out of the employee update;
            // CHUC_VU is NULL and THU_TU_HOP_DONG is 1 for this sheet.
            luuDong(mat, trang, hang,
                    {khoa, nv, QVariant(QVariant::String), ngayHoacNull(tuNgay), ngayHoacNull(denNgay), trinhDo,
                     chuHoacNull(bh), luongThoiGian.isValid() ? luongThoiGian : 0,
                     luongCoBan.isValid() ? luongCoBan : 0, 1},
                    QStringLiteral("insert into HOP_DONG(HOPDONGID,NHANVIENID,CHUC_VU,TU_NGAY,DEN_NGAY,TRINH_DO_NLD,"
                                   "BH_NLD_NOP,LUONG_THOI_GIAN,LUONG_CO_BAN,THU_TU_HOP_DONG) values(?,?,?,?,?,?,?,?,?,?)"),
                    sqlNv, thamSoNv);
        }
    }

    // "HD2" and "HD3" differ from column 12 on; in "HD3" column 12 holds the
    // end date or the time pay.
    struct Trang {
        const char *ten;
        int thuTu;
        int cotLuongThoiGian;
        int cotLuongCoBan;
        int cotBaoHiem;
    };
    // Per sheet: the contract order written to THU_TU_HOP_DONG, then the columns of the time pay,
    // the base pay and the insurance share.
    for (const Trang &t : {Trang{"HD2", 2, 13, 14, 16}, Trang{"HD3", 3, 12, 13, 15}}) {
        const QString ten = QString::fromLatin1(t.ten);
        // An absent sheet is passed over without a report; it is already listed in thieuTrang.
        if (kq.daDung() || !doc.selectSheet(ten))
            continue;
        // These sheets start their data in row 3 and are read up to row 40, with the keys in
        // columns 1 and 2.
        for (int hang = 3; hang <= 40 && !kq.daDung(); ++hang) {
            const ConnectionWatch::LossWatch mat;
            DongNhap dong(doc, hang);
            QString nv, khoa;
            if (!khoaDong(dong, 1, 2, &nv, &khoa))
                continue;
            const QString chucVu = dong.vanBan(4, kRongChu, QStringLiteral("chức vụ"));
            const QString trinhDo = dong.vanBan(9, kRongChu, QStringLiteral("trình độ"));
            const QString diaChi = dong.vanBan(10, kRongChu, QStringLiteral("địa chỉ"));
            const QVariant tuNgay = ngayHopDongO(dong, 11, QStringLiteral("từ ngày"));
            // Column 12 of "HD3" is the time pay when it holds a number,
            // else the end date.
            const QVariant o12 = doc.read(hang, 12);
            // A cell counts as a number when it is read as a double, or as text that parses in
            // full as a whole number after trimming.
            bool soO12 = o12.type() == QVariant::Double;
            if (o12.type() == QVariant::String)
                o12.toString().trimmed().toLongLong(&soO12);
            // Only "HD3" takes this path. Example: an "HD3" cell holding the text "4500000", or
            // nothing, gives the time pay and no end date; any other content is read as the end
            // date and the time pay stays invalid. In "HD2", column 12 is always the end date.
            const bool luongO12 = t.cotLuongThoiGian == 12 && (soO12 || dong.trong(12));
            const QVariant denNgay = luongO12 ? QVariant() : ngayHopDongO(dong, 12, QStringLiteral("đến ngày"));
            const QVariant luongThoiGian = t.cotLuongThoiGian == 12 && !luongO12
                                               ? QVariant()
                                               : luongO(dong, t.cotLuongThoiGian, QStringLiteral("lương thời gian"));
            const QVariant luongCoBan = luongO(dong, t.cotLuongCoBan, QStringLiteral("lương cơ bản"));
            // The insurance share must be a whole number of at least 0; it is stored as its
            // decimal text, or as NULL when the cell is invalid.
            const QVariant baoHiem =
                dong.soNguyen(t.cotBaoHiem, 0, NhapExcel::intMax, QStringLiteral("bảo hiểm người lao động nộp"));
            if (!dong.hopLe()) {
                if (!kq.dungKhiMatKetNoi(mat, hang, ten))
                    kq.boQuaDong(hang, dong.lyDo(), ten);
                continue;
            }
            QString sqlNv;
            QVariantList thamSoNv;
            capNhat({"LUONG_CO_BAN", "LUONG_THOI_GIAN"}, {luongCoBan, luongThoiGian}, &sqlNv, &thamSoNv);
            thamSoNv << nv;
            // Unlike sheet "2016", these rows also store the position and the address, and update
            // only the two pay columns of the employee.
            luuDong(mat, ten, hang,
                    {khoa, nv, chuHoacNull(chucVu), ngayHoacNull(tuNgay), ngayHoacNull(denNgay), trinhDo,
                     baoHiem.isValid() ? QVariant(baoHiem.toString()) : QVariant(QVariant::String),
                     luongThoiGian.isValid() ? luongThoiGian : 0, luongCoBan.isValid() ? luongCoBan : 0,
                     chuHoacNull(diaChi), t.thuTu},
                    QStringLiteral("insert into HOP_DONG(HOPDONGID,NHANVIENID,CHUC_VU,TU_NGAY,DEN_NGAY,TRINH_DO_NLD,"
                                   "BH_NLD_NOP,LUONG_THOI_GIAN,LUONG_CO_BAN,DIA_CHI_NLD,THU_TU_HOP_DONG) "
                                   "values(?,?,?,?,?,?,?,?,?,?,?)"),
                    sqlNv, thamSoNv);
        }
    }
    // kq carries the rows saved and skipped and any missing sheets back to the caller.
    return kq;
}

void HopDong::moKetNoiExcel()
{
    docExcelQuaOdbc();
}
