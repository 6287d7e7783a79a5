/*
 * Lists the first-instalment advances of one pay period from TAM_UNGD1, with employee names and
 * the period's total, and lets the user delete or import that period's rows. The constructor
 * checks the right and loads the periods and the list. Only then does it bind the combo and table.
 * Changing the combo reloads the list and total for the key in column 1 of the period model.
 * m_kyDanhSach remembers the period the list was last loaded for, so a delete reloads that one.
 * Every action returns at once when the right was refused or the first load failed.
 */
#include "tamungdot1dialog.h"
#include "sqllistmodel.h"
#include "ui_tamungdot1dialog.h"

#include "calendarstate.h"
#include "customproxymodel.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "kyluong.h"
#include "notifier.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDebug>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QSqlQueryModel>

TamUngDot1Dialog::TamUngDot1Dialog(QWidget *parent)
    : QDialog(parent)
    , m_query(QSqlDatabase::database())
{
    ui = std::make_unique<Ui::TamUngDot1Dialog>();
    m_danhSach = new SqlListModel(this);
    m_ky = new SqlListModel(this);
    ui->setupUi(this);
    // m_duocXem gates every slot below. It is also cleared when the first load fails, so nothing
    // later touches the database.
    m_duocXem = yeuCauQuyen(QStringLiteral("xemTinhLuong"), this, QStringLiteral("xem tạm ứng đợt 1"));
    if (m_duocXem) {
        napDanhSachKy(m_ky, namHienTai);
        napDanhSach(kyHienTai);
        // Both models are checked together, so a failure of either one refuses the whole dialog.
        if (!LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách tạm ứng đợt 1"), {m_ky, m_danhSach}))
            m_duocXem = false;
    }
    ui->comboBoxKy->setModel(m_ky);
    chonKy(ui->comboBoxKy, kyHienTai);
    // If chonKy left no selection, the list loaded for kyHienTai above would show a period the
    // combo does not. Key -1 empties it instead.
    if (m_duocXem && ui->comboBoxKy->currentIndex() < 0)
        napDanhSach(-1); // no period chosen: an empty list
    // Names the three selected columns: employee id, name and the server-formatted amount.
    m_danhSach->setHeaderData(0, Qt::Horizontal, QStringLiteral("MS"), Qt::EditRole);
    m_danhSach->setHeaderData(1, Qt::Horizontal, QStringLiteral("Họ và tên"), Qt::EditRole);
    m_danhSach->setHeaderData(2, Qt::Horizontal, QStringLiteral("Số tiền"), Qt::EditRole);
    ui->tableView->setModel(m_danhSach);
    showMoneyColumns(ui->tableView, {2});
    // The total is read for the combo's period, not for kyHienTai, so both agree after chonKy.
    if (m_duocXem)
        tinhTongTien(kyDangChon(ui->comboBoxKy));
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

TamUngDot1Dialog::~TamUngDot1Dialog() = default;

void TamUngDot1Dialog::napDanhSach(int kyId)
{
    // Kept so a delete can reload the same period the list shows.
    m_kyDanhSach = kyId;
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    // The left join keeps advances whose employee is missing, with an empty name. A failure is
    // only logged, and the model still takes q.
    if (!Sql::exec(q,
                   QStringLiteral("select TAM_UNGD1.NHANVIENID,HO_VA_TEN,FORMAT(SO_TIEN,0) from TAM_UNGD1 left join "
                                  "NHAN_VIEN on NHAN_VIEN.NHANVIENID = TAM_UNGD1.NHANVIENID where KYID = ?"),
                   {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach tam ung dot 1" << loi;
    m_danhSach->setQuery(q);
}

void TamUngDot1Dialog::tinhTongTien(int kyId)
{
    // m_query is shared with the delete, so its previous result is dropped first.
    m_query.clear();
    QString loi;
    // On failure, or when no row comes back, the label keeps its previous text.
    if (!Sql::exec(m_query, QStringLiteral("select FORMAT(sum(SO_TIEN),0) as st from TAM_UNGD1 where KYID = ?"), {kyId},
                   &loi)
        || !m_query.next()) {
        qDebug() << loi;
        return;
    }
    // The server groups the sum with commas; shown as the grid groups money.
    ui->label_Tong->setText(QStringLiteral("Tổng tiền: ")
                            + CustomProxyModel::displayValue(m_query.value(0)).toString());
}

void TamUngDot1Dialog::on_comboBoxKy_currentIndexChanged(int index)
{
    if (!m_duocXem)
        return;
    // Column 1 of the period model holds the key. With no selection, -1 is used as the key.
    const int ky = index < 0 ? -1 : m_ky->index(index, 1).data().toInt();
    napDanhSach(ky);
    tinhTongTien(ky);
}

void TamUngDot1Dialog::on_pushButton_clicked()
{
    if (!m_duocXem)
        return;
    // Nothing is deleted unless the user confirms.
    if (!Notifier::ask(nullptr, QString(), QStringLiteral("Bạn có chắc xóa dữ liệu tạm ứng đợt 1 tháng này không?"),
                       {QStringLiteral("Yeah!"), QStringLiteral("Nope")}))
        return;
    m_query.clear();
    QString loi;
    // Deletes the combo's period. After the combo slot has run, that is also m_kyDanhSach.
    if (Sql::exec(m_query, QStringLiteral("delete from TAM_UNGD1 where KYID = ?"), {kyDangChon(ui->comboBoxKy)},
                  &loi)) {
        // The total keeps the old sum until another period is chosen.
        napDanhSach(m_kyDanhSach);
        return;
    }
    qDebug() << loi;
    // The warning names the period by the text in column 0 of the combo's current row.
    Notifier::warning(this, QStringLiteral("Lỗi xóa dữ liệu"),
                      QStringLiteral("Không thể xóa dữ liệu của kỳ ")
                          + m_ky->index(ui->comboBoxKy->currentIndex(), 0).data().toString()
                          + QStringLiteral(" xin thử lại sau."));
}

KetQuaNhap TamUngDot1Dialog::nhapTuTep(const QString &tep, int dongCuoi)
{
    if (!m_duocXem)
        return KetQuaNhap();
    const int ky = kyDangChon(ui->comboBoxKy);
    // The import goes into the period selected now, and the list is not reloaded afterwards.
    return nhapVaoKy(this, ky, [&](PhieuLuong &p) { return p.nhapTamUngDot1(tep, ky, dongCuoi); });
}

void TamUngDot1Dialog::on_toolButton_clicked()
{
    if (!m_duocXem)
        return;
    QString tep;
    int dongCuoi = 0;
    // The import runs only when the prompt returns a file and an end row.
    if (hoiTepNhap(this, QStringLiteral("Điền số dòng cuối cùng"),
                   QStringLiteral("Bắt đầu là dòng số 8, Nhâp số dòng kêt thúc trong excel <b>Sheet TAMUNGD1</b>"),
                   &tep, &dongCuoi))
        nhapTuTep(tep, dongCuoi);
}
