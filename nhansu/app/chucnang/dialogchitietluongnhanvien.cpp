/*
 * Edits one employee's pay slip of one period through a PhieuLuong loaded in the constructor.
 * dienVao copies the slip's fields into the boxes, and docRa copies them back, the day counts
 * through docSoNgay. "Tính lại" reads the boxes, recomputes the slip and fills the boxes again.
 * "Ghi" reads the boxes, checks that the slip row exists and updates it. gioiHanDauVao gives each
 * input box a condition that computes the slip with the typed value before accepting it. The
 * global parameters thamSo may be absent; they then count as zero or as ThamSoLuong defaults.
 */
#include "dialogchitietluongnhanvien.h"
#include "ui_dialogchitietluongnhanvien.h"

#include "dataaccess.h"
#include "loginstate.h"
#include "notifier.h"
#include "numberbox.h"
#include "phieuluong.h"
#include "loadfailure.h"
#include "tinhluong.h"

#include <QDebug>
#include <limits>

namespace {

QString soNgayChu(float x)
{
    // Six significant digits: 22.0 gives "22", 2.5 gives "2.5". docSoNgay compares against this
    // same text.
    return QString::number(double(x), 'g', 6);
}

// A day count from its line edit: the slip's own value while the text is
// still the one shown for it (written the C way, 2.5, whatever the
// machine's locale), else the number the clerk typed; an empty text is 0.
// False after the clerk was told the typed text (a word, a negative count
// included) is no day count.
bool docSoNgay(QLineEdit *o, const QString &ten, float *soNgay)
{
    // Unchanged text keeps the stored float as it is, so a value such as 1/3, shown as "0.333333",
    // is not replaced by its rounded reading.
    if (o->text() == soNgayChu(*soNgay))
        return true;
    double v = 0;
    // The accepted range is 0 to 999999. On refusal the slip's value is left untouched.
    if (!readTypedField(o, ten, 0, 999999, 6, &v, true))
        return false;
    *soNgay = float(v);
    return true;
}

} // namespace

DialogChiTietLuongNhanVien::DialogChiTietLuongNhanVien(const QString &nhanVienId, int kyId, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogChiTietLuongNhanVien>())
    , m_phieuLuong(std::make_unique<PhieuLuong>())
    , m_nhanVienId(nhanVienId)
    , m_kyId(kyId)
{
    ui->setupUi(this);
    // A failed load is reported with the reason from loiCuoi; the boxes are still filled from the
    // slip as it stands.
    if (!m_phieuLuong->layPhieuLuong(nhanVienId, kyId))
        LoadFailure::refuse(this, QStringLiteral("phiếu lương của nhân viên %1 (kỳ %2)").arg(nhanVienId).arg(kyId),
                            LoadFailure::reason(m_phieuLuong->loiCuoi()));
    // With no parameters the label reads "Phát sinh tạm tính (0%)".
    const int phanTram = thamSo ? thamSo->PHAN_TRAM_TNCN_PHAI_DONG : 0;
    ui->label_phatSInhTamTinhTNCN->setText(QStringLiteral("Phát sinh tạm tính (") + QString::number(phanTram)
                                           + QStringLiteral("%)"));
    // Raised before dienVao so that a stored count above the form's own maximum is not clamped
    // when shown.
    ui->spinBoxSoNguoiDuocGiamTru->setMaximum(kSoNguoiGiamTruNhieuNhat);
    gioiHanDauVao();
    dienVao();
}

