/*
 * Lets the clerk pick a broker from the commission-broker catalogue, search it by name and add new
 * brokers there. When the dialog is opened for a proposal, the clerk can also attach brokers to it
 * as commission rows. The catalogue is read into a QSqlTableModel shown through a proxy. The
 * commission grid and the vehicle-line combo box show the proposal's own models, so rows added or
 * removed here become the proposal's pending rows, written by its save. Accepting emits the
 * selected broker through nguoiDuocChon and closes the dialog.
 */
#include "kd_hddngbchonnguoichihh.h"
#include "dataaccess.h"
#include "likepattern.h"
#include "ui_kd_hddngbchonnguoichihh.h"

#include "customproxymodel.h"
#include "hddngb.h"
#include "kd_capnhatupdatemoigioi.h"
#include "loadfailure.h"
#include "notifier.h"

#include <QDebug>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <dqreconnect.h>

KD_HDDNGBChonNguoiChiHH::KD_HDDNGBChonNguoiChiHH(HDDNGB *proposal, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HDDNGBChonNguoiChiHH)
    , m_deNghi(proposal)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_model = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_model, QStringLiteral("HOA_HONG_CHO_MOI_GIOI"));
    Sql::select(m_model);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục môi giới"), {m_model});
    const QStringList headers = {QStringLiteral("Mã"),         QStringLiteral("Tên người nhận"),
                                 QStringLiteral("Địa chỉ"),    QStringLiteral("Điện thoại"),
                                 QStringLiteral("Số CMND"),    QStringLiteral("Nơi cấp"),
                                 QStringLiteral("Ngày cấp")};
    // The seven titles go on the first seven columns of the broker table, in its column order.
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);

    m_proxy = new CustomProxyModel(this);
    m_proxy->rawColumns->insert(0, true);
    m_proxy->rawColumns->insert(3, true);
    m_proxy->rawColumns->insert(4, true);
    m_proxy->setSourceModel(m_model);
    ui->tableViewMoiGioi->setModel(m_proxy);
    // The broker list only offers brokers; the catalogue edits them.
    ui->tableViewMoiGioi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewMoiGioi->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Without a proposal, the combo box and the commission grid get no model, and the add and
    // remove buttons do nothing.
    if (m_deNghi) {
        ui->comboBox->setModel(m_deNghi->baoGiaChiTietXeModel);
        ui->comboBox->setModelColumn(1);
        ui->tableView->setModel(m_deNghi->modelHoaHong);
        // Twelve named columns; the line reference and row id stay hidden.
        for (int c = 12; c < m_deNghi->modelHoaHong->columnCount(); ++c)
            ui->tableView->hideColumn(c);
    }
}

KD_HDDNGBChonNguoiChiHH::~KD_HDDNGBChonNguoiChiHH()
{
}

QString KD_HDDNGBChonNguoiChiHH::boLocTen(const QString &text)
{
    // The typed text goes through likeContainsPattern and is then quoted by the database driver's
    // formatValue. It therefore reaches the filter as one string value rather than as SQL text.
    QSqlField field(QStringLiteral("TEN"), QVariant::String);
    field.setValue(likeContainsPattern(text));
    return QStringLiteral("TEN like ") + QSqlDatabase::database().driver()->formatValue(field);
}

void KD_HDDNGBChonNguoiChiHH::on_pushButton_clicked()
{
    m_model->setFilter(boLocTen(ui->lineEditTen->text()));
    // An empty list must not pass for "nobody matched".
    if (!Sql::select(m_model)) {
        qDebug() << "Khong the tim moi gioi " << m_model->lastError().text();
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể tìm người nhận hoa hồng ")
                          + DQReconnect::userText(m_model->lastError()));
    }
}

void KD_HDDNGBChonNguoiChiHH::on_toolButtonThemMoiGioi_clicked()
{
    QPointer<KD_CapNhatUpdateMoiGioi> dialog = new KD_CapNhatUpdateMoiGioi(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
    // The catalogue is read again once the editing dialog closes, so a broker just added there can
    // be picked at once.
    Sql::select(m_model);
}

void KD_HDDNGBChonNguoiChiHH::on_toolButtonAdd_clicked()
{
    if (!m_deNghi)
        return;
    // A commission row needs its broker: without a chosen broker nothing is
    // added (such a row could never be stored and would fail the save).
    const QModelIndex current = ui->tableViewMoiGioi->currentIndex();
    if (!current.isValid())
        return;
    const QSqlRecord broker = m_model->record(current.row());
    if (broker.value(QStringLiteral("HOAHONGCHOMOIGIOIID")).toString().isEmpty())
        return;

    QSqlTableModel *hoaHong = m_deNghi->modelHoaHong;
    const int row = hoaHong->rowCount();
    if (!hoaHong->insertRows(row, 1))
        return;
    auto set = [hoaHong, row](int column, const QVariant &value) {
        hoaHong->setData(hoaHong->index(row, column), value, Qt::EditRole);
    };
    // A column missing from the broker record gives a null value instead of shifting another
    // column's value into its place.
    auto value = [&broker](const char *name) {
        const int i = broker.indexOf(QLatin1String(name));
        return i < 0 ? QVariant() : broker.value(i);
    };
    set(0, value("HOAHONGCHOMOIGIOIID"));
    // The model is taken from column 1 of the vehicle line the combo box shows. With no line
    // chosen the index is -1, and column 1 of the new row stays null.
    const int line = ui->comboBox->currentIndex();
    QVariant model;
    if (line >= 0 && m_deNghi->baoGiaChiTietXeModel)
        model = m_deNghi->baoGiaChiTietXeModel->index(line, 1).data(Qt::DisplayRole);
    set(1, model);
    set(2, m_deNghi->DENGHIGIABANID.get(false));
    set(3, value("TEN"));
    set(4, value("DIA_CHI"));
    set(5, value("SO_CMND"));
    set(6, value("TEL"));
    set(7, value("SO_TIEN"));
    set(8, value("NGAY_CHI"));
    set(9, value("TI_LE"));
}

void KD_HDDNGBChonNguoiChiHH::on_toolButtonRemove_clicked()
{
    if (!m_deNghi)
        return;
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    // A row added here and not yet stored is gone at once; a stored row is
    // deleted by the proposal's save.
    m_deNghi->modelHoaHong->removeRows(current.row(), 1);
}

void KD_HDDNGBChonNguoiChiHH::on_buttonBox_accepted()
{
    // With no broker selected the signal still goes out, carrying a record whose fields are empty.
    HoaHongChoMoiGioi broker;
    const QModelIndex current = ui->tableViewMoiGioi->currentIndex();
    if (current.isValid()) {
        const QSqlRecord r = m_model->record(current.row());
        broker.DIA_CHI = r.value(QStringLiteral("DIA_CHI")).toString();
        broker.TEN = r.value(QStringLiteral("TEN")).toString();
        broker.TEL = r.value(QStringLiteral("TEL")).toString();
        broker.SO_CMND = r.value(QStringLiteral("SO_CMND")).toString();
        broker.HOAHONGCHOMOIGIOIID = r.value(QStringLiteral("HOAHONGCHOMOIGIOIID")).toString();
    }
    emit nguoiDuocChon(broker);
    // done(0) ends the dialog with the same value as QDialog::Rejected. A caller therefore learns
    // the choice from nguoiDuocChon, not from the dialog's result.
    done(0);
}

void KD_HDDNGBChonNguoiChiHH::on_comboBox_currentIndexChanged(int index)
{
    Q_UNUSED(index)
}
