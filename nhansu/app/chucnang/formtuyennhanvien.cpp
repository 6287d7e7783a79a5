/*
 * Manages recruitment. Recruitment periods fill a combo, and the chosen period's applicant files
 * (HO_SO) fill an editable grid that holds edits until they are saved. A form lets the user type a
 * new applicant, with cascading province, district and ward combos. m_kyHienTai tracks the period
 * whose files the grid shows. Changing the period, adding a file or deleting one first goes
 * through xuLyThayDoiChuaLuu, so pending grid edits are saved, dropped or kept. Without the
 * qlTuyenNV right the window is disabled. If any list fails to load, m_duocMo turns false, and
 * every slot that uses the models checks duocLam first.
 */
#include "formtuyennhanvien.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_formtuyennhanvien.h"

#include "dialogchucvu.h"
#include "dialogquyetdinhnhansu.h"
#include "dialogtuyennhanhnv.h"
#include "diaphuong.h"
#include "formnhanvienduoctuyen.h"
#include "idgenerator.h"
#include "modellookup.h"
#include "notifier.h"
#include "numberbox.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <dqreconnect.h>

namespace {
// Column 0 is the name the combo shows; column 1 is the period key that khoaKy returns and the
// HO_SO filter uses.
const char *const SqlKy = "select NOI_DUNG_TUYEN,KYTUYENNVID from KY_TUYEN_NHAN_VIEN";
// Column 0 is shown in the combo; column 1 is the position key stored with a new file.
const char *const SqlChucVu = "select TEN_CHUC_VU,CHUCVUID,LUONG_CO_BAN from CHUC_VU";
} // namespace

FormTuyenNhanVien::FormTuyenNhanVien(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormTuyenNhanVien>())
{
    ui->setupUi(this);
    ui->spinBoxNamSinh->setDisabled(true);

    m_duocMo = yeuCauQuyen(QStringLiteral("qlTuyenNV"), this, QStringLiteral("tuyển nhân viên"));
    // Returning here leaves every model pointer unset; the slots rely on duocLam or on null checks
    // of these pointers.
    if (!m_duocMo) {
        setEnabled(false);
        return;
    }

    m_ky = std::make_unique<KyTuyenNhanVien>();
    m_kyModel = new SqlListModel(this);
    m_hoSoModel = new QSqlTableModel(this);
    m_tuyen = new QAction(QStringLiteral("Tuyển"), this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    // It would record a decision under an applicant-file code, which is no
    // employee's key.
    m_inDanhGia = new QAction(QStringLiteral("In bang danh gia"), this);
    m_inDanhGia->setEnabled(false);
    m_menu = new QMenu(this);
    m_menu->addAction(m_tuyen);
    m_menu->addAction(m_xoa);
    m_menu->addAction(m_inDanhGia);
    QHeaderView *hang = ui->tableViewHoso->verticalHeader();
    hang->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(hang, &QWidget::customContextMenuRequested, this, &FormTuyenNhanVien::customMenuRequested);
    connect(m_tuyen, &QAction::triggered, this, &FormTuyenNhanVien::moFormTuyenNhanVien);
    connect(m_xoa, &QAction::triggered, this, &FormTuyenNhanVien::xoaHoSo);
    connect(m_inDanhGia, &QAction::triggered, this, &FormTuyenNhanVien::moFormMoThanhLyHD);

    {
        // The grid is filtered once below, after its table is set.
        const QSignalBlocker chan(ui->comboBoxky);
        Sql::setQuery(m_kyModel, QLatin1String(SqlKy));
        ui->comboBoxky->setModel(m_kyModel);
    }
    // This is -1 when there are no periods, and the grid is then filtered on an empty key.
    m_kyHienTai = ui->comboBoxky->currentIndex();
    // The district and ward lookups read each row once, in order.
    m_query.setForwardOnly(true);
    m_hoSo = std::make_unique<HoSo>();

    m_chucVuModel = new SqlListModel(this);
    Sql::setQuery(m_chucVuModel, QLatin1String(SqlChucVu));
    ui->comboBoxChucVu->setModel(m_chucVuModel);

    m_tinhModel = new SqlListModel(this);
    Sql::setQuery(m_tinhModel, QStringLiteral("select name,provinceid from province"));
    ui->comboBoxDiaChiNVTP->setModel(m_tinhModel);
    // The shared default province, by its key; none when it is missing.
    ui->comboBoxDiaChiNVTP->setCurrentIndex(
        findRowByText(m_tinhModel, QLatin1String(DiaPhuong::TinhMacDinh), 1));

    Sql::setTable(m_hoSoModel, QStringLiteral("HO_SO"));
    // Edits stay in the model until submitAll; isDirty in xuLyThayDoiChuaLuu detects them.
    m_hoSoModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
    datBoLoc(m_kyHienTai);
    ui->tableViewHoso->setModel(m_hoSoModel);
    // Columns 1 and 2 of HO_SO are not shown in the grid.
    ui->tableViewHoso->hideColumn(1);
    ui->tableViewHoso->hideColumn(2);
    // Without its periods, positions and files the window is not opened
    // (the desk asks duocMo() before showing it).
    m_duocMo = LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách tuyển nhân viên"),
                                             {m_kyModel, m_chucVuModel, m_tinhModel, m_hoSoModel});
}