// The inputs the slip is computed from, each in its box: a number typed
// into one that would take a figure of the slip past what it holds (two
// allowances of two thousand million: the allowances' total and the gross)
// is refused there, the box keeping its value.
void DialogChiTietLuongNhanVien::gioiHanDauVao()
{
    using Gan = void (*)(DauVaoLuong &, double);
    // Each box is paired with a capture-less lambda, converted to the plain function pointer Gan,
    // that writes the box's value into its field of the inputs.
    const QList<QPair<QAbstractSpinBox *, Gan>> dauVao{
        {ui->spinBoxThuLao, [](DauVaoLuong &v, double x) { v.PC_TLHDQT = int(x); }},
        {ui->spinBoxDocHai, [](DauVaoLuong &v, double x) { v.PC_DOC_HAI = int(x); }},
        {ui->spinBoxXangXe, [](DauVaoLuong &v, double x) { v.PHU_CAP_XANG = int(x); }},
        {ui->spinBoxTrachNhiem, [](DauVaoLuong &v, double x) { v.PC_TNHIEM = int(x); }},
        {ui->spinBoxKhacPC, [](DauVaoLuong &v, double x) { v.PC_KHAC = int(x); }},
        {ui->spinBoxKhuyeKhich, [](DauVaoLuong &v, double x) { v.THUONG_KK = int(x); }},
        {ui->spinBoxLeThuong, [](DauVaoLuong &v, double x) { v.THUONG_LE = int(x); }},
        {ui->spinBoxGiamLuong, [](DauVaoLuong &v, double x) { v.SO_TIEN_BI_GIAM = int(x); }},
        {ui->spinBoxTienMacTru, [](DauVaoLuong &v, double x) { v.SO_TIEN_MAC = int(x); }},
        {ui->spinBoxTamUng, [](DauVaoLuong &v, double x) { v.CKGT_TAM_UNG = int(x); }},
        {ui->spinBoxTruyThuKhac, [](DauVaoLuong &v, double x) { v.CKGT_TTK = int(x); }},
        {ui->spinBoxTamUngD1, [](DauVaoLuong &v, double x) { v.CKGT_TUD1 = int(x); }},
        {ui->spinBoxSoNguoiDuocGiamTru, [](DauVaoLuong &v, double x) { v.SO_NGUOI_TRONG_GIA_DINH = int(x); }},
        {ui->doubleSpinBoxLuongTruThuNhapNG, [](DauVaoLuong &v, double x) { v.NG_SNTTNCT = float(x); }},
    };
    for (const auto &o : dauVao) {
        const Gan gan = o.second;
        // A slip already past the range with what its boxes hold (the day
        // counts, a slip stored so) is for "Tính lại" to tell: its boxes
        // take the numbers that mend it.
        const auto dieuKien = [this, gan](double x) {
            // A copy built from the boxes as they stand; the candidate is written only into this
            // copy, never into the slip.
            DauVaoLuong v = dauVaoDangNhap();
            const ThamSoLuong t = thamSo ? ThamSoLuong::tu(*thamSo) : ThamSoLuong();
            // An empty text means no objection: inputs already past the range accept any value.
            if (TinhLuong::tinhLuong(v, t).vuotGioiHan)
                return QString();
            gan(v, x);
            // The slip is computed with the candidate in place, and moTaVuotGioiHan turns that
            // result into the text the box judges the value by.
            return PhieuLuong::moTaVuotGioiHan(TinhLuong::tinhLuong(v, t));
        };
        // A box that is neither an IntegerBox nor a DecimalBox gets no condition, since
        // qobject_cast gives null for it.
        if (auto *nguyen = qobject_cast<IntegerBox *>(o.first))
            nguyen->setCondition(dieuKien);
        else if (auto *thapPhan = qobject_cast<DecimalBox *>(o.first))
            thapPhan->setCondition(dieuKien);
    }
}

// The inputs as the boxes hold them; the day counts of the line edits as
// last read into the slip.
DauVaoLuong DialogChiTietLuongNhanVien::dauVaoDangNhap() const
{
    // Starts from the slip's own inputs, so every field without a box here, the day counts among
    // them, keeps the value last read by docRa.
    DauVaoLuong v = m_phieuLuong->dauVao();
    v.PC_TLHDQT = ui->spinBoxThuLao->value();
    v.PC_DOC_HAI = ui->spinBoxDocHai->value();
    v.PHU_CAP_XANG = ui->spinBoxXangXe->value();
    v.PC_TNHIEM = ui->spinBoxTrachNhiem->value();
    v.PC_KHAC = ui->spinBoxKhacPC->value();
    v.THUONG_KK = ui->spinBoxKhuyeKhich->value();
    v.THUONG_LE = ui->spinBoxLeThuong->value();
    v.SO_TIEN_BI_GIAM = ui->spinBoxGiamLuong->value();
    v.SO_TIEN_MAC = ui->spinBoxTienMacTru->value();
    v.CKGT_TAM_UNG = ui->spinBoxTamUng->value();
    v.CKGT_TTK = ui->spinBoxTruyThuKhac->value();
    v.CKGT_TUD1 = ui->spinBoxTamUngD1->value();
    v.SO_NGUOI_TRONG_GIA_DINH = ui->spinBoxSoNguoiDuocGiamTru->value();
    v.NG_SNTTNCT = float(ui->doubleSpinBoxLuongTruThuNhapNG->value());
    // The basic and time-based salaries come from their boxes but have no condition of their own.
    v.LUONG_CO_BAN = ui->spinBoxLuongCoBan->value();
    v.LUONG_THOI_GIAN = ui->spinBoxLuongThoiGian->value();
    return v;
}

