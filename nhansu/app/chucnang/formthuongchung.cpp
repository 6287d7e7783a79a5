/*
 * Shared logic behind the bonus and holiday-bonus windows. khoiTao finds the subclass's widgets by
 * object name, builds the list statement for THUONG or THUONG_LE, and loads the period and
 * department lists. Changing the period or department, clicking the checkbox or clicking refresh
 * all go through lamMoiTongTien, which reloads the grid and the total together. napDanhSach stores
 * the condition and its values in m_cauLenh and m_giaTri, so that a delete can rerun the exact
 * last query through chayLaiDanhSach. Slots that change data return early when m_duocXem is false.
 */
#include "formthuongchung.h"
#include "sqllistmodel.h"

#include "calendarstate.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "kyluong.h"
#include "notifier.h"
#include "phieuluong.h"
#include "loadfailure.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTableView>

// Only the models are made here; the widgets do not exist until the subclass runs setupUi, so all
// the wiring waits for khoiTao.
FormThuongChung::FormThuongChung(Loai loai, QWidget *parent)
    : QWidget(parent)
    , m_loai(loai)
{
    m_ky = new SqlListModel(this);
    m_danhSach = new SqlListModel(this);
    m_phongBan = new SqlListModel(this);
}

FormThuongChung::~FormThuongChung() = default;

namespace {

// le is true only for the holiday bonus, which uses THUONG_LE.
QString bang(bool le)
{
    return le ? QStringLiteral("THUONG_LE") : QStringLiteral("THUONG");
}

} // namespace

// Must run after the subclass's setupUi: findChild returns null for an object name the form lacks,
// and the calls below use these pointers without checking them.
void FormThuongChung::khoiTao(int kyId, bool duocXem)
{
    m_duocXem = duocXem;
    m_comboKy = findChild<QComboBox *>(QStringLiteral("comboBoxKy"));
    m_comboPhongBan = findChild<QComboBox *>(QStringLiteral("comboBoxPhongBan"));
    m_tatCa = findChild<QCheckBox *>(QStringLiteral("checkBox"));
    m_bang = findChild<QTableView *>(QStringLiteral("tableView"));
    m_tong = findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    const QString b = bang(m_loai == Loai::ThuongLe);
    // Every %1 becomes the table name. For the holiday window, for example, the join reads
    // THUONG_LE.NHANVIENID, and only KYID is left as a placeholder.
    m_cauLenhGoc = QStringLiteral("select NHAN_VIEN.NHANVIENID,HO_VA_TEN,%1.GHI_CHU,SO_TIEN from %1 left join NHAN_VIEN "
                               "on NHAN_VIEN.NHANVIENID = %1.NHANVIENID where KYID = ?")
                    .arg(b);

    if (m_duocXem) {
        napDanhSachKy(m_ky, namHienTai);
        napDanhSachPhongBan(m_phongBan);
    }
    m_comboKy->setModel(m_ky);
    // Selecting the period here triggers no refresh, because the combo signals are connected only
    // further down.
    chonKy(m_comboKy, kyId);
    // The period given, whatever the list shows; every department.
    if (m_duocXem)
        napDanhSach(QString(), {kyId});
    m_bang->setModel(m_danhSach);
    showMoneyColumns(m_bang, {3});
    m_comboPhongBan->setModel(m_phongBan);
    m_bang->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The signals are connected after the first load, so the total keeps its starting value until
    // the user changes the period or department or refreshes.
    connect(m_comboKy, qOverload<int>(&QComboBox::currentIndexChanged), this, &FormThuongChung::lamMoiTongTien);
    connect(m_comboPhongBan, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FormThuongChung::lamMoiTongTien);
    m_bang->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_bang->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &FormThuongChung::customMenuRequested);
    // The menu has no Qt parent, so the unique_ptr alone deletes it.
    m_menu = std::make_unique<QMenu>();
    m_xoaAction = new QAction(QStringLiteral("Xoa"), this);
    m_menu->addAction(m_xoaAction);
    connect(m_xoaAction, &QAction::triggered, this, &FormThuongChung::xoaItemThuong);
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this,
                                      m_loai == Loai::ThuongLe ? QStringLiteral("danh sách thưởng lễ")
                                                               : QStringLiteral("danh sách thưởng"),
                                      {m_ky, m_phongBan, m_danhSach});
}

int FormThuongChung::kyDangChon() const
{
    return ::kyDangChon(m_comboKy);
}

// dieuKien is appended right after "where KYID = ?", so it must begin with a space and "and".
// giaTri lists the placeholder values in order, with the period first.
void FormThuongChung::napDanhSach(const QString &dieuKien, const QVariantList &giaTri)
{
    m_giaTri = giaTri;
    m_cauLenh = m_cauLenhGoc + dieuKien;
    chayLaiDanhSach();
}

// Reruns the stored statement with its stored values; a failure is only logged and the model still
// takes the query.
void FormThuongChung::chayLaiDanhSach()
{
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q, m_cauLenh, m_giaTri, &loi))
        qDebug() << "Khong lay duoc danh sach thuong" << loi;
    m_danhSach->setQuery(q);
}