FormTuyenNhanVien::~FormTuyenNhanVien() = default;

// A window that refused to open has none of its models: each slot that works
// on them checks the right (and that the window opened) where it acts, so that
// a slot reached from code refuses instead of crashing.
bool FormTuyenNhanVien::duocLam(const QString &viec)
{
    if (!yeuCauQuyen(QStringLiteral("qlTuyenNV"), this, viec))
        return false;
    if (m_duocMo)
        return true;
    Notifier::warning(this, QStringLiteral("Tuyển nhân viên"),
                      QStringLiteral("Cửa sổ tuyển nhân viên chưa mở được. Xin đóng cửa sổ và mở lại."));
    return false;
}

// An invalid row, such as -1, yields an empty string.
QString FormTuyenNhanVien::khoaKy(int row) const
{
    return m_kyModel->index(row, 1).data().toString();
}

// The key goes through the driver's formatValue, so it is written as the driver quotes a string
// literal; the key 5, for example, becomes '5'. The select that follows drops any pending grid
// edits, which is why callers settle them first.
void FormTuyenNhanVien::datBoLoc(int row)
{
    QSqlField f(QStringLiteral("KYTUYENNVID"), QVariant::String);
    f.setValue(khoaKy(row));
    const QString giaTri = QSqlDatabase::database().driver()->formatValue(f);
    m_hoSoModel->setFilter(QStringLiteral("KYTUYENNVID = ") + giaTri);
    Sql::select(m_hoSoModel);
}

void FormTuyenNhanVien::on_pushButtonThemKy_clicked()
{
    if (!duocLam(QStringLiteral("thêm kỳ tuyển")))
        return;
    // The head count: an empty field counts 0; a text that is not one whole
    // count (a word, a fraction, a negative count) is refused.
    int soLuong = 0;
    // readTypedWhole has already told the user what is wrong when it returns false.
    if (!readTypedWhole(ui->lineEditSoLuong, ui->labelSoLuong->text(), 0, &soLuong))
        return;
    m_ky->ghiChu = ui->lineEditGhiChu->text();
    m_ky->noiDungTuyen = ui->lineEditNoiDung->text();
    m_ky->soLuong = soLuong;
    m_ky->yeuCauCoBan = ui->lineEditYeuCau->text();
    // A failed insert shows the text of the period object's own last query error.
    if (!m_ky->themKyTuyen()) {
        Notifier::warning(this, QStringLiteral("Không thể thêm kỳ tuyển"),
                          DQReconnect::userText(m_ky->query.lastError()));
        return;
    }
    // Reloading resets the combo to its first row; keep the period shown
    // (and the grid's pending edits) as they were.
    const QSignalBlocker chan(ui->comboBoxky);
    Sql::setQuery(m_kyModel, QLatin1String(SqlKy));
    // When no period existed before and one exists now, the first period is chosen and the grid
    // filtered to it. Otherwise the previous index is restored and the grid is not refiltered.
    ui->comboBoxky->setCurrentIndex(m_kyHienTai < 0 && m_kyModel->rowCount() > 0 ? 0 : m_kyHienTai);
    if (m_kyHienTai < 0 && m_kyModel->rowCount() > 0) {
        m_kyHienTai = 0;
        datBoLoc(0);
    }
}

