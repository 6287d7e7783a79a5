/*
 * Lets a clerk pick a new department and position for one employee and saves them as that
 * employee's working place. The constructor reads the employee in full, fills both combos from
 * two-column queries with the name shown and the id in column 1, and selects the rows that hold
 * the employee's current ids. On OK the rights are checked, the id in column 1 of each combo's
 * current row is copied into the ViTriLamViec record, and luuViTri writes it.
 */
#include "dialogchucvuphongban.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dialogchucvuphongban.h"

#include "modellookup.h"
#include "nhanvien.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "vitrilamviec.h"
#include "loadfailure.h"

#include <QSqlQueryModel>

namespace {

// Column 1 of the combo's current row, or a null text without one.
QString khoaDangChon(const QSqlQueryModel *model, int row)
{
    // A combo with no current item, such as one over an empty table, yields a null id rather than
    // the text of some other row.
    if (row < 0)
        return QString();
    return model->index(row, 1).data().toString();
}

} // namespace

DialogChucVuPhongBan::DialogChucVuPhongBan(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogChucVuPhongBan>()), m_nhanVienId(nhanVienId)
{
    ui->setupUi(this);
    m_phongBanModel = new SqlListModel(this);
    m_chucVuModel = new SqlListModel(this);
    m_viTri = std::make_unique<ViTriLamViec>();
    m_nhanVien = std::make_unique<NhanVien>();
    // The full read is used because chucVuId and phongBanId are needed below to preselect the
    // combos.
    if (!m_nhanVien->layThongTinDayDu(nhanVienId))
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    setWindowTitle(QStringLiteral("Thay đổi vị trí làm việc cho: ") + m_nhanVien->hoVaTen);

    // Column order matters: column 0 is the text the combo shows, and column 1 is the key that
    // khoaDangChon reads and findRowByText matches.
    Sql::setQuery(m_phongBanModel, QStringLiteral("select TEN_PHONG_BAN,PHONGBANID from PHONG_BAN"));
    Sql::setQuery(m_chucVuModel, QStringLiteral("select TEN_CHUC_VU,CHUCVUID from CHUC_VU"));
    ui->comboBoxChucVu->setModel(m_chucVuModel);
    ui->comboBoxPhongBan->setModel(m_phongBanModel);
    ui->comboBoxChucVu->setCurrentIndex(findRowByText(m_chucVuModel, m_nhanVien->chucVuId, 1));
    ui->comboBoxPhongBan->setCurrentIndex(findRowByText(m_phongBanModel, m_nhanVien->phongBanId, 1));
}

DialogChucVuPhongBan::~DialogChucVuPhongBan() = default;

void DialogChucVuPhongBan::on_buttonBox_accepted()
{
    // Checked again here: the dialog may have been opened by another way
    // than the two that the rights enable, the employee list's entry and the
    // decisions register.
    if (!hasPermission(QLatin1String(PermissionKeys::qlQuyetDinh))
        && !yeuCauQuyen(QLatin1String(PermissionKeys::xemChiTietNV), this, QStringLiteral("đổi vị trí làm việc"))) {
        reject();
        return;
    }
    m_viTri->nhanVienId = m_nhanVienId;
    m_viTri->chucVuId = khoaDangChon(m_chucVuModel, ui->comboBoxChucVu->currentIndex());
    m_viTri->phongBanId = khoaDangChon(m_phongBanModel, ui->comboBoxPhongBan->currentIndex());
    if (m_viTri->luuViTri()) {
        emit finished(0);
        return;
    }
    Notifier::Notice n;
    n.text = QStringLiteral("Không thể cập nhật vị trí làm việc lúc này xin thử lại sau\n nếu lỗi này xảy ra nhiều "
                            "lần xin hãy gọi người quản trị.");
    Notifier::show(this, n);
    reject();
}
