/*
 * Shows one existing employee's profile for editing, beside grids of that employee's labour
 * contracts and personnel decisions. The constructor builds the models and row-header menus, runs
 * both grid statements through chayLai, loads the employee into NhanVien and copies it into the
 * widgets with hienThiThongTin. Saving goes through luu, reached from the save button or Ctrl+S:
 * it checks the typed birth date and dependant count, copies the widgets back with layDuLieuForm
 * and stores the record. Child dialogs for a new decision or contract rerun their grid when they
 * finish, and a delete from the row menu reruns it on success. The province combo refills the
 * district combo through one shared query.
 */
#include "dialognhanvien.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dialognhanvien.h"

#include "cacquyetdinh.h"
#include "dialoghopdong.h"
#include "dialogquyetdinhnhansu.h"
#include "gridformat.h"
#include "hopdong.h"
#include "modellookup.h"
#include "nhanvien.h"
#include "notifier.h"
#include "numberbox.h"
#include "tinhluong.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSqlQueryModel>
#include <QStandardItemModel>

DialogNhanVien::DialogNhanVien(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogNhanVien>()), m_nhanVienId(nhanVienId)
{
    // setupUi also joins the on_<object>_<signal> slots by name, so the province slot runs on
    // every province index change from here on.
    ui->setupUi(this);
    resize(900, 598);

    m_nhanVien = std::make_unique<NhanVien>();
    m_giaDinhModel = new QStandardItemModel(this);
    // The family grid is a plain item model: rows come from the stored JSON on load and from the
    // add button, and saving hands the whole model to NhanVien::datGiaDinh.
    ui->tableViewQHGiaDinh->setModel(m_giaDinhModel);
    m_tinhModel = new SqlListModel(this);
    m_hopDongModel = new SqlListModel(this);
    m_quyetDinhModel = new SqlListModel(this);
    m_menuHD = new QMenu(this);
    m_menuQD = new QMenu(this);
    m_xoaQD = new QAction(QStringLiteral("Xóa"), this);
    m_xoaHD = new QAction(QStringLiteral("Xóa"), this);
    m_xemHD = new QAction(QStringLiteral("Xem HĐ"), this);
    m_xoaQD->setObjectName(QStringLiteral("actionXoaQD"));
    m_xoaHD->setObjectName(QStringLiteral("actionXoaHD"));
    m_xemHD->setObjectName(QStringLiteral("actionXemHD"));
    m_menuHD->addAction(m_xoaHD);
    m_menuHD->addAction(m_xemHD);
    m_menuQD->addAction(m_xoaQD);
    // The delete and view menus open from the row headers, not from the cells.
    ui->tableViewHopDong->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->tableViewQuyetDinh->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableViewHopDong->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &DialogNhanVien::customMenuRequestedHD);
    connect(ui->tableViewQuyetDinh->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &DialogNhanVien::customMenuRequestedQD);
    connect(m_xoaHD, &QAction::triggered, this, &DialogNhanVien::xoaHD);
    connect(m_xemHD, &QAction::triggered, this, &DialogNhanVien::xemHD);
    connect(m_xoaQD, &QAction::triggered, this, &DialogNhanVien::xoaQD);

    // Column order is relied on elsewhere: 0 is the employee id (hidden), 1 the contract key read
    // by khoaHopDongDangChon, 8 and 9 the two salaries shown as money. Rows come back only for
    // this employee and only while DA_NGHI is false.
    m_hopDongSql = QStringLiteral(
        "select NHAN_VIEN.NHANVIENID,HOPDONGID,HO_VA_TEN,CHUC_DANH,TRINH_DO_NLD,DIA_CHI_NLD,TU_NGAY,DEN_NGAY,"
        "HOP_DONG.LUONG_THOI_GIAN,HOP_DONG.LUONG_CO_BAN from NHAN_VIEN right join HOP_DONG on "
        "NHAN_VIEN.NHANVIENID = HOP_DONG.NHANVIENID where DA_NGHI = false and NHAN_VIEN.NHANVIENID = :nvid");
    // Column 0 is the decision key that xoaQD deletes by.
    m_quyetDinhSql = QStringLiteral(
        "select CACQUYETDINHID,NGAY_CO_HIEU_LUC,NOI_DUNG,LY_DO from CAC_QUYET_DINH where NHANVIENID = :nvid");
    // Both statements must be set before these first runs, since chayLai reads them.
    chayLai(m_hopDongModel);
    chayLai(m_quyetDinhModel);

    // Column 0 is the shown name and column 1 the province id that the employee record stores.
    Sql::setQuery(m_tinhModel, QStringLiteral("select name,provinceid from province"));
    // Forward-only is enough: district rows are read once, in order, into the combo.
    m_quanQuery.setForwardOnly(true);
    // Once this combo has rows, a province change refills the districts, so m_quanQuery and
    // m_tinhModel have to be ready before this line.
    ui->comboBoxDiaChiNVTP->setModel(m_tinhModel);

    ui->tableViewHopDong->setModel(m_hopDongModel);
    showMoneyColumns(ui->tableViewHopDong, {8, 9}); // the salaries
    // The employee id is the same on every row.
    ui->tableViewHopDong->hideColumn(0);
    ui->tableViewQuyetDinh->setModel(m_quyetDinhModel);
    // Sizing columns to their contents looks at only a few rows rather than all of them.
    for (QTableView *t : {ui->tableViewHopDong, ui->tableViewQuyetDinh, ui->tableViewQHGiaDinh})
        t->horizontalHeader()->setResizeContentsPrecision(3);

    // A failed load is handed to LoadFailure with the query's own error text.
    if (!m_nhanVien->layThongTinDayDu(m_nhanVienId))
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + m_nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    setWindowTitle(QStringLiteral("Thông tin chi tiết: ") + m_nhanVienId);
    // The family and household groups start folded; the tool buttons unfold them.
    ui->groupBoxGd->hide();
    ui->groupBoxHoKhau->hide();
    // Hidden, yet still filled and read back, so the stored value survives a save.
    ui->lineEditLoaiHinh->hide();
    hienThiThongTin();
}

