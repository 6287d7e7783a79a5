/*
 * Runs every small catalogue dialog from one KD_CauHinhDanhMuc. khoiTao, called by the member
 * after setupUi, builds a DanhMucTableModel on the catalogue's table (optionally relational),
 * reads it, puts a CustomProxyModel between it and the view, and wires the row menu; every slot
 * relies on the pointers it sets. An add gets a key from taoKhoaMoi, fills and saves the shared
 * record, then re-reads the list. A delete from the row menu first counts references, then removes
 * the row by the route the configuration names.
 */
#include "kd_khungdanhmuc.h"
#include "dataaccess.h"

#include "customproxymodel.h"
#include "danhmuctablemodel.h"
#include "danhmuctienich.h"
#include "documentnumbers.h"
#include "dqmodel.h"
#include "notifier.h"
#include "headerstate.h"
#include "loadfailure.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRelation>
#include <QTableView>
#include <dqreconnect.h>

KD_KhungDanhMuc::KD_KhungDanhMuc(QWidget *parent)
    : QDialog(parent)
{
}

KD_KhungDanhMuc::~KD_KhungDanhMuc()
{
}

QSqlTableModel *KD_KhungDanhMuc::tableModel() const
{
    return m_model;
}

void KD_KhungDanhMuc::khoiTao(const KD_CauHinhDanhMuc &cauHinh, DQModel *record, QLineEdit *lineEdit,
                              QPushButton *pushButton, QCheckBox *checkBox, QTableView *tableView,
                              QDialogButtonBox *buttonBox)
{
    // The buttons reach on_pushButton_clicked and on_buttonBox_accepted through the name-based
    // connections setupUi makes, so only the line edit and the view are kept.
    Q_UNUSED(pushButton)
    Q_UNUSED(checkBox)
    Q_UNUSED(buttonBox)
    m_cauHinh = cauHinh;
    m_lineEdit = lineEdit;
    m_tableView = tableView;
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(metaObject()->className()));

    m_model = new DanhMucTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_model, m_cauHinh.bang);

    m_menu = new QMenu(this);
    m_xoa = new QAction(m_cauHinh.chuXoa, this);
    // The frame owns the record from here on and reuses this one object for every add and delete.
    m_record.reset(record);
    m_menu->addAction(m_xoa);

    // List edits stay in the model until on_buttonBox_accepted calls submitAll; closing any other
    // way writes none of them.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // cotQuanHe stays -1 for a plain list; a left join keeps rows whose related value is empty or
    // unmatched.
    if (m_cauHinh.cotQuanHe >= 0) {
        m_model->setJoinMode(QSqlRelationalTableModel::LeftJoin);
        m_model->setRelation(m_cauHinh.cotQuanHe,
                             QSqlRelation(m_cauHinh.bangQuanHe, m_cauHinh.cotChiMuc, m_cauHinh.cotHienThi));
    }
    if (!Sql::select(m_model))
        qDebug() << "khong the doc danh muc" << m_cauHinh.bang << m_model->lastError().text();
    // An empty catalogue would pass for one with nothing in it.
    LoadFailure::refuseUnlessRead(this, windowTitle().toLower(), {m_model});

    m_proxy = new CustomProxyModel(this);
    for (auto it = m_cauHinh.canhLe.constBegin(); it != m_cauHinh.canhLe.constEnd(); ++it)
        m_proxy->columnAlignment->insert(it.key(), it.value());
    m_proxy->setSourceModel(m_model);
    m_tableView->setModel(m_proxy);

    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    for (int column : m_cauHinh.cotAn)
        m_tableView->hideColumn(column);
    for (const auto &header : m_cauHinh.tieuDe)
        m_model->setHeaderData(header.first, Qt::Horizontal, header.second, Qt::EditRole);

    m_tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_KhungDanhMuc::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &KD_KhungDanhMuc::xoa);

    m_tableView->setEnabled(false);
}

void KD_KhungDanhMuc::ganGiaTriThem(DQModel *)
{
}

void KD_KhungDanhMuc::datLaiSauKhiThem()
{
}

// hopLoiNghiemTrong turns add, delete and save errors into critical boxes.
void KD_KhungDanhMuc::baoLoi(const QString &tieuDe, const QString &chu)
{
    if (m_cauHinh.hopLoiNghiemTrong)
        Notifier::critical(this, tieuDe, chu);
    else
        Notifier::warning(this, tieuDe, chu);
}

// Coded keys come from nextDocumentCode, where an empty code is a failure; integer keys come from
// nextIntId, where anything below 1 is a failure. Either failure gives an invalid QVariant, and
// *loi is whatever the helper set. An integer key becomes an int when it fits: 42 becomes int 42,
// while 3000000000 stays a qint64.
QVariant KD_KhungDanhMuc::taoKhoaMoi(QString *loi) const
{
    if (m_cauHinh.kieuKhoa == KD_CauHinhDanhMuc::KhoaMaChungTu) {
        const QString code = nextDocumentCode(m_cauHinh.bang, m_cauHinh.tienTo, m_cauHinh.cotKhoa,
                                              m_cauHinh.khongNgay, loi);
        return code.isEmpty() ? QVariant() : QVariant(code);
    }
    const qint64 key = nextIntId(m_cauHinh.bang, m_cauHinh.cotKhoa, loi);
    if (key < 1)
        return QVariant();
    if (key <= std::numeric_limits<int>::max())
        return QVariant(int(key));
    return QVariant(key);
}