DialogChiTietLuongNhanVien::~DialogChiTietLuongNhanVien() = default;

void DialogChiTietLuongNhanVien::dienVao()
{
    const PhieuLuong &p = *m_phieuLuong;
    ui->spinBoxBaoHiemPC->setValue(p.PC_105LCB);
    ui->spinBoxThuLao->setValue(p.PC_TLHDQT);
    ui->spinBoxDocHai->setValue(p.PC_DOC_HAI);
    ui->spinBoxXangXe->setValue(p.PHU_CAP_XANG);
    ui->spinBoxTrachNhiem->setValue(p.PC_TNHIEM);
    ui->spinBoxKhacPC->setValue(p.PC_KHAC);
    ui->spinBoxTongPC->setValue(p.PC_CONG);
    ui->spinBoxKhuyeKhich->setValue(p.THUONG_KK);
    ui->spinBoxLeThuong->setValue(p.THUONG_LE);
    ui->spinBoxThuNhapChiuThue->setValue(p.TNCN_TNCTCGT);
    ui->spinBoxSoNguoiDuocGiamTru->setValue(p.SO_NGUOI_TRONG_GIA_DINH);
    ui->spinBoxGiamTruGiaCanh->setValue(p.TNCN_GTGC_TNDGT);
    ui->spinBoxThuePhaiDong->setValue(p.TNCN_PHAI_DONG);
    ui->spinBoxNgayThuong->setValue(int(p.TNB_NGAY_THUONG));
    ui->spinBoxChuNhat->setValue(int(p.TNB_CHU_NHAT));
    ui->spinBoxLeTrucNoiBo->setValue(int(p.TNB_LE));
    ui->spinBoxTongThuNhap->setValue(p.TONG_THU_NHAP);
    ui->spinBoxChiuThueNG->setValue(p.NG_LDTTNCT);
    ui->spinBoxTongLuongNG->setValue(int(p.NG_LUONG));
    ui->spinBoxBaoHiemKhauTru->setValue(p.CKGT_BH105LCB);
    ui->spinBoxLeKhauTru->setValue(p.CKGT_THUONG_LE);
    ui->spinBoxTamUng->setValue(p.CKGT_TAM_UNG);
    ui->spinBoxTruyThuKhac->setValue(p.CKGT_TTK);
    ui->doubleSpinBoxPhatSinhTamTinh->setValue(p.TNCN_10_PHAN_TRAM);
    ui->spinBoxTamUngD1->setValue(p.CKGT_TUD1);
    ui->spinBoxLuongCoBan->setValue(p.LUONG_CO_BAN);
    ui->spinBoxLuongThoiGian->setValue(p.LUONG_THOI_GIAN);
    ui->spinBoxLuongThucTe->setValue(p.LUONG_THUC_TE);
    ui->spinBoxDuocLanh->setValue(p.DUOC_LANH);

    // Written as text with soNgayChu, so docSoNgay can tell an untouched count from a typed one.
    ui->lineEditNgoaiGioSoNgay->setText(soNgayChu(p.NG_SN));
    ui->lineEditChungSoNgayQuyDinh->setText(soNgayChu(p.SO_NGAY_QUY_DINH));
    ui->doubleSpinBoxLuongTruThuNhapNG->setValue(double(p.NG_SNTTNCT));
    ui->doubleSpinBoxSoNgayCongThuc->setValue(double(p.TONG_SO_NGAY_CONG));
    ui->lineEditChungChucVu->setText(p.CHUC_VU);
    ui->lineEditChungGhiChu->setText(p.GHI_CHU);

    // Hidden on each fill and shown ticked only while the slip still owes the deducted amount.
    // After "Tính lại" it follows the slip again.
    ui->checkBox->hide();
    ui->spinBoxGiamLuong->setValue(p.SO_TIEN_BI_GIAM);
    ui->spinBoxTienMacTru->setValue(p.SO_TIEN_MAC);
    if (p.CHUA_TRA_SO_TIEN_BI_GIAM) {
        ui->checkBox->show();
        ui->checkBox->setChecked(true);
    }
}

