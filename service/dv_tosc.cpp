#include "dv_tosc.h"
#include "dataaccess.h"
#include "ui_dv_tosc.h"


#include "notifier.h"

#include <QHeaderView>

DV_ToSC::DV_ToSC(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DV_ToSC)
{
    ui->setupUi(this);
    m_model = new LuoiDanhMucModel<ToSCModel>(this);
    m_model->khiBiTuChoi = [this](const QString &loi) {
        Notifier::critical(this, QStringLiteral("Lỗi cập nhật"),
                           QStringLiteral("Không thể ghi tổ sửa chữa này, dòng vẫn giữ để sửa lại.\n") + loi);
    };
    Sql::setTable(m_model, QStringLiteral("TO_SUA_CHUA"));
    Sql::select(m_model);
    ui->tableViewMasc->setModel(m_model);

    const QStringList tieuDe = {QStringLiteral("Mã SC"), QStringLiteral("Tên mã SC"), QStringLiteral("Tình trạng?"),
                                QStringLiteral("Thuộc tổ TQ"), QStringLiteral("Thuộc tổ ĐS")};
    QHeaderView *header = ui->tableViewMasc->horizontalHeader();
    for (int i = 0; i < tieuDe.size(); ++i) {
        m_model->setHeaderData(i, Qt::Horizontal, tieuDe.at(i), Qt::EditRole);
        header->setSectionResizeMode(i, i == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
}

DV_ToSC::~DV_ToSC() = default;

void DV_ToSC::on_pushButtonThemMasc_clicked()
{
    m_model->themDong();
}
