/*
 * Shows one employee's attendance of one period in a grid over a ChamCong object and keeps the
 * totals beside it in step. layDuLieu builds a new ChamCong for the current row of the list and a
 * new model on it. It wires the model's change signal to test, which recomputes and refills the
 * totals. goModel detaches the grid and that signal before any object is replaced. Saving checks
 * the period lock and the employee right first, and stepping saves the employee shown before it
 * moves to the next row.
 */
#include "dialogchitietchamcongnv.h"
#include "ui_dialogchitietchamcongnv.h"

#include "chamcong.h"
#include "chamcongabtractmodel.h"
#include "khoachamcong.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QHeaderView>
#include <QSqlQueryModel>

namespace {

// Six significant digits and no trailing zeros: 22.0 shows as "22", 2.5 as "2.5", 1/3 as
// "0.333333".
QString hienSo(float giaTri)
{
    return QString::number(static_cast<double>(giaTri), 'g', 6);
}

} // namespace

DialogChiTietChamCongNV::DialogChiTietChamCongNV(int row, int kyId, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogChiTietChamCongNV)
    , m_kyId(kyId)
    , m_row(row)
{
    ui->setupUi(this);
    // The three columns share the grid's width: no sideways scrolling.
    ui->tableViewNgay->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The totals only show what the cells give; the rice-voucher box cannot
    // be ticked by hand either.
    ui->checkBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the box cannot be toggled with the keyboard either.
    ui->checkBox->setFocusPolicy(Qt::NoFocus);
}

DialogChiTietChamCongNV::~DialogChiTietChamCongNV()
{
    // The grid lets go of the cells before the object holding them goes.
    goModel();
}

void DialogChiTietChamCongNV::setDanhSach(QSqlQueryModel *danhSach)
{
    m_danhSach = danhSach;
    layDuLieu();
}

void DialogChiTietChamCongNV::goModel()
{
    if (!m_model)
        return;
    // Left connected, an edit in the old model would recompute the ChamCong that replaces the one
    // it was built on.
    disconnect(m_model, &ChamCongAbtractModel::thayDoiHeSo, this, &DialogChiTietChamCongNV::test);
    ui->tableViewNgay->setModel(nullptr);
}

void DialogChiTietChamCongNV::layDuLieu()
{
    // The old grid still points at the old object: take it off first.
    goModel();
    // The old model was built on the ChamCong that the next line destroys. It is deleted later
    // from the event loop, and the QPointer is null if it is gone already.
    QPointer<ChamCongAbtractModel> cu = m_model;
    m_chamCong = std::make_unique<ChamCong>(m_kyId);
    if (cu)
        cu->deleteLater();

    QString ten;
    if (m_danhSach) {
        // Without a list the key stays as it was and the title has no name.
        m_nhanVienId = m_danhSach->data(m_danhSach->index(m_row, 1)).toString();
        ten = m_danhSach->data(m_danhSach->index(m_row, 2)).toString();
    }
    setWindowTitle(QStringLiteral("Chấm công cho nhân viên: ") + ten + QStringLiteral(" cho kyid: ")
                   + QString::number(m_kyId));

    // A row that cannot be loaded leaves the object without cells; its store
    // then refuses to save, so nothing is written over the stored row. The
    // dialog says so and does not stand on it: not opened, or closed when
    // the next or previous row cannot be loaded.
    if (!m_chamCong->layChamCong(m_nhanVienId, m_kyId)) {
        const QString cua =
            QStringLiteral("chấm công của %1 (kỳ %2)").arg(ten.isEmpty() ? m_nhanVienId : ten).arg(m_kyId);
        const QString viSao = LoadFailure::reason(m_chamCong->loiCuoi());
        // Visible means the clerk is stepping along the list; not yet visible means the dialog is
        // being opened.
        if (isVisible()) {
            LoadFailure::tell(this, cua, viSao);
            reject();
        } else {
            LoadFailure::refuse(this, cua, viSao);
        }
    }
    m_chamCong->tinhToan();

    // Setting this spin box fires its valueChanged slot, which recomputes again on the new object.
    ui->doubleSpinBoxNgayCongQuyDinh->setValue(static_cast<double>(m_chamCong->soNgayQuiDinh));

    // Parented to the dialog; the grid edits the ChamCong through it.
    m_model = new ChamCongAbtractModel(m_chamCong.get(), this);
    ui->tableViewNgay->setModel(m_model);
    connect(m_model, &ChamCongAbtractModel::thayDoiHeSo, this, &DialogChiTietChamCongNV::test);
    setGiaTri();
}

// The row is ignored: every total is recomputed.
void DialogChiTietChamCongNV::test(int)
{
    if (!m_chamCong)
        return;
    m_chamCong->tinhToan();
    setGiaTri();
}

