/*
 * Shows the TO_SUA_CHUA catalogue in a grid through LuoiDanhMucModel over ToSCModel, with a row
 * written when the user leaves it. A rejected write is reported through khiBiTuChoi while the row
 * stays for editing.
 */
#include "dv_tosc.h"
#include "dockhimo.h"
#include "loadfailure.h"
#include "ui_dv_tosc.h"


#include "notifier.h"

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
    m_model->tieuDe = QStringList{QStringLiteral("Mã SC"), QStringLiteral("Tên mã SC"), QStringLiteral("Tình trạng?"),
                       QStringLiteral("Thuộc tổ TQ"), QStringLiteral("Thuộc tổ ĐS")};
    // A read that fails is said by it; the grid keeps its columns and "+"
    // reads again.
    m_model->docBang(QStringLiteral("TO_SUA_CHUA"));
    ui->tableViewMasc->setModel(m_model);
    datCotLuoiDanhMuc(ui->tableViewMasc);
}

DV_ToSC::~DV_ToSC() = default;

void DV_ToSC::on_pushButtonThemMasc_clicked()
{
    // If no row can be added and the table was never read, the read's failure is reported. A
    // failed add after a good read shows nothing here.
    if (!m_model->themDong() && !m_model->daDoc())
        LoadFailure::tell(this, QStringLiteral("danh mục tổ sửa chữa"), DocKhiMo::lyDoBang(m_model));
}
