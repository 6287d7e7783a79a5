/*
 * Drafts one labour contract for one employee. The constructor fills the term, numbering and
 * company fields, loads the employee and puts the combos on the employee's own position and
 * department. Several slots keep derived fields in step: the term kind sets the months, and the
 * months set the end date. The salary and the two percentages set both insurance amounts, while
 * the salary and the worker's insurance amount keep their words in HopDong. Saving reads the form
 * into HopDong and stores it, and only then is the preview button shown.
 */
#include "dialoghopdong.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dialoghopdong.h"

#include "amountinwords.h"
#include "dataaccess.h"
#include "hopdong.h"
#include "loginstate.h"
#include "modellookup.h"
#include "nhansu.h"
#include "nhanvien.h"
#include "notifier.h"
#include "thamso.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// amount × percent ÷ 100, the fraction dropped, with the percentage taken in
// tenths so that no binary fraction cuts an exact result.
int phanTram(int soTien, double phanTram)
{
    const qint64 phanMuoi = qRound64(phanTram * 10.0);
    // The product is taken in 64 bits so a large amount times tenths cannot overflow int. For
    // example, 5,000,000 at 10.5% gives 105 tenths, and 5,000,000 × 105 / 1000 = 525,000.
    return static_cast<int>(static_cast<qint64>(soTien) * phanMuoi / 1000);
}

} // namespace

DialogHopDong::DialogHopDong(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogHopDong>()), m_nhanVienId(nhanVienId),
      m_nhanVien(std::make_unique<NhanVien>()), m_chucVuModel(new SqlListModel(this)),
      m_phongBanModel(new SqlListModel(this)), m_hopDong(std::make_unique<HopDong>())
{
    ui->setupUi(this);
    m_nhanVien->nhanVienId = nhanVienId;
    m_hopDong->nhanVienId = nhanVienId;

    // LUONG_CO_BAN is a third column; the combo shows column 0, and lookups go by the CHUCVUID
    // column name.
    Sql::setQuery(m_chucVuModel, QStringLiteral("select TEN_CHUC_VU,CHUCVUID,LUONG_CO_BAN from CHUC_VU"));
    Sql::setQuery(m_phongBanModel, QStringLiteral("select TEN_PHONG_BAN,PHONGBANID from PHONG_BAN"));

    // The kinds of term; the first one sets the months (and the end date).
    ui->comboBoxLoaiHDThang->addItem(QStringLiteral("3 tháng"), QStringLiteral("3"));
    ui->comboBoxLoaiHDThang->addItem(QStringLiteral("3 đến 12 tháng"), QStringLiteral("6"));
    ui->comboBoxLoaiHDThang->addItem(QStringLiteral("12 tháng"), QStringLiteral("12"));
    ui->comboBoxLoaiHDThang->addItem(QStringLiteral("36 tháng"), QStringLiteral("36"));
    ui->dateEditTu->setDate(QDate::currentDate());
    // This matches the first term's 3 months, counted from today's start date.
    ui->dateEditDen->setDate(QDate::currentDate().addMonths(3));

    if (!m_nhanVien->layThongTin())
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    ui->lineEditKhacPhuongTienLV->hide();
    ui->lineEditKhacThoiGioLV->hide();
    ui->comboBoxChucVu->setModel(m_chucVuModel);
    ui->comboBoxPhongBan->setModel(m_phongBanModel);
    // This needs the combos' models set just above, since it selects rows in them.
    chonChucVuPhongBanCuaNhanVien();

    ui->lineEditMaNV->setText(nhanVienId);
    ui->lineEditTenNV->setText(m_nhanVien->hoVaTen);
    ui->lineEditDiaChiNV->setText(m_nhanVien->diaChiDayDu);
    ui->lineEditNgaySinh->setText(m_nhanVien->ngaySinh());
    ui->lineEditSOCMND->setText(m_nhanVien->soCmnd);
    ui->lineEditNoiCap->setText(m_nhanVien->noiCap);
    QDate ngayCap = QDate::fromString(m_nhanVien->ngayCap, QStringLiteral("yyyy-M-d"));
    // A date not stored as yyyy-M-d is tried in ISO form next.
    if (!ngayCap.isValid())
        ngayCap = QDate::fromString(m_nhanVien->ngayCap, Qt::ISODate);
    ui->dateEditNgayCap->setDate(ngayCap);
    ui->lineEditTrinhDoNLD->setText(m_nhanVien->trinhDoChuyenMon + QLatin1Char(' ') + m_nhanVien->nganh);

    // The numbering templates: the item data is the number's suffix.
    ui->comboBoxIdex->addItem(QStringLiteral("Hợp đồng 1"), QStringLiteral("/HĐLĐ1/ZQ"));
    ui->comboBoxIdex->addItem(QStringLiteral("Hợp đồng 2"), QStringLiteral("/HĐLĐ2/ZQ"));
    ui->comboBoxIdex->addItem(QStringLiteral("Hợp đồng 3"), QStringLiteral("/HĐLĐ3/ZQ"));
    ui->comboBoxIdex->addItem(QStringLiteral("-"), QString());

    ui->pushButtonXemHD->hide();
    // The company fields stay hidden but are still filled from thamSo below.
    for (QWidget *w : {static_cast<QWidget *>(ui->label_DiaChi), static_cast<QWidget *>(ui->lineEditDiaChiCty),
                       static_cast<QWidget *>(ui->label_DienThoai), static_cast<QWidget *>(ui->lineEditDienThoaiCty),
                       static_cast<QWidget *>(ui->label_TenCongTy), static_cast<QWidget *>(ui->lineEditTenCongTy)})
        w->hide();
    ui->lineEditTenGiamDoc->setText(NhanSu::tenGiamDoc);
    // Without thamSo, the company texts and both insurance percentages keep the form's values.
    if (thamSo) {
        ui->lineEditTenCongTy->setText(thamSo->CTY_NAME);
        ui->lineEditDiaChiCty->setText(thamSo->CTY_DIA_CHI);
        ui->lineEditDienThoaiCty->setText(thamSo->CTY_TEL);
    }

    const int stt = m_nhanVien->sttHd;
    // sttHd picks the numbering template by row: 0 to 2 are the three contracts, 3 is "-" with no
    // suffix, and any other value leaves none selected.
    ui->comboBoxIdex->setCurrentIndex(stt >= 0 && stt <= 3 ? stt : -1);
    if (thamSo) {
        ui->doubleSpinBoxNguoiSuDLD->setValue(thamSo->TONG_BH_CTY);
        ui->doubleSpinBoxNLD->setValue(thamSo->TONG_BH_LD);
    }

    // A printed contract must show amounts that match its percentages.
    connect(ui->doubleSpinBoxNguoiSuDLD, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &DialogHopDong::tinhBaoHiem);
    connect(ui->doubleSpinBoxNLD, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &DialogHopDong::tinhBaoHiem);
}

