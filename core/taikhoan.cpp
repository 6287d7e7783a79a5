/*
 * Implements TaiKhoan's login check against the server, a local SQLite login history, and
 * maintenance of TAI_KHOAN rows. checkLogin opens the history, runs the credential query, loads
 * ThamSo, and only then replaces the login state and logs the login. lastLogin reads the newest
 * history row back. The maintenance methods reset m_loi and m_saiMatKhauCu, then go through tonTai
 * and thucHien, which leave any failure reason in m_loi. deleteAccount and capNhatTaiKhoan wrap
 * several of these steps in one Transaction and return before the commit on any failure.
 */
#include "taikhoan.h"

#include "dataaccess.h"
#include "loginstate.h"
#include "notifier.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <dqreconnect.h>

namespace {

// The connection name shared by historyDatabase, dropHistoryConnection, checkLogin and lastLogin.
const char kHistoryConnection[] = "sqlite";

// The "sqlite" connection to the history file, registered when needed.
QSqlDatabase historyDatabase()
{
    const QString name = QLatin1String(kHistoryConnection);
    // database(name, false) fetches an already registered connection without opening it. The file
    // name is set on both branches, so a reused connection also points at historyFileName().
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(TaiKhoan::historyFileName());
    return db;
}

void dropHistoryConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kHistoryConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kHistoryConnection));
}