bool DialogChiTietLuongNhanVien::docRa()
{
    PhieuLuong &p = *m_phieuLuong;
    // A refused day count stops the read before any box is copied. The overtime count may already
    // be taken when the second count is refused.
    if (!docSoNgay(ui->lineEditNgoaiGioSoNgay, ui->label_18->text(), &p.NG_SN)
        || !docSoNgay(ui->lineEditChungSoNgayQuyDinh, ui->label_28->text(), &p.SO_NGAY_QUY_DINH))
        return false;
    // The key the update writes to.
    p.nhanVienIdCapNhat = m_nhanVienId;
    p.kyIdCapNhat = m_kyId;
    p.PC_105LCB = ui->spinBoxBaoHiemPC->value();
    p.PC_TLHDQT = ui->spinBoxThuLao->value();
    p.PC_DOC_HAI = ui->spinBoxDocHai->value();
    p.PHU_CAP_XANG = ui->spinBoxXangXe->value();
    p.PC_TNHIEM = ui->spinBoxTrachNhiem->value();
    p.PC_KHAC = ui->spinBoxKhacPC->value();
    p.PC_CONG = ui->spinBoxTongPC->value();
    p.THUONG_KK = ui->spinBoxKhuyeKhich->value();
    p.THUONG_LE = ui->spinBoxLeThuong->value();
    p.TNCN_TNCTCGT = ui->spinBoxThuNhapChiuThue->value();
    p.SO_NGUOI_TRONG_GIA_DINH = ui->spinBoxSoNguoiDuocGiamTru->value();
    p.TNCN_GTGC_TNDGT = ui->spinBoxGiamTruGiaCanh->value();
    p.TNCN_PHAI_DONG = ui->spinBoxThuePhaiDong->value();
    p.TNB_NGAY_THUONG = float(ui->spinBoxNgayThuong->value());
    p.TNB_CHU_NHAT = float(ui->spinBoxChuNhat->value());
    p.TNB_LE = float(ui->spinBoxLeTrucNoiBo->value());
    p.TONG_THU_NHAP = ui->spinBoxTongThuNhap->value();
    p.NG_LDTTNCT = ui->spinBoxChiuThueNG->value();
    p.NG_LUONG = float(ui->spinBoxTongLuongNG->value());
    p.CKGT_BH105LCB = ui->spinBoxBaoHiemKhauTru->value();
    p.CKGT_THUONG_LE = ui->spinBoxLeKhauTru->value();
    p.CKGT_TAM_UNG = ui->spinBoxTamUng->value();
    p.CKGT_TTK = ui->spinBoxTruyThuKhac->value();
    p.TNCN_10_PHAN_TRAM = int(ui->doubleSpinBoxPhatSinhTamTinh->value());
    p.CKGT_TUD1 = ui->spinBoxTamUngD1->value();
    p.LUONG_CO_BAN = ui->spinBoxLuongCoBan->value();
    p.LUONG_THOI_GIAN = ui->spinBoxLuongThoiGian->value();
    p.LUONG_THUC_TE = ui->spinBoxLuongThucTe->value();
    p.DUOC_LANH = ui->spinBoxDuocLanh->value();
    p.NG_SNTTNCT = float(ui->doubleSpinBoxLuongTruThuNhapNG->value());
    p.CHUC_VU = ui->lineEditChungChucVu->text();
    p.GHI_CHU = ui->lineEditChungGhiChu->text();
    p.SO_TIEN_BI_GIAM = ui->spinBoxGiamLuong->value();
    p.SO_TIEN_MAC = ui->spinBoxTienMacTru->value();
    // The flag is only ever set here: an amount of 0 leaves it as loaded.
    if (p.SO_TIEN_BI_GIAM > 0)
        p.CHUA_TRA_SO_TIEN_BI_GIAM = true;
    return true;
}