void FormTuyenNhanVien::on_comboBoxDiaChiNVTP_currentIndexChanged(int index)
{
    // Each refill starts with an empty item. Clearing and refilling this combo fires the district
    // slot, so the ward combo is rebuilt as well.
    ui->comboBoxDiaChiNVQH->clear();
    ui->comboBoxDiaChiNVQH->addItem(QString());
    // The check covers calls made before the province model exists, such as when the window was
    // refused.
    if (!m_tinhModel)
        return;
    const QString tinh = m_tinhModel->index(index, 1).data().toString();
    m_query.prepare(QStringLiteral("select * from district where provinceid = :tinh"));
    m_query.bindValue(QStringLiteral(":tinh"), tinh);
    if (!Sql::exec(m_query))
        return;
    while (m_query.next())
        ui->comboBoxDiaChiNVQH->addItem(m_query.value(1).toString(), m_query.value(0).toString());
}

void FormTuyenNhanVien::on_comboBoxDiaChiNVQH_currentIndexChanged(int index)
{
    m_query.clear();
    m_query.setForwardOnly(true);
    ui->comboBoxXP->clear();
    // For the leading empty district item this is an empty string, and the query looks for that
    // key.
    const QString huyen = ui->comboBoxDiaChiNVQH->currentData().toString();
    qDebug() << index << huyen;
    ui->comboBoxXP->addItem(QString());
    m_query.prepare(QStringLiteral("select * from ward where districtid = :huyen"));
    m_query.bindValue(QStringLiteral(":huyen"), huyen);
    if (!Sql::exec(m_query))
        return;
    while (m_query.next())
        ui->comboBoxXP->addItem(m_query.value(1).toString(), m_query.value(0).toString());
}

void FormTuyenNhanVien::on_pushButton_clicked()
{
    themHoSoMoi();
}