QJsonObject parseRights(const QVariant &value)
{
    const QJsonDocument doc = QJsonDocument::fromJson(value.toByteArray());
    // Text that is not a JSON object, such as an array or malformed JSON, gives an empty object,
    // so a bad COQUYEN value adds {} to the rights rather than failing the login.
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace

TaiKhoan::TaiKhoan(QObject *parent)
    : QObject(parent)
{
}

TaiKhoan::~TaiKhoan()
{
    qDebug() << "Xoa doi tuong taikhoan";
}

QString TaiKhoan::historyFileName()
{
    return QStringLiteral("app.log");
}

bool TaiKhoan::checkLogin(const QString &userName, const QString &password)
{
    // The history is diagnostic only: a history file that cannot be opened
    // is reported and the login goes on without it.
    bool historyOpen = false;
    {
        QSqlDatabase history = historyDatabase();
        historyOpen = history.open();
        if (historyOpen) {
            QSqlQuery create(history);
            // "if not exists" lets every login run this statement. thoi_gian defaults to the
            // insert time, which lastLogin sorts by.
            create.exec(QStringLiteral("create table if not exists  dang_nhap (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                       "username varchar(30) not null,ten TEXT, thoi_gian TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL)"));
        } else {
            qDebug() << "KHong the ket noi toi sqlite: " << history.lastError().text();
        }
    }

    QSqlQuery q;
    // Each result row is one permission group of the user and carries its COQUYEN. Getting no row
    // counts as a refusal, the same as a failed statement: that happens for a wrong name or
    // password, or for a user in no group.
    if (!Sql::exec(q,
                   QStringLiteral("select TAI_KHOAN.USERNAME,TEN_NV,COQUYEN from TAI_KHOAN"
                                  " right join THUOC_NHOM on THUOC_NHOM.USERNAME = TAI_KHOAN.USERNAME"
                                  " right join NHOM_QUYEN on NHOM_QUYEN.NHOMQUYENID = THUOC_NHOM.NHOMQUYENID"
                                  " where PASSWORD = PASSWORD(?) and TAI_KHOAN.USERNAME = ?"),
                   {password, userName})
        || !q.next()) {
        // A driver error becomes DQReconnect's user text. When there is none and the default
        // connection is closed, that connection's open failure explains the refusal, or a fixed
        // text does when that failure is empty.
        QString error = q.lastError().isValid() ? DQReconnect::userText(q.lastError()) : QString();
        // Without a connection the box names why there is none.
        const QSqlDatabase server = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        if (error.trimmed().isEmpty() && !server.isOpen()) {
            error = server.isValid() ? DQReconnect::openFailureText(server.lastError()).trimmed() : QString();
            if (error.isEmpty())
                error = QStringLiteral("không có kết nối tới máy chủ cơ sở dữ liệu");
        }
        qDebug() << "Login failed" << error;
        // The history connection is removed on refusal, so the next checkLogin registers it afresh
        // and lastLogin finds none.
        dropHistoryConnection();
        Notifier::warning(nullptr, QStringLiteral("Error"), QStringLiteral("Lỗi đăng nhập: ") + error);
        return false;
    }

    // Without the system parameters every document would be priced with a
    // VAT of 0 and printed without its texts: refuse the login instead.
    std::unique_ptr<ThamSo> parameters(new ThamSo());
    // This runs before any login state is touched, so a refusal here leaves the earlier login in
    // place.
    if (!parameters->loadThamSo()) {
        QSqlDatabase::database(QLatin1String(kHistoryConnection), false).close();
        Notifier::warning(nullptr, QStringLiteral("Error"),
                          QStringLiteral("Không đọc được tham số hệ thống (THAM_SO), không thể đăng nhập. "
                                         "Vui lòng báo cho người quản trị."));
        return false;
    }

    // q still stands on the first row here. The do/while reads that row's rights before advancing,
    // so no group is dropped.
    const QString tenNv = q.value(1).toString();
    std::unique_ptr<QJsonArray> rights(new QJsonArray());
    do {
        rights->append(parseRights(q.value(2)));
    } while (q.next());

    // The history row is written only when the earlier open succeeded. An insert failure is only
    // logged.
    if (historyOpen) {
        QSqlQuery insert(QSqlDatabase::database(QLatin1String(kHistoryConnection), false));
        QString loi;
        if (!Sql::exec(insert, QStringLiteral("insert into dang_nhap(username,ten) values (?,?)"), {userName, tenNv},
                       &loi))
            qDebug() << "Khong ghi duoc lich su dang nhap" << loi;
    }

    // The login state is replaced only after every check has passed.
    tenDangNhap = userName;
    hoTenNguoiDung = tenNv;
    danhSachQuyen = std::move(rights);
    thamSo = std::move(parameters);

    qDebug() << tenDangNhap << hoTenNguoiDung;
    emit thongBaoDangNhap(QStringLiteral("Dang nhap thanh cong"), hoTenNguoiDung);
    // The connection is closed but stays registered, so lastLogin can reopen it.
    QSqlDatabase::database(QLatin1String(kHistoryConnection), false).close();
    return true;
}

QStringList TaiKhoan::lastLogin()
{
    const QString name = QLatin1String(kHistoryConnection);
    // lastLogin never registers the connection itself. Before any checkLogin, or after a refused
    // one, it returns an empty list.
    if (!QSqlDatabase::contains(name)) {
        qDebug() << "Chu mo ket noi sqlite!";
        return {};
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    db.setDatabaseName(historyFileName());
    if (!db.open()) {
        qDebug() << "Chu mo ket noi sqlite!";
        return {};
    }
    QStringList result;
    {
        // The query is scoped so it is destroyed before db.close().
        QSqlQuery q(db);
        // id desc breaks ties between rows with equal timestamps, so the latest insert wins. Only
        // the first row is read.
        if (q.exec(QStringLiteral("select username,thoi_gian,ten from dang_nhap ORDER BY thoi_gian desc, id desc"))
            && q.next())
            result << q.value(0).toString() << q.value(2).toString();
    }
    db.close();
    return result;
}

// Account maintenance ------------------------------------------------------

bool TaiKhoan::thucHien(const QString &sql, const QVariantList &values, const char *tienTo, int *soDong)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!Sql::exec(q, sql, values, &m_loi)) {
        qDebug() << "Khong the thay doi mat khau: " << m_loi;
        return false;
    }
    // A count of -1 means the driver could not report the rows affected; it is treated as a
    // failure, using the last error's user text. tienTo only prefixes the debug output.
    if (q.numRowsAffected() == -1) {
        m_loi = DQReconnect::userText(q.lastError());
        qDebug() << tienTo << m_loi;
        return false;
    }
    // soDong is written only on success; 0 affected rows is still a success, which is why callers
    // check existence or the count themselves.
    if (soDong)
        *soDong = q.numRowsAffected();
    return true;
}

bool TaiKhoan::tonTai(const QString &userName)
{
    QSqlQuery q;
    // A failed statement and a missing account both return false; m_loi tells the two apart.
    if (!Sql::exec(q, QStringLiteral("select 1 from TAI_KHOAN where USERNAME = ?"), {userName}, &m_loi)) {
        qDebug() << "Khong kiem tra duoc tai khoan" << m_loi;
        return false;
    }
    if (!q.next()) {
        m_loi = QStringLiteral("Không tồn tại tài khoản ") + userName;
        qDebug() << "Khong ton tai username nay? " << userName;
        return false;
    }
    return true;
}

bool TaiKhoan::createAccount()
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    // Only these six members are written; ghiChu, soGiayUyQuyen, isDuocUyQuyen and tenChucVu are
    // not part of the insert.
    if (!Sql::exec(QStringLiteral("INSERT INTO TAI_KHOAN (USERNAME, PASSWORD, TEN_NV, GIOI_TINH,DIA_CHI_NV,TEL) "
                                  "VALUES (?,PASSWORD(?),?,?,?,?)"),
                   {userName, password, tenNv, gioiTinh, diaChiNv, tel}, &m_loi)) {
        qDebug() << "Khong the tao tai khoan: " << m_loi;
        return false;
    }
    return true;
}

