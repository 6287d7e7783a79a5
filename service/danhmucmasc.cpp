/*
 * Builds the repair-code catalogue window around a LuoiDanhMucModel on MA_SC with eight column
 * titles. Column 5 gets a combo delegate and column 3 a check-box delegate. The adkd right is
 * asked once in the constructor, and its answer gates reading the table, the add button and the
 * grid.
 */
#include "danhmucmasc.h"
#include "dataaccess.h"
#include "dockhimo.h"
#include "loadfailure.h"
#include "ui_danhmucmasc.h"

#include "checkboxdelegate.h"
#include "comboboxchomasc.h"

#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QSqlTableModel>

DanhMucMaSc::DanhMucMaSc(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DanhMucMaSc)
{
    ui->setupUi(this);
    m_model = new LuoiDanhMucModel<QSqlTableModel>(this);
    // The handler shows the error text it is given after the fixed explanation.
    m_model->khiBiTuChoi = [this](const QString &loi) {
        Notifier::critical(this, QStringLiteral("Lỗi cập nhật"),
                           QStringLiteral("Không thể ghi mã sửa chữa này, dòng vẫn giữ để sửa lại.\n") + loi);
    };
    m_chonMap = new ComboboxChoMaSc(this);
    // Titles are in column order: index 3 is the check-box column and index 5 the combo-edited
    // basis set up below.
    m_model->tieuDe = QStringList{QStringLiteral("Mã SC"),           QStringLiteral("Tên mã SC"),
                       QStringLiteral("HS tính giá bán"), QStringLiteral("Lấy giá bán?"),
                       QStringLiteral("HS tính giá CLD"), QStringLiteral("MAP tính giá CLD"),
                       QStringLiteral("Đang sử dụng?"),   QStringLiteral("Tên đối tác")};

    m_duocPhep = yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, QStringLiteral("sửa danh mục mã sửa chữa"));
    // Read only with the right; a read that fails is said by it, the grid
    // keeps its columns and "+" reads again.
    if (m_duocPhep)
        m_model->docBang(QStringLiteral("MA_SC"));
    else
        Sql::setTable(m_model, QStringLiteral("MA_SC"));
    ui->tableViewMasc->setModel(m_model);
    ui->tableViewMasc->setItemDelegateForColumn(5, m_chonMap);
    m_hopKiem = new CheckBoxDelegate(this);
    ui->tableViewMasc->setItemDelegateForColumn(3, m_hopKiem);
    ui->pushButtonThemMasc->setEnabled(m_duocPhep);
    ui->tableViewMasc->setEnabled(m_duocPhep);
    datCotLuoiDanhMuc(ui->tableViewMasc);
}

DanhMucMaSc::~DanhMucMaSc() = default;

void DanhMucMaSc::on_pushButtonThemMasc_clicked()
{
    // themDong runs first, and daDoc is asked only when adding failed. A load failure is reported
    // only when the table was never read, with DocKhiMo giving the reason.
    if (!m_model->themDong() && !m_model->daDoc())
        LoadFailure::tell(this, QStringLiteral("danh mục mã sửa chữa"), DocKhiMo::lyDoBang(m_model));
}