// Builds the new file from the form, refuses a name already on file, and then settles pending grid
// edits before storing, because the reload after storing would drop them.
void FormTuyenNhanVien::themHoSoMoi()
{
    if (!duocLam(QStringLiteral("thêm hồ sơ tuyển dụng")))
        return;
    // Ctrl+S leaves the focus where the clerk types: the birth year being
    // typed is taken, or refused before anything is read.
    if (!settleTyping(this))
        return;
    auto hoSo = std::make_shared<HoSo>();
    IdGenerator id;
    // IdGenerator makes the next HS code for HO_SO before any check runs.
    hoSo->hoSoId = id.nextCode(QStringLiteral("HO_SO"), QStringLiteral("HS"));
    hoSo->kyTuyenNvId = m_kyModel->index(ui->comboBoxky->currentIndex(), 1).data().toInt();
    hoSo->tel = ui->lineEditDienThoai->text();
    hoSo->hoVaTen = ui->lineEditHoTen->text();
    // With the checkbox on, only the birth year is stored; otherwise only the full birth date is
    // stored.
    if (ui->checkBox->isChecked())
        hoSo->namSinh = QString::number(ui->spinBoxNamSinh->value());
    else
        hoSo->ngaySinh = ui->dateEditNgaySinh->date().toString(QStringLiteral("yyyy-MM-dd"));
    hoSo->diaChiLd = ui->lineEditNoiO->text();
    hoSo->ncksQh = ui->comboBoxDiaChiNVQH->currentData().toString();
    hoSo->ncksTp = m_tinhModel->index(ui->comboBoxDiaChiNVTP->currentIndex(), 1).data().toString();
    hoSo->ncksXp = ui->comboBoxXP->currentData().toString();
    hoSo->gioiTinh = ui->checkBoxGioiTinh->isChecked() ? QStringLiteral("Nam") : QStringLiteral("Nữ");
    hoSo->soCmnd = ui->lineEditCMNDSo->text();
    hoSo->ngayCap = ui->dateEditCMNDNgayCap->date().toString(QStringLiteral("yyyy-MM-dd"));
    hoSo->noiCap = ui->lineEditCMNDNoiCap->text();
    hoSo->trinhDoChuyenMon = ui->lineEditTrinhDoChuyenMon->text();
    hoSo->nganh = ui->lineEditNganh->text();
    hoSo->loaiHinhDaoTao = ui->lineEditLoaiHinh->text();
    hoSo->kinhNghiem = ui->lineEditKinhNghiem->text();
    hoSo->ghiChu = ui->plainTextEditGhiChu->toPlainText();
    hoSo->danToc = ui->lineEditDanToc->text();
    hoSo->tonGiao = ui->lineEditTonGiao->text();
    hoSo->chucVuId = m_chucVuModel->index(ui->comboBoxChucVu->currentIndex(), 1).data().toInt();

    // Any file with the same name blocks the insert; the message suggests adding a trailing space
    // so the name differs.
    if (m_hoSo->timTheoTen(hoSo->hoVaTen)) {
        Notifier::information(this, QStringLiteral("Tồn tại"),
                              QStringLiteral("Không thể thêm mới thông tin hồ sơ này, bạn có thể thêm <khoảng "
                                             "trống> sau tên và thử lại"));
        return;
    }
    // The grid is reloaded after the new file is stored.
    if (!xuLyThayDoiChuaLuu(QStringLiteral("thêm hồ sơ mới")))
        return;
    // After a successful insert the form fields are cleared and the grid reloaded.
    if (m_hoSo->themHoSo(*hoSo)) {
        on_pushButtonClear_clicked();
        Sql::select(m_hoSoModel);
        return;
    }
    Notifier::critical(this, QStringLiteral("lỗi thêm hồ sơ mới"),
                       QStringLiteral("Không thể thêm hồ sơ mới lúc này, xin thử lại sau!"));
}

void FormTuyenNhanVien::on_toolButtonThemChucVu_clicked()
{
    if (!duocLam(QStringLiteral("thêm chức vụ từ cửa sổ tuyển nhân viên")))
        return;
    // The dialog has no parent and is deleted when closed; exec blocks until then, and only an
    // accepted dialog reloads the positions.
    auto *d = new DialogChucVu(nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::accepted, this, &FormTuyenNhanVien::selectChucVU);
    d->exec();
}

void FormTuyenNhanVien::selectChucVU()
{
    // The model is missing when the window was refused.
    if (!m_chucVuModel)
        return;
    Sql::setQuery(m_chucVuModel, QLatin1String(SqlChucVu));
}

void FormTuyenNhanVien::tuyenNhanhNhanVien() {}

void FormTuyenNhanVien::customMenuRequested(const QPoint &pos)
{
    // The right is checked before each popup, and the row under the cursor is made current before
    // the menu shows.
    if (!duocLam(QStringLiteral("tuyển hoặc xóa hồ sơ")))
        return;
    QHeaderView *hang = ui->tableViewHoso->verticalHeader();
    const int row = hang->logicalIndexAt(pos);
    if (row >= 0)
        ui->tableViewHoso->setCurrentIndex(m_hoSoModel->index(row, 0));
    m_menu->popup(hang->viewport()->mapToGlobal(pos));
}

