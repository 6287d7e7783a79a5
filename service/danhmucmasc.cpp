#include "danhmucmasc.h"
#include "dataaccess.h"
#include "ui_danhmucmasc.h"

#include "checkboxdelegate.h"
#include "comboboxchomasc.h"

#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QHeaderView>
#include <QSqlTableModel>

DanhMucMaSc::DanhMucMaSc(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DanhMucMaSc)
{
    ui->setupUi(this);
    m_model = new LuoiDanhMucModel<QSqlTableModel>(this);
    m_model->khiBiTuChoi = [this](const QString &loi) {
        Notifier::critical(this, QStringLiteral("Lỗi cập nhật"),
                           QStringLiteral("Không thể ghi mã sửa chữa này, dòng vẫn giữ để sửa lại.\n") + loi);
    };
    m_chonMap = new ComboboxChoMaSc(this);

    Sql::setTable(m_model, QStringLiteral("MA_SC"));
    m_duocPhep = yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, QStringLiteral("sửa danh mục mã sửa chữa"));
    if (m_duocPhep)
        Sql::select(m_model);
    ui->tableViewMasc->setModel(m_model);
    ui->tableViewMasc->setItemDelegateForColumn(5, m_chonMap);
    m_hopKiem = new CheckBoxDelegate(this);
    ui->tableViewMasc->setItemDelegateForColumn(3, m_hopKiem);
    ui->pushButtonThemMasc->setEnabled(m_duocPhep);
    ui->tableViewMasc->setEnabled(m_duocPhep);

    const QStringList tieuDe = {QStringLiteral("Mã SC"),           QStringLiteral("Tên mã SC"),
                                QStringLiteral("HS tính giá bán"), QStringLiteral("Lấy giá bán?"),
                                QStringLiteral("HS tính giá CLD"), QStringLiteral("MAP tính giá CLD"),
                                QStringLiteral("Đang sử dụng?"),   QStringLiteral("Tên đối tác")};
    QHeaderView *header = ui->tableViewMasc->horizontalHeader();
    for (int i = 0; i < tieuDe.size(); ++i) {
        m_model->setHeaderData(i, Qt::Horizontal, tieuDe.at(i), Qt::EditRole);
        header->setSectionResizeMode(i, i == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
}

DanhMucMaSc::~DanhMucMaSc() = default;

void DanhMucMaSc::on_pushButtonThemMasc_clicked()
{
    m_model->themDong();
}