DialogNhanVien::~DialogNhanVien() = default;

// Runs the grid's statement again with the employee bound, and names the
// columns.
void DialogNhanVien::chayLai(QSqlQueryModel *model)
{
    // The grid is told apart by identity: any model other than m_hopDongModel gets the decision
    // statement and headers.
    const bool hopDong = model == m_hopDongModel;
    QSqlQuery q;
    q.prepare(hopDong ? m_hopDongSql : m_quyetDinhSql);
    q.bindValue(QStringLiteral(":nvid"), m_nhanVienId);
    Sql::exec(q);
    model->setQuery(q);
    // Static, so each list is built once and shared by every dialog; ten names for the ten
    // contract columns, four for the decision columns.
    static const QStringList hdHeaders = {"MS", "Số HĐ", "Họ và tên", "Chức danh", "Trình độ", "Địa chỉ",
                                          "HĐ-Từ ngày", "HĐ-Đến ngày", "Lương thời gian", "Lương cơ bản"};
    static const QStringList qdHeaders = {"MS QĐ", "Ngày có hiệu lực", "Nội dung", "Lý do"};
    const QStringList &headers = hopDong ? hdHeaders : qdHeaders;
    for (int i = 0; i < headers.size(); ++i)
        model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);
}

void DialogNhanVien::hienThiThongTin()
{
    NhanVien &nv = *m_nhanVien;
    ui->lineEditHoTen->setText(nv.hoVaTen);
    ui->lineEditNgaySinh->setText(nv.ngaySinh());
    ui->lineEditNoiO->setText(nv.diaChiLd);
    ui->lineEditNguyenQuan->setText(nv.nguyenQuan);
    // Matches the stored province id against column 1 and selects that row; a change of index runs
    // the province slot, which refills the district combo before the lookup below.
    ui->comboBoxDiaChiNVTP->setCurrentIndex(findRowByText(m_tinhModel, nv.ncksTp, 1));
    // Districts carry their id as item data; when none matches, -1 clears the selection rather
    // than leaving the first district chosen.
    int quan = -1;
    for (int i = 0; i < ui->comboBoxDiaChiNVQH->count(); ++i) {
        if (ui->comboBoxDiaChiNVQH->itemData(i).toString() == nv.ncksQh) {
            quan = i;
            break;
        }
    }
    ui->comboBoxDiaChiNVQH->setCurrentIndex(quan);
    // Only the exact text "Nam" ticks the box, and saving writes "Nam" or "Nu", so any other
    // stored value comes back as "Nu".
    ui->checkBoxGioiTinh->setChecked(nv.gioiTinh == QLatin1String("Nam"));
    ui->lineEditDanToc->setText(nv.danToc);
    ui->lineEditTonGiao->setText(nv.tonGiao);
    ui->lineEditDienThoai->setText(nv.tel);
    ui->lineEditTrinhDoChuyenMon->setText(nv.trinhDoChuyenMon);
    ui->lineEditNganh->setText(nv.nganh);
    ui->lineEditLoaiHinh->setText(nv.loaiHinhDaoTao);
    ui->textEditKinhNghiem->setPlainText(nv.kinhNghiem);
    ui->textEditGhiChu->setPlainText(nv.ghiChu);
    ui->lineEditCMNDSo->setText(nv.soCmnd);
    ui->lineEditCMNDNoiCap->setText(nv.noiCap);
    // The issue date is kept as text such as "2010-3-5" for 5 March 2010; an empty or unreadable
    // text leaves the date edit at its form default.
    const QDate cap = QDate::fromString(nv.ngayCap, QStringLiteral("yyyy-M-d"));
    if (cap.isValid())
        ui->dateEditCMNDNgayCap->setDate(cap);
    ui->lineEditHKDiaChi->setText(nv.hkDiachi);
    ui->lineEditSoNguoiGiamTru->setText(QString::number(nv.soNguoiTrongGiaDinh));
    // The family list is JSON text holding an array of objects keyed QH, NgaySinh, Ten, Nghe and
    // SDT; text that is not a JSON array gives no rows, and a missing key gives an empty cell.
    m_giaDinh = QJsonDocument::fromJson(nv.giaDinh.toUtf8()).array();
    for (const QJsonValue &v : qAsConst(m_giaDinh)) {
        const QJsonObject o = v.toObject();
        m_giaDinhModel->appendRow(taoDongGiaDinh(o.value(QStringLiteral("QH")).toString(),
                                                 o.value(QStringLiteral("NgaySinh")).toString(),
                                                 o.value(QStringLiteral("Ten")).toString(),
                                                 o.value(QStringLiteral("Nghe")).toString(),
                                                 o.value(QStringLiteral("SDT")).toString()));
    }
    ui->lineEditTuoi->setText(QString::number(nv.tuoi));
}

