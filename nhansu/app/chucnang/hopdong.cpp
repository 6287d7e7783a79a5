#include "hopdong.h"

#include "dataaccess.h"
#include "amountinwords.h"
#include "lrreportengine.h"
#include "ui_dialoghopdong.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlError>
#include <memory>

bool HopDong::xoaHopDong(const QString &hopDongId, const QString &nhanVienId)
{
    Transaction tx;
    if (!tx.ok()) {
        qDebug() << "loi xoa hd" << tx.errorText();
        return false;
    }
    query.clear();
    query.prepare(QStringLiteral("delete FROM HOP_DONG where HOPDONGID = :hopdongid"));
    query.bindValue(QStringLiteral(":hopdongid"), hopDongId);
    if (!query.exec() || query.numRowsAffected() == -1) {
        qDebug() << "Khong co dong nao duoc xoa!!";
        qDebug() << "loi xoa hd" << query.lastError().text();
        return false;
    }
    query.prepare(QStringLiteral("select HOPDONGID,TU_NGAY,DEN_NGAY,THU_TU_HOP_DONG from HOP_DONG where "
                                   "NHANVIENID = :nvid order by NGAY_TAO desc limit 1"));
    query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    if (!query.exec()) {
        qDebug() << "loi xoa hd" << query.lastError().text();
        return false;
    }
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
        query.clear();
        query.prepare(QStringLiteral("update NHAN_VIEN set ID_HOP_DONG_HT = NULL,HET_HAN_HD =NULL,CO_HOP_DONG = "
                                       "false,NGAY_KY_HD=NULL,STT_HD=0 where NHANVIENID = :nvid"));
        query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    }
    if (!query.exec() || query.numRowsAffected() == -1) {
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
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/hop_dong.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("hopdongid"), hopDongId);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

void HopDong::nhapExcel(const QString &duongDan)
{
    qDebug() << "HopDong::nhapExcel chua co, bo qua" << duongDan;
}

void HopDong::docTuForm(const Ui::DialogHopDong &ui)
{
    nhanVienId = ui.lineEditMaNV->text();
    tenNld = ui.lineEditTenNV->text();
    diaChiNld = ui.lineEditDiaChiNV->text();
    ngaySinhNld = ui.lineEditNgaySinh->text();
    soCmndNld = ui.lineEditSOCMND->text();
    noiCapCmndNld = ui.lineEditNoiCap->text();
    quocTichNld = ui.lineEditQuocTichNLD->text();
    trinhDoNld = ui.lineEditTrinhDoNLD->text();
    ngayCapNld = ui.dateEditNgayCap->date().toString(QStringLiteral("yyyy-M-d"));

    phanTramBhNsdl = static_cast<float>(ui.doubleSpinBoxNguoiSuDLD->value());
    phanTramBhNld = static_cast<float>(ui.doubleSpinBoxNLD->value());
    hoTroBaoHiem = ui.spinBoxCongTyDongBH->value();
    bhCtNop = QString::number(hoTroBaoHiem);
    bhNldNop = QString::number(ui.spinBoxNguoiLDBH->value());
    tienChuBaoHiem = amountInWords(ui.spinBoxNguoiLDBH->value());

    tienLuong = ui.spinBoxLuong->value();
    luongCoBan = tienLuong;
    tienChuLuong = amountInWords(tienLuong);
    bool soHopLe = false;
    phuCapKhac = ui.lineEditPhuCapKhac->text().toInt(&soHopLe, 10);
    if (!soHopLe)
        phuCapKhac = 0;
    tongPhuCap = phuCapKhac + hoTroBaoHiem;

    thuTu = ui.comboBoxIdex->currentIndex() + 1;
    soThang = ui.spinBoxSoThang->value();
    tuNgay = ui.dateEditTu->date();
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
}

void HopDong::themMucChon(Ui::DialogHopDong &ui)
{
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("3 tháng"), QStringLiteral("3"));
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("3 đến 12 tháng"), QStringLiteral("6"));
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("12 tháng"), QStringLiteral("12"));
    ui.comboBoxLoaiHDThang->addItem(QStringLiteral("36 tháng"), QStringLiteral("36"));
    ui.comboBoxIdex->addItem(QStringLiteral("Hợp đồng 1"), QStringLiteral("/HĐLĐ1/ZQ"));
    ui.comboBoxIdex->addItem(QStringLiteral("Hợp đồng 2"), QStringLiteral("/HĐLĐ2/ZQ"));
    ui.comboBoxIdex->addItem(QStringLiteral("Hợp đồng 3"), QStringLiteral("/HĐLĐ3/ZQ"));
    ui.comboBoxIdex->addItem(QStringLiteral("-"), QString());
}