void DialogChiTietLuongNhanVien::on_pushButtonGhi_clicked()
{
    if (!docRa())
        return;
    // An update of a slip that is not there changes nothing: say so and
    // keep the entries.
    bool docDuoc = false;
    // docDuoc is false when the count query fails, which falls through to the generic error below.
    const QVariant soPhieu = Sql::value(
        QStringLiteral("select count(*) from PHIEU_LUONG where NHANVIENID = ? and KYID = ?"), {m_nhanVienId, m_kyId},
        &docDuoc);
    // With zero rows the entries stay in the boxes and the dialog stays open.
    if (docDuoc && soPhieu.toInt() == 0) {
        Notifier::warning(this, QStringLiteral("Lỗi cập nhật"),
                          QStringLiteral("Nhân viên %1 không có phiếu lương trong kỳ này: không có gì được ghi.")
                              .arg(m_nhanVienId));
        return;
    }
    if (docDuoc && m_phieuLuong->capNhat()) {
        // Closes with result code 0, the value of QDialog::Rejected.
        done(0);
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi cập nhật"),
                      QStringLiteral("Không thể cập nhật thông tin tính lương, xin thử lại sau"));
}

void DialogChiTietLuongNhanVien::tongPhuCap()
{
    // Summed in 64 bits so that six int amounts cannot overflow. The total is then clamped, so
    // 2,000,000,000 twice gives 2,147,483,647.
    const qint64 tong = qint64(ui->spinBoxBaoHiemPC->value()) + ui->spinBoxThuLao->value() + ui->spinBoxDocHai->value()
                        + ui->spinBoxXangXe->value() + ui->spinBoxTrachNhiem->value() + ui->spinBoxKhacPC->value();
    m_tongPhuCap = int(qBound<qint64>(std::numeric_limits<int>::min(), tong, std::numeric_limits<int>::max()));
    ui->spinBoxTongPC->setValue(m_tongPhuCap);
}

void DialogChiTietLuongNhanVien::nhanHeSoNguoiGiamTru()
{
    // Without parameters the coefficient is 0 and the deduction shows 0.
    const int heSo = thamSo ? thamSo->HE_SO_GIAM_TRU_GC : 0;
    // Count times coefficient in 64 bits, clamped to int as above: 3 people at 1,000,000 give
    // 3,000,000.
    const qint64 giamTru = qint64(ui->spinBoxSoNguoiDuocGiamTru->value()) * heSo;
    ui->spinBoxGiamTruGiaCanh->setValue(
        int(qBound<qint64>(std::numeric_limits<int>::min(), giamTru, std::numeric_limits<int>::max())));
}

void DialogChiTietLuongNhanVien::tuTinh()
{
    // A refused day count stops here, before anything is recomputed.
    if (!docRa())
        return;
    // The day counts, or a slip stored so, may still take a figure past what
    // the slip holds: nothing is recomputed, the boxes keep what they show.
    if (!m_phieuLuong->tinhLuong()) {
        // The slip keeps the values docRa read; vuotGioiHan gives the text put in the message.
        Notifier::warning(this, QStringLiteral("Không tính lại được"),
                          QStringLiteral("Không tính lại được phiếu lương: %1. Xin sửa lại các khoản đã nhập.")
                              .arg(m_phieuLuong->vuotGioiHan()));
        return;
    }
    // Refills every box, the totals and the tax among them, with the recomputed figures.
    dienVao();
}

void DialogChiTietLuongNhanVien::on_pushButtonTinhLai_clicked()
{
    tuTinh();
}

void DialogChiTietLuongNhanVien::on_checkBox_clicked()
{
    // The flag does not follow the box.
    const bool daChon = ui->checkBox->isChecked();
    // Kept only to silence the unused-variable warning; docRa reads no state of this box.
    Q_UNUSED(daChon)
}