void DialogNhanVien::layDuLieuForm()
{
    // Copies every widget into the record except the dependant count, which luu reads and sets
    // after this.
    NhanVien &nv = *m_nhanVien;
    nv.hoVaTen = ui->lineEditHoTen->text();
    nv.datNgaySinh(ui->lineEditNgaySinh->text());
    nv.diaChiLd = ui->lineEditNoiO->text();
    const int tinh = ui->comboBoxDiaChiNVTP->currentIndex();
    // Stores the province id from column 1 of the chosen row, or an empty string when nothing is
    // chosen.
    nv.ncksTp = tinh < 0 ? QString() : m_tinhModel->index(tinh, 1).data().toString();
    // The district id is the item data, not the shown name.
    nv.ncksQh = ui->comboBoxDiaChiNVQH->currentIndex() < 0 ? QString()
                                                           : ui->comboBoxDiaChiNVQH->currentData().toString();
    nv.danToc = ui->lineEditDanToc->text();
    nv.tonGiao = ui->lineEditTonGiao->text();
    nv.tel = ui->lineEditDienThoai->text();
    nv.trinhDoChuyenMon = ui->lineEditTrinhDoChuyenMon->text();
    nv.nganh = ui->lineEditNganh->text();
    nv.loaiHinhDaoTao = ui->lineEditLoaiHinh->text();
    nv.nguyenQuan = ui->lineEditNguyenQuan->text();
    nv.kinhNghiem = ui->textEditKinhNghiem->toPlainText();
    nv.ghiChu = ui->textEditGhiChu->toPlainText();
    nv.soCmnd = ui->lineEditCMNDSo->text();
    // The same "yyyy-M-d" text that is parsed on load, so an issue date round-trips unchanged.
    nv.ngayCap = ui->dateEditCMNDNgayCap->date().toString(QStringLiteral("yyyy-M-d"));
    nv.noiCap = ui->lineEditCMNDNoiCap->text();
    nv.hkDiachi = ui->lineEditHKDiaChi->text();
    // Family rows are taken from the grid model, rows added since loading included; m_giaDinh is
    // not used here.
    nv.datGiaDinh(m_giaDinhModel);
    nv.gioiTinh = ui->checkBoxGioiTinh->isChecked() ? QStringLiteral("Nam") : QStringLiteral("Nu");
}