void FormTuyenNhanVien::moFormTuyenNhanVien(bool)
{
    if (!duocLam(QStringLiteral("tuyển nhân viên")))
        return;
    const QModelIndex i = ui->tableViewHoso->currentIndex();
    if (!i.isValid())
        return;
    // Column 0 of HO_SO is the file key; column 3 is the name used in the title.
    const QString hoSoId = m_hoSoModel->index(i.row(), 0).data().toString();
    auto *d = new DialogTuyenNhanhNV(hoSoId, nullptr);
    d->setWindowTitle(QStringLiteral("Nhân viên được tuyển: ") + m_hoSoModel->index(i.row(), 3).data().toString());
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->exec();
}

void FormTuyenNhanVien::moFormMoThanhLyHD(bool)
{
    if (!duocLam(QStringLiteral("in bảng đánh giá")))
        return;
    const QModelIndex i = ui->tableViewHoso->currentIndex();
    if (!i.isValid())
        return;
    // Opened with the file key and in resignation mode; it is reached only through its menu
    // action.
    auto *d = new DialogQuyetDinhNhanSu(m_hoSoModel->index(i.row(), 0).data().toString(), nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->chonNghiViec(true);
    d->exec();
}

void FormTuyenNhanVien::selectHoSo() {}

void FormTuyenNhanVien::on_comboBoxky_currentIndexChanged(int index)
{
    // Nothing happens when the grid model is missing or the index is already shown; that second
    // case also covers the reset below.
    if (!m_hoSoModel || index == m_kyHienTai)
        return;
    // If the user chooses to stay or the save fails, the combo is put back on m_kyHienTai with its
    // signals blocked, so the grid keeps its period and edits.
    if (!xuLyThayDoiChuaLuu(QStringLiteral("đổi kỳ tuyển"))) {
        const QSignalBlocker chan(ui->comboBoxky);
        ui->comboBoxky->setCurrentIndex(m_kyHienTai);
        return;
    }
    m_kyHienTai = index;
    datBoLoc(index);
}

// Returns true when the caller may go on: nothing is pending, the changes were dropped (button 1),
// or they were saved (button 0). Any other answer returns false.
bool FormTuyenNhanVien::xuLyThayDoiChuaLuu(const QString &truoc)
{
    // A cell still being typed in counts among the changes.
    if (!settleTyping(this))
        return false;
    if (!m_hoSoModel->isDirty())
        return true;
    Notifier::Notice n;
    n.icon = QMessageBox::Question;
    n.title = QStringLiteral("Thay đổi chưa lưu");
    n.text = QStringLiteral("Danh sách hồ sơ có thay đổi chưa lưu. Lưu trước khi %1?").arg(truoc);
    n.customButtons = QStringList{QStringLiteral("Lưu"), QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại")};
    const int chon = Notifier::show(this, n);
    if (chon == 1) {
        m_hoSoModel->revertAll();
        return true;
    }
    if (chon != 0)
        return false;
    if (!Sql::submitAll(m_hoSoModel)) {
        Notifier::warning(this, QStringLiteral("Không thể lưu thay đổi"),
                          DQReconnect::userText(m_hoSoModel->lastError()));
        return false;
    }
    return true;
}

void FormTuyenNhanVien::on_pushButtonDanhSachDuocTuyen_clicked()
{
    if (!duocLam(QStringLiteral("xem danh sách được tuyển")))
        return;
    const int row = ui->comboBoxky->currentIndex();
    // The list window has no parent and is deleted when closed; it gets the key of the period the
    // combo shows.
    QPointer<FormNhanVienDuocTuyen> f = new FormNhanVienDuocTuyen(khoaKy(row), nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowTitle(QStringLiteral("Danh sach: ") + m_kyModel->index(row, 0).data().toString());
    f->show();
}

void FormTuyenNhanVien::xoaHoSo()
{
    if (!duocLam(QStringLiteral("xóa hồ sơ tuyển dụng")))
        return;
    const QModelIndex i = ui->tableViewHoso->currentIndex();
    // With no current row, an empty key is passed to xoaHoSo.
    const QString hoSoId = i.isValid() ? m_hoSoModel->index(i.row(), 0).data().toString() : QString();
    // The grid is reloaded after the delete.
    if (!xuLyThayDoiChuaLuu(QStringLiteral("xóa hồ sơ")))
        return;
    if (m_hoSo->xoaHoSo(hoSoId)) {
        // After a successful delete the grid is refiltered for the combo's period.
        datBoLoc(ui->comboBoxky->currentIndex());
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi không thể xóa"),
                      QStringLiteral("Lỗi không thể xóa hồ sơ này, xin hãy kiểm tra lại mạng và thử lại"));
}

void FormTuyenNhanVien::on_tableViewHoso_doubleClicked(const QModelIndex &index)
{
    if (!duocLam(QStringLiteral("xem hồ sơ tuyển dụng")))
        return;
    // Fills the form from the clicked row by HO_SO column position, for example 3 for the name, 4
    // for the phone and 9 for the birth date; only the note is found by field name.
    const auto o = [&](int col) { return m_hoSoModel->index(index.row(), col).data(); };
    ui->lineEditDienThoai->setText(o(4).toString());
    ui->lineEditHoTen->setText(o(3).toString());
    ui->dateEditNgaySinh->setDate(o(9).toDate());
    ui->lineEditNoiO->setText(o(12).toString());
    ui->checkBoxGioiTinh->setChecked(o(13).toString() == QLatin1String("Nam"));
    ui->lineEditCMNDSo->setText(o(18).toString());
    ui->dateEditCMNDNgayCap->setDate(o(20).toDate());
    ui->lineEditCMNDNoiCap->setText(o(19).toString());
    ui->lineEditTrinhDoChuyenMon->setText(o(6).toString());
    ui->lineEditNganh->setText(o(5).toString());
    ui->lineEditLoaiHinh->setText(o(7).toString());
    ui->lineEditKinhNghiem->setText(o(8).toString());
    ui->plainTextEditGhiChu->setPlainText(
        m_hoSoModel->index(index.row(), m_hoSoModel->fieldIndex(QStringLiteral("GHI_CHU"))).data().toString());
}

// Clears only the line edits and the note; dates, combos and checkboxes keep their values.
void FormTuyenNhanVien::on_pushButtonClear_clicked()
{
    ui->lineEditCMNDNoiCap->clear();
    ui->lineEditCMNDSo->clear();
    ui->lineEditDanToc->clear();
    ui->lineEditDienThoai->clear();
    ui->lineEditGhiChu->clear();
    ui->plainTextEditGhiChu->clear();
    ui->lineEditHoTen->clear();
    ui->lineEditLoaiHinh->clear();
    ui->lineEditNganh->clear();
    ui->lineEditNoiDung->clear();
    ui->lineEditNoiO->clear();
    ui->lineEditSoLuong->clear();
    ui->lineEditTonGiao->clear();
    ui->lineEditTrinhDoChuyenMon->clear();
    ui->lineEditYeuCau->clear();
    ui->lineEditKinhNghiem->clear();
}

void FormTuyenNhanVien::on_pushButton_2_clicked()
{
    if (!duocLam(QStringLiteral("lưu hồ sơ tuyển dụng")))
        return;
    if (!settleTyping(this))
        return;
    // Saves the pending grid edits in one submit; on failure the edits stay pending and the
    // database error is shown.
    if (!Sql::submitAll(m_hoSoModel))
        Notifier::warning(this, QStringLiteral("Không thể lưu thay đổi"),
                          DQReconnect::userText(m_hoSoModel->lastError()));
}

void FormTuyenNhanVien::keyPressEvent(QKeyEvent *event)
{
    // The platform Save key, Ctrl+S, adds a new file rather than saving grid edits; every other
    // key goes to QWidget.
    if (event->matches(QKeySequence::Save)) {
        themHoSoMoi();
        return;
    }
    QWidget::keyPressEvent(event);
}