// An empty name does nothing. On success the list is re-read, the field cleared and
// datLaiSauKhiThem called; on a failed save the typed name stays.
void KD_KhungDanhMuc::on_pushButton_clicked()
{
    const QString ten = m_lineEdit->text();
    if (ten.isEmpty())
        return;
    QString loi;
    const QVariant khoa = taoKhoaMoi(&loi);
    if (!khoa.isValid()) {
        // Without a key nothing is written: the user is told and keeps the name.
        baoLoi(m_cauHinh.tieuDeLoiThem, QStringLiteral("Không thể tạo mã mới ") + loi);
        return;
    }
    DQModelMetaInfo *info = m_record->metaInfo();
    info->setValue(m_record.get(), m_cauHinh.cotKhoa, khoa);
    info->setValue(m_record.get(), m_cauHinh.cotTen, ten);
    ganGiaTriThem(m_record.get());
    if (!m_record->save()) {
        baoLoi(m_cauHinh.tieuDeLoiThem, m_cauHinh.chuLoiThem + m_record->error);
        return;
    }
    Sql::select(m_model);
    m_lineEdit->setText(QString());
    datLaiSauKhiThem();
}

void KD_KhungDanhMuc::customMenuRequested(const QPoint &pos)
{
    // The row under the pointer becomes current, so xoa, run from this menu, acts on it.
    m_menu->popup(m_tableView->viewport()->mapToGlobal(pos));
    m_tableView->setCurrentIndex(m_tableView->indexAt(pos));
}

bool KD_KhungDanhMuc::dangDuocThamChieu(const QVariant &khoa, QString *loi) const
{
    // Any non-zero count blocks the delete; xoa then shows an error box when *loi was filled and
    // the referenced-row notice otherwise.
    if (m_cauHinh.thamChieu.isEmpty())
        return false;
    const int n = countReferences(m_cauHinh.thamChieu, khoa, loi);
    return n != 0;
}

void KD_KhungDanhMuc::xoa()
{
    // No row under the pointer (a click below the last row): nothing to delete.
    const QModelIndex current = m_tableView->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // The key as stored, even when the key cell holds an edit not yet written.
    const QVariant khoa = m_model->storedKey(row, m_model->record().fieldName(0));
    const QVariant khoaCot = m_model->storedKey(row, m_cauHinh.cotKhoa);

    QString loi;
    const QVariant khoaThamChieu = m_cauHinh.kieuXoa == KD_CauHinhDanhMuc::XoaTheoCotKhoa ? khoaCot : khoa;
    if (dangDuocThamChieu(khoaThamChieu, &loi)) {
        if (loi.isEmpty())
            Notifier::information(this, QStringLiteral("Thông tin"), referencedRowText());
        else
            baoLoi(m_cauHinh.tieuDeLoiXoa, m_cauHinh.chuLoiXoa + loi);
        return;
    }

    bool ok = false;
    switch (m_cauHinh.kieuXoa) {
    case KD_CauHinhDanhMuc::XoaTheoCotKhoa:
        ok = m_record->remove(khoaCot);
        if (!ok)
            baoLoi(m_cauHinh.tieuDeLoiXoa, m_cauHinh.chuLoiXoa + m_record->error);
        break;
    case KD_CauHinhDanhMuc::XoaTheoDieuKien:
        ok = m_record->remove(DQWhere(m_record->id.name(), QStringLiteral("="), khoa.toString()));
        if (!ok)
            baoLoi(m_cauHinh.tieuDeLoiXoa, m_cauHinh.chuLoiXoa + m_record->error);
        break;
    case KD_CauHinhDanhMuc::XoaTheoSo:
        // xoaTheoId must be set whenever kieuXoa is XoaTheoSo. An empty chuLoiXoa suppresses the
        // error box, and a non-numeric column 0 arrives as 0.
        ok = m_cauHinh.xoaTheoId(m_record.get(), khoa.toInt(), &loi);
        if (!ok && !m_cauHinh.chuLoiXoa.isEmpty())
            baoLoi(m_cauHinh.tieuDeLoiXoa, m_cauHinh.chuLoiXoa + loi);
        break;
    }
    if (ok)
        Sql::select(m_model);
}

void KD_KhungDanhMuc::on_buttonBox_accepted()
{
    // OK closes only when the pending edits are written.
    if (!Sql::submitAll(m_model)) {
        // On failure the dialog stays open with the edits still pending, so OK can be pressed
        // again.
        baoLoi(QStringLiteral("Error"),
               QStringLiteral("Không thể lưu thay đổi ") + DQReconnect::userText(m_model->lastError()));
        return;
    }
    accept();
}