QList<QStandardItem *> DialogNhanVien::taoDongGiaDinh(const QString &qh, const QString &ngaySinh,
                                                      const QString &ten, const QString &nghe,
                                                      const QString &sdt) const
{
    // Five cells in the order of the JSON keys QH, NgaySinh, Ten, Nghe, SDT; the model that
    // appends them takes ownership.
    return {new QStandardItem(qh), new QStandardItem(ngaySinh), new QStandardItem(ten), new QStandardItem(nghe),
            new QStandardItem(sdt)};
}

bool DialogNhanVien::luu()
{
    // Ctrl+S leaves the focus where the clerk types: a family cell being
    // edited is taken first.
    if (!settleTyping(this))
        return false;
    // A text that is neither a year nor a real date would erase the stored
    // birth date: nothing is saved, the dialog keeps the input.
    const QString ngaySinh = ui->lineEditNgaySinh->text();
    if (!NhanVien::laNgaySinhHopLe(ngaySinh)) {
        Notifier::warning(this, QStringLiteral("Ngày sinh không hợp lệ"),
                          QStringLiteral("\"%1\" không phải là năm sinh hay một ngày có thật.\n"
                                         "Hãy nhập năm sinh (ví dụ 1985) hoặc ngày sinh dạng ngày/tháng/năm "
                                         "(ví dụ 05/03/1990). Hồ sơ chưa được lưu.")
                              .arg(ngaySinh));
        ui->lineEditNgaySinh->setFocus();
        return false;
    }
    // The dependants counted for the tax relief: none, up to the most the
    // pay slip counts.
    int soNguoi = 0;
    if (!readTypedWhole(ui->lineEditSoNguoiGiamTru, ui->labelSoNguoi->text(), 0, &soNguoi,
                        kSoNguoiGiamTruNhieuNhat))
        return false;
    // The widgets are copied into the record only after both checks pass, so a refused save leaves
    // NhanVien as it was.
    layDuLieuForm();
    m_nhanVien->soNguoiTrongGiaDinh = soNguoi;
    // On failure a box is shown and false returned, so neither caller closes or signals.
    if (m_nhanVien->luuHoSo())
        return true;
    Notifier::information(this, QString(), QStringLiteral("Khong the tiep tuc, xin hay thu lai!"));
    return false;
}

void DialogNhanVien::on_pushButtonTaoHS_clicked()
{
    // accept closes the dialog only after a save that succeeded.
    if (luu())
        accept();
}

// After a save that succeeded it emits finished(0), which tells listeners without itself closing
// the dialog.
void DialogNhanVien::keyPressEvent(QKeyEvent *event)
{
    // Every other key is dropped: Escape does not close the dialog and Return
    // does not press a button.
    if (event->matches(QKeySequence::Save) && luu())
        emit finished(0);
}

void DialogNhanVien::on_pushButtonThemQuanhe_clicked()
{
    // Adds a row from the entry fields with the birth date as "yyyy-MM-dd"; nothing is checked, so
    // empty fields give an empty row.
    m_giaDinhModel->appendRow(taoDongGiaDinh(ui->lineEditQuanHe->text(),
                                             ui->dateEditQHNgaySinh->date().toString(QStringLiteral("yyyy-MM-dd")),
                                             ui->lineEditQHTen->text(), ui->lineEditQHNgheNghiep->text(),
                                             ui->lineEditSoDienThoai->text()));
}

void DialogNhanVien::on_comboBoxDiaChiNVTP_currentIndexChanged(int index)
{
    // Cleared first, so a province with no districts or a failed query leaves the combo empty
    // instead of showing the previous province's districts.
    ui->comboBoxDiaChiNVQH->clear();
    // Index -1 (no province) binds an empty id.
    const QString tinh = index < 0 ? QString() : m_tinhModel->index(index, 1).data().toString();
    // The shared query is prepared again on each change; each row adds the district name as text
    // and its id as item data.
    m_quanQuery.prepare(QStringLiteral("select districtid, name from district where provinceid = :tinh"));
    m_quanQuery.bindValue(QStringLiteral(":tinh"), tinh);
    if (!Sql::exec(m_quanQuery))
        return;
    while (m_quanQuery.next())
        ui->comboBoxDiaChiNVQH->addItem(m_quanQuery.value(1).toString(), m_quanQuery.value(0).toString());
}