void DialogChiTietChamCongNV::setGiaTri()
{
    const ChamCong *c = m_chamCong.get();
    if (!c)
        return;
    ui->lineEditNgayCong->setText(hienSo(c->ngayCong));
    ui->lineEditNgayLeTet->setText(hienSo(c->soNgayLeTet));
    ui->doubleSpinBoxNghiPhep->setValue(static_cast<double>(c->soNgayNghiPhep));
    ui->doubleSpinBoxNgayNghiConLai->setValue(static_cast<double>(c->ngayNghiConLai));
    ui->lineEditNghiBu->setText(hienSo(c->soNgayNghiBu));
    ui->lineEditCongTac->setText(hienSo(c->soNgayCongTac));
    ui->lineEditCheDo->setText(hienSo(c->soNgayCheDo));
    ui->lineEditNghiOm->setText(hienSo(c->nghiOm));
    ui->lineEditTongNgayCong->setText(hienSo(c->tongSoNgayCong));
    ui->lineEditSoNgayHuongComTrua->setText(hienSo(c->soNgayLamViecHuongComTrua));
    ui->ngNgayThuong->setValue(static_cast<double>(c->ngoaiGioNgayThuong));
    ui->ngChuNhat->setValue(static_cast<double>(c->ngoaiGioChuNhat));
    ui->ngLe->setValue(static_cast<double>(c->ngoaiGioLe));
    ui->ngTong->setValue(static_cast<double>(c->tongNgoaiGio));
    ui->ngTongKhongChiuThue->setValue(static_cast<double>(c->ngChiuThue));
    ui->trucNgayThuong->setValue(static_cast<double>(c->trucNoiBoNgayThuong));
    ui->trucChuNhat->setValue(static_cast<double>(c->trucNoiBoChuNhat));
    ui->trucLe->setValue(static_cast<double>(c->trucNoiBoLe));
    ui->trucTong->setValue(static_cast<double>(c->trucTong));
    ui->lineEditKHLCDBH->setText(hienSo(c->huongCheDoBh));
    ui->lineEditKHLViecRieng->setText(hienSo(c->viecRieng));
    ui->lineEditKHLKhongPhep->setText(hienSo(c->khongPhep));
    ui->checkBox->setChecked(c->duocHuongPhieuGao);
    ui->lineEditKHLLamThemNeuNghiBu->setText(hienSo(c->lamThemNeuNghiBu));
    ui->lineEditKHLTong->setText(hienSo(c->tongNgayKhongHuongCong));
    ui->labelThamNien->setText(QStringLiteral("Thâm niên: ") + QString::number(c->ngayNghiTheoTm));
}

bool DialogChiTietChamCongNV::duocLuu()
{
    // The lock is asked first, and the department right only when the period is open, so at most
    // one refusal box shows.
    return KhoaChamCong::yeuCauMoKhoa(m_kyId, this)
           && KhoaChamCong::yeuCauNhanVien(m_nhanVienId, this, QStringLiteral("sửa chấm công của nhân viên này"));
}

void DialogChiTietChamCongNV::on_pushButtonUpAndClose_clicked()
{
    if (!m_chamCong || !duocLuu() || !m_chamCong->capNhat(m_nhanVienId, m_kyId))
        return;
    // The row is marked reviewed only after the save succeeded. Any refusal or failure leaves the
    // dialog open.
    m_chamCong->datTrangThai(true);
    accept();
}

void DialogChiTietChamCongNV::buocToi(int buoc, const QString &tieuDeCuoi)
{
    // Refused, the dialog stays on the employee shown, nothing saved.
    if (m_chamCong && !duocLuu())
        return;
    goModel();
    m_row += buoc;
    // Out of the list the row goes back: at row 0, a step of -1 gives -1, which has no index, and
    // the row returns to 0.
    if (!m_danhSach || !m_danhSach->hasIndex(m_row, 0)) {
        m_row -= buoc;
        Notifier::Notice n;
        n.icon = QMessageBox::Information;
        n.title = tieuDeCuoi;
        n.text = QStringLiteral("Ban da duyet den het danh sach, xin hay dong form va kiem tra lai");
        n.buttons = QMessageBox::Yes;
        Notifier::show(this, n);
        return;
    }
    // Saves under the key still held, the employee shown. layDuLieu then reads the new row's key,
    // so the two steps cannot be swapped.
    if (m_chamCong && m_chamCong->capNhat(m_nhanVienId, m_kyId)) {
        layDuLieu();
        return;
    }
    Notifier::Notice n;
    n.text = QStringLiteral("Không thể cập nhật bảng công lúc này.\n Nếu lỗi này xuất hiện liên tục xin hãy liên lạc "
                            "người quản trị");
    Notifier::show(nullptr, n);
}

void DialogChiTietChamCongNV::on_pushButtonKeTiep_clicked()
{
    buocToi(1, QStringLiteral("Het danh sach"));
}

void DialogChiTietChamCongNV::on_pushButtonLui_clicked()
{
    buocToi(-1, QStringLiteral("Dau danh sach"));
}

void DialogChiTietChamCongNV::on_doubleSpinBoxNgayCongQuyDinh_valueChanged(double value)
{
    // Before the first load there is no object to take the count.
    if (!m_chamCong)
        return;
    m_chamCong->soNgayQuiDinh = static_cast<float>(value);
    m_chamCong->tinhToan();
    setGiaTri();
}