bool TaiKhoan::loadAccount(const QString &userName)
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    QSqlQuery q;
    if (!Sql::exec(q,
                   QStringLiteral("select `USERNAME`,`PASSWORD`,`TEN_NV`,`GHI_CHU`,`GIOI_TINH`,`DIA_CHI_NV`,`TEL`,"
                                  "`SO_GIAY_UY_QUYEN`,`IS_DUOC_UY_QUYEN`,`TEN_CHUC_VU` from `TAI_KHOAN` "
                                  "where `USERNAME` = ?"),
                   {userName}, &m_loi))
        return false;
    if (!q.next()) {
        m_loi = QStringLiteral("Không tồn tại tài khoản ") + userName;
        qDebug() << "Khong ton tai username nay? " << userName;
        return false;
    }
    // Values are read by column name, so the order of the select list does not matter. The members
    // are set only after a row was found.
    tel = q.value(QStringLiteral("TEL")).toString();
    tenNv = q.value(QStringLiteral("TEN_NV")).toString();
    ghiChu = q.value(QStringLiteral("GHI_CHU")).toString();
    gioiTinh = q.value(QStringLiteral("GIOI_TINH")).toBool();
    diaChiNv = q.value(QStringLiteral("DIA_CHI_NV")).toString();
    soGiayUyQuyen = q.value(QStringLiteral("SO_GIAY_UY_QUYEN")).toString();
    isDuocUyQuyen = q.value(QStringLiteral("IS_DUOC_UY_QUYEN")).toBool();
    tenChucVu = q.value(QStringLiteral("TEN_CHUC_VU")).toString();
    return true;
}

bool TaiKhoan::changePassword(const QString &userName, const QString &oldPassword, const QString &newPassword)
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    // The server counts changed rows only, so a wrong old password is told
    // apart from a new password equal to the old one by asking first.
    QSqlQuery kiemTra;
    if (!Sql::exec(kiemTra, QStringLiteral("select 1 from TAI_KHOAN where USERNAME = ? and PASSWORD = PASSWORD(?)"),
                   {userName, oldPassword}, &m_loi)) {
        qDebug() << "Khong the thay doi mat khau: " << m_loi;
        return false;
    }
    if (!kiemTra.next()) {
        m_saiMatKhauCu = true;
        m_loi = QStringLiteral("Mật khẩu cũ không đúng");
        qDebug() << "Mat khau cu khong dung" << userName;
        return false;
    }
    return thucHien(QStringLiteral("update TAI_KHOAN set PASSWORD = PASSWORD(?) "
                                   "where PASSWORD = PASSWORD(?) and USERNAME=?"),
                    {newPassword, oldPassword, userName}, "khong the cap nhat mk ");
}

bool TaiKhoan::resetPassword(const QString &userName, const QString &newPassword)
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    // The existence check is needed because an update that matches no row still succeeds in
    // thucHien.
    if (!tonTai(userName))
        return false;
    return thucHien(QStringLiteral("update TAI_KHOAN set PASSWORD = PASSWORD(?) where USERNAME=?"),
                    {newPassword, userName}, "khong the cap nhat mk ");
}

bool TaiKhoan::updateNameAndPhone(const QString &userName, const QString &tenNv, const QString &tel)
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    if (!tonTai(userName))
        return false;
    return thucHien(QStringLiteral("update TAI_KHOAN set TEN_NV=?,TEL=? where USERNAME=?"), {tenNv, tel, userName},
                    "Khong cap nhat duoc ");
}

bool TaiKhoan::deleteAccount(const QString &userName)
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    // Every early return below comes before the commit, so nothing from a failed step is
    // committed.
    Transaction tx;
    if (!tx.ok()) {
        m_loi = tx.errorText();
        qDebug() << "Khong the thay doi mat khau: " << m_loi;
        return false;
    }
    // Memberships go first so that a later account of the same name does not
    // inherit the groups of this one.
    int soDong = 0;
    if (!thucHien(QStringLiteral("delete from THUOC_NHOM where USERNAME=?"), {userName}, "Khong co cap nhat duoc ")
        || !thucHien(QStringLiteral("delete from TAI_KHOAN where USERNAME=?"), {userName}, "Khong co cap nhat duoc ",
                     &soDong))
        return false;
    // Zero rows means no TAI_KHOAN row matched; the membership delete has already run, but
    // returning here keeps it from being committed.
    if (soDong == 0) {
        m_loi = QStringLiteral("Không tồn tại tài khoản ") + userName;
        qDebug() << "Khong ton tai username nay? " << userName;
        return false;
    }
    if (!tx.commit()) {
        m_loi = tx.errorText();
        return false;
    }
    return true;
}

bool TaiKhoan::capNhatTaiKhoan(const QString &userName, const QString &tenNv, const QString &tel,
                               const QString &newPassword, bool laQuanTri, const QString &oldPassword)
{
    m_loi.clear();
    m_saiMatKhauCu = false;
    // The password step runs first, so a wrong old password stops the call before name and phone
    // are touched. Each step clears m_loi itself, so m_loi holds the reason of the step that
    // failed.
    Transaction tx;
    if (!tx.ok()) {
        m_loi = tx.errorText();
        qDebug() << "Khong the thay doi mat khau: " << m_loi;
        return false;
    }
    const bool ok =
        laQuanTri ? resetPassword(userName, newPassword) : changePassword(userName, oldPassword, newPassword);
    if (!ok || !updateNameAndPhone(userName, tenNv, tel))
        return false;
    if (!tx.commit()) {
        m_loi = tx.errorText();
        return false;
    }
    return true;
}