// Each tool button toggles one group: shown when hidden, hidden when shown.
void DialogNhanVien::on_toolButton_clicked() { ui->groupBoxHoKhau->setVisible(ui->groupBoxHoKhau->isHidden()); }
void DialogNhanVien::on_toolButton_3_clicked() { ui->groupBoxViecLam->setVisible(ui->groupBoxViecLam->isHidden()); }
void DialogNhanVien::on_toolButton_4_clicked() { ui->groupBoxHopDong->setVisible(ui->groupBoxHopDong->isHidden()); }
void DialogNhanVien::on_toolButton_2_clicked() { ui->groupBoxGd->setVisible(ui->groupBoxGd->isHidden()); }

void DialogNhanVien::on_pushButtonThemQD_clicked()
{
    // The decision dialog is not modal and deletes itself on close; when it finishes the decision
    // grid is run again.
    QPointer<DialogQuyetDinhNhanSu> d = new DialogQuyetDinhNhanSu(m_nhanVienId, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::finished, this, &DialogNhanVien::lamMoiQuyetDinh);
    d->show();
}

void DialogNhanVien::on_pushButtonTaoHopDongM_clicked()
{
    // Same for a new contract: when the dialog finishes the contract grid is run again.
    QPointer<DialogHopDong> d = new DialogHopDong(m_nhanVienId, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::finished, this, &DialogNhanVien::tinHieuDongDialogHopDong);
    d->show();
}

// The finish result is ignored, so the grid is rerun whether the child saved or not.
void DialogNhanVien::tinHieuDongDialogHopDong() { chayLai(m_hopDongModel); }
void DialogNhanVien::lamMoiQuyetDinh() { chayLai(m_quyetDinhModel); }

void DialogNhanVien::customMenuRequestedHD(const QPoint &pos)
{
    // popup does not block, so the row under the click becomes current before any menu action
    // runs; the actions then work on the current index.
    m_menuHD->popup(ui->tableViewHopDong->viewport()->mapToGlobal(pos));
    ui->tableViewHopDong->setCurrentIndex(ui->tableViewHopDong->indexAt(pos));
}

void DialogNhanVien::customMenuRequestedQD(const QPoint &pos)
{
    m_menuQD->popup(ui->tableViewQuyetDinh->viewport()->mapToGlobal(pos));
    ui->tableViewQuyetDinh->setCurrentIndex(ui->tableViewQuyetDinh->indexAt(pos));
}

QString DialogNhanVien::khoaHopDongDangChon() const
{
    const QModelIndex i = ui->tableViewHopDong->currentIndex();
    // Column 1 holds HOPDONGID; with no current row the key is an empty string.
    return i.isValid() ? m_hopDongModel->index(i.row(), 1).data().toString() : QString();
}

void DialogNhanVien::xoaHD()
{
    // Deleting needs the qlHD right; a refusal leaves the grid as it is.
    if (!yeuCauQuyen(QStringLiteral("qlHD"), this, QStringLiteral("xóa hợp đồng")))
        return;
    HopDong hd;
    // The employee id goes with the key; on success the grid is rerun so the deleted row
    // disappears.
    if (hd.xoaHopDong(khoaHopDongDangChon(), m_nhanVienId))
        chayLai(m_hopDongModel);
    else
        Notifier::warning(this, QStringLiteral("Lỗi xóa họp đồng"),
                          QStringLiteral("Không thể xoa hợp đồng lúc này, xin tắt chương trình rồi thử lại"));
}

void DialogNhanVien::xemHD()
{
    HopDong hd;
    // No right is asked before the current contract key goes to inHopDong.
    hd.inHopDong(khoaHopDongDangChon());
}

void DialogNhanVien::xoaQD()
{
    if (!yeuCauQuyen(QStringLiteral("qlQuyetDinh"), this, QStringLiteral("xóa quyết định")))
        return;
    const QModelIndex i = ui->tableViewQuyetDinh->currentIndex();
    // Column 0 holds the decision key; with no current row an empty key is passed on.
    const QString khoa = i.isValid() ? m_quyetDinhModel->index(i.row(), 0).data().toString() : QString();
    CacQuyetDinh qd;
    if (qd.xoaQuyetDinh(khoa))
        chayLai(m_quyetDinhModel);
    else
        Notifier::warning(this, QStringLiteral("Lỗi xóa quyết định"),
                          QStringLiteral("Không thể xóa quyết định lúc này, xin tắt chương trình rồi thử lại"));
}