DialogHopDong::~DialogHopDong() = default;

// A new contract starts on the employee's own position and department; an
// employee without one (or with one no longer listed) starts on the first.
void DialogHopDong::chonChucVuPhongBanCuaNhanVien()
{
    QSqlQuery q;
    QString loi;
    if (!Sql::exec(q, QStringLiteral("select CHUCVUID, PHONGBANID from NHAN_VIEN where NHANVIENID = ?"), {m_nhanVienId},
                   &loi)
        || !q.next()) {
        // A missing row sets no error text, so it passes silently; either way the combos stay on
        // their first rows.
        if (!loi.isEmpty())
            qDebug() << "Khong lay duoc chuc vu, phong ban cua nhan vien" << loi;
        return;
    }
    const QVariant chucVu = q.value(0);
    const QVariant phongBan = q.value(1);
    // A NULL id skips the search, and only a found row (0 or more) moves a combo.
    const int dongChucVu = chucVu.isNull() ? -1 : findRowByValue(m_chucVuModel, chucVu, QStringLiteral("CHUCVUID"));
    const int dongPhongBan =
        phongBan.isNull() ? -1 : findRowByValue(m_phongBanModel, phongBan, QStringLiteral("PHONGBANID"));
    if (dongChucVu >= 0)
        ui->comboBoxChucVu->setCurrentIndex(dongChucVu);
    if (dongPhongBan >= 0)
        ui->comboBoxPhongBan->setCurrentIndex(dongPhongBan);
}

void DialogHopDong::on_pushButtonXemHD_clicked() { m_hopDong->inHopDong(ui->lineEditSoHD->text()); }

void DialogHopDong::on_pushButtonLuu_clicked()
{
    // Without the right, nothing is read or written.
    if (!yeuCauQuyen(QStringLiteral("taoHD"), this, QStringLiteral("tạo hợp đồng")))
        return;
    // The words are written from the values saved, so they are never empty
    // or stale.
    if (!m_hopDong->docTuForm(*ui))
        return;
    m_hopDong->thoiHan();
    // The preview button is shown only after the insert succeeded; a failure keeps it hidden and
    // warns.
    if (m_hopDong->themHopDong(ui->lineEditSoHD->text())) {
        qDebug() << "Them thanh cong";
        ui->pushButtonXemHD->show();
    } else {
        Notifier::critical(this, QStringLiteral("Lỗi tạo hợp đồng"),
                           QStringLiteral("Không thể tạo mới hợp đồng lúc này, xin kiểm tra lại kết nối hoặc "
                                          "thông tin nhập vào"));
    }
}

void DialogHopDong::on_comboBoxLoaiHDThang_currentIndexChanged(int index)
{
    // The item data is the month count; for example, "3 đến 12 tháng" carries 6, and the new value
    // moves the end date through on_spinBoxSoThang_valueChanged.
    ui->spinBoxSoThang->setValue(ui->comboBoxLoaiHDThang->itemData(index).toInt());
}

void DialogHopDong::on_spinBoxLuong_valueChanged(int luong)
{
    // Recomputing the insurance changes spinBoxNguoiLDBH, whose slot then rewrites tienChuBaoHiem.
    tinhBaoHiem();
    m_hopDong->tienChuLuong = amountInWords(luong);
}

void DialogHopDong::tinhBaoHiem()
{
    const int luong = ui->spinBoxLuong->value();
    ui->spinBoxCongTyDongBH->setValue(phanTram(luong, ui->doubleSpinBoxNguoiSuDLD->value()));
    ui->spinBoxNguoiLDBH->setValue(phanTram(luong, ui->doubleSpinBoxNLD->value()));
}

void DialogHopDong::on_lineEditTienToHD_textChanged(const QString &tienTo)
{
    // The number is the prefix plus the current template's suffix; for example, prefix 12 with
    // "Hợp đồng 1" gives 12/HĐLĐ1/ZQ. It is rebuilt only when the prefix text changes.
    ui->lineEditSoHD->setText(tienTo + ui->comboBoxIdex->currentData().toString());
}

void DialogHopDong::on_spinBoxSoThang_valueChanged(int soThang)
{
    // The end date follows the start date only when the month count changes.
    ui->dateEditDen->setDate(ui->dateEditTu->date().addMonths(soThang));
}

void DialogHopDong::on_checkBoxKhongXacDinh_clicked() {}

void DialogHopDong::on_spinBoxNguoiLDBH_valueChanged(int soTien)
{
    // This is kept in step with the spin box so the stored words match the worker's insurance
    // amount.
    m_hopDong->tienChuBaoHiem = amountInWords(soTien);
}