// Builds two statements with the same values: the list through napDanhSach and the sum here. With
// the checkbox on, all departments are included and the values are {ky}. Otherwise the key in
// column 1 of the department model is appended, giving {ky, pb}, and both statements get a
// department condition.
void FormThuongChung::lamMoiTongTien()
{
    if (!m_duocXem)
        return;
    const int ky = kyDangChon();
    if (ky < 0) {
        // No period chosen: the grid empties and the total stays.
        qDebug() << "Khong lay duoc tong so tien!" << "chua chon ky";
        // No period is chosen, so the grid is emptied.
        m_danhSach->clear();
        return;
    }
    const QString b = bang(m_loai == Loai::ThuongLe);
    QString tong = QStringLiteral("select sum(SO_TIEN) as st from %1 left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = "
                                  "%1.NHANVIENID left join PHONG_BAN on PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID "
                                  "where KYID = ?")
                       .arg(b);
    QVariantList giaTri{ky};
    if (m_tatCa->isChecked()) {
        napDanhSach(QString(), giaTri);
    } else {
        const int row = m_comboPhongBan->currentIndex();
        // With no department selected, pb is an empty string, and it is still bound.
        const QString pb = row < 0 ? QString() : m_phongBan->index(row, 1).data().toString();
        giaTri << pb;
        tong += QStringLiteral(" and PHONG_BAN.PHONGBANID = ?");
        napDanhSach(QStringLiteral("  and PHONGBANID = ?"), giaTri);
    }
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q, tong, giaTri, &loi) || !q.next()) {
        qDebug() << "Khong lay duoc tong so tien!" << loi;
        return;
    }
    // Summed by the server; shown exactly.
    m_tong->setValue(double(q.value(0).toLongLong()));
}

void FormThuongChung::on_pushButtonLamMoi_clicked()
{
    lamMoiTongTien();
}

void FormThuongChung::on_checkBox_clicked()
{
    lamMoiTongTien();
}

void FormThuongChung::customMenuRequested(QPoint pos)
{
    // Same order as in the advance window: the menu pops up first, and the current row changes
    // only when a row lies under the cursor.
    m_menu->popup(m_bang->viewport()->mapToGlobal(pos));
    const int row = m_bang->verticalHeader()->logicalIndexAt(pos);
    if (row >= 0)
        m_bang->setCurrentIndex(m_danhSach->index(row, 0));
}

void FormThuongChung::xoaItemThuong()
{
    if (!m_duocXem)
        return;
    const QModelIndex current = m_bang->currentIndex();
    // The key is the employee (column 0), so every row of that employee in the chosen period is
    // deleted, not only the clicked row; with no current row an empty key is passed.
    const QString nv = current.isValid() ? m_danhSach->index(current.row(), 0).data().toString() : QString();
    PhieuLuong p;
    const bool ok = m_loai == Loai::ThuongLe ? p.xoaThuongLe(kyDangChon(), nv) : p.xoaThuong(kyDangChon(), nv);
    // Only a successful delete reruns the list; the total spin box is not touched.
    if (ok)
        chayLaiDanhSach();
}

void FormThuongChung::on_pushButtonXoaHet_clicked()
{
    if (!m_duocXem || kyDangChon() < 0)
        return;
    const bool le = m_loai == Loai::ThuongLe;
    // Nothing is deleted unless the user confirms in the dialog.
    if (!Notifier::ask(nullptr, QString(),
                       QStringLiteral("Bạn có chắc xóa toàn bộ dữ liệu %1 tháng này (mọi phòng ban) không?")
                           .arg(le ? QStringLiteral("thưởng lễ") : QStringLiteral("thưởng")),
                       {QStringLiteral("Yeah!"), QStringLiteral("Nope")}))
        return;
    PhieuLuong p;
    // On success the list is rerun with its stored condition; on failure the user is warned and
    // the grid stays as it was.
    if (le ? p.xoaThuongLeTrongKy(kyDangChon()) : p.xoaThuongTrongKy(kyDangChon())) {
        chayLaiDanhSach();
        return;
    }
    Notifier::warning(this, QStringLiteral("Loi"),
                      le ? QStringLiteral("Khong the xoa tat ca du lieu thuong le trong thang, xin thu lai sau")
                         : QStringLiteral("Khong the xoa tat ca du lieu thuong trong thang, xin thu lai sau"));
}

KetQuaNhap FormThuongChung::nhapTuTep(const QString &tep, int dongCuoi)
{
    if (!m_duocXem)
        return KetQuaNhap();
    const int ky = kyDangChon();
    // nhapVaoKy supplies the PhieuLuong, and the kind picks which import it runs for the chosen
    // period.
    return nhapVaoKy(this, ky, [&](PhieuLuong &p) {
        return m_loai == Loai::ThuongLe ? p.nhapThuongLe(tep, ky, dongCuoi) : p.nhapThuong(tep, ky, dongCuoi);
    });
}

void FormThuongChung::on_pushButtonImport_clicked()
{
    if (!m_duocXem)
        return;
    // The prompt names the sheet the kind reads, THUONGLE or THUONGKK.
    const QString nhan = m_loai == Loai::ThuongLe ? QStringLiteral("Số dòng trong excel(sheet <b>THUONGLE</>)")
                                                  : QStringLiteral("Số dòng trong excel(sheet <b>THUONGKK</b>)");
    QString tep;
    int dongCuoi = 0;
    if (hoiTepNhap(this, QStringLiteral("Điền số dòng cuối cùng trong "), nhan, &tep, &dongCuoi))
        nhapTuTep(tep, dongCuoi);
}
