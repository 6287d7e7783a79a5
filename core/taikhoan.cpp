#include "taikhoan.h"

#include "loginstate.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const char kHistoryConnection[] = "sqlite";

// The "sqlite" connection to the history file, registered when needed.
QSqlDatabase historyDatabase()
{
    const QString name = QLatin1String(kHistoryConnection);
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
            create.exec(QStringLiteral("create table if not exists  dang_nhap (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                       "username varchar(30) not null,ten TEXT, thoi_gian TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL)"));
        } else {
            qDebug() << "KHong the ket noi toi sqlite: " << history.lastError().text();
        }
    }

    QSqlQuery q;
    q.prepare(QStringLiteral("select TAI_KHOAN.USERNAME,TEN_NV,COQUYEN from TAI_KHOAN"
                             " right join THUOC_NHOM on THUOC_NHOM.USERNAME = TAI_KHOAN.USERNAME"
                             " right join NHOM_QUYEN on NHOM_QUYEN.NHOMQUYENID = THUOC_NHOM.NHOMQUYENID"
                             " where PASSWORD = PASSWORD(:password) and TAI_KHOAN.USERNAME = :username"));
    q.bindValue(QStringLiteral(":password"), password);
    q.bindValue(QStringLiteral(":username"), userName);
    q.exec();
    if (!q.next()) {
        const QString error = q.lastError().isValid() ? q.lastError().text() : QString();
        qDebug() << "Login failed" << error;
        dropHistoryConnection();
        QMessageBox::warning(nullptr, QStringLiteral("Error"), QStringLiteral("Lỗi đăng nhập: ") + error, QMessageBox::Ok);
        return false;
    }

    // Without the system parameters every document would be priced with a
    // VAT of 0 and printed without its texts: refuse the login instead.
    std::unique_ptr<ThamSo> parameters(new ThamSo());
    if (!parameters->loadThamSo()) {
        QSqlDatabase::database(QLatin1String(kHistoryConnection), false).close();
        QMessageBox::warning(nullptr, QStringLiteral("Error"),
                             QStringLiteral("Không đọc được tham số hệ thống (THAM_SO), không thể đăng nhập. "
                                            "Vui lòng báo cho người quản trị."),
                             QMessageBox::Ok);
        return false;
    }

    const QString tenNv = q.value(1).toString();
    std::unique_ptr<QJsonArray> rights(new QJsonArray());
    do {
        rights->append(parseRights(q.value(2)));
    } while (q.next());

    if (historyOpen) {
        QSqlQuery insert(QSqlDatabase::database(QLatin1String(kHistoryConnection), false));
        insert.prepare(QStringLiteral("insert into dang_nhap(username,ten) values (:username,:ten)"));
        insert.bindValue(QStringLiteral(":username"), userName);
        insert.bindValue(QStringLiteral(":ten"), tenNv);
        if (!insert.exec())
            qDebug() << "Khong ghi duoc lich su dang nhap" << insert.lastError().text();
    }

    tenDangNhap = userName;
    hoTenNguoiDung = tenNv;
    danhSachQuyen = std::move(rights);
    thamSo = std::move(parameters);

    qDebug() << tenDangNhap << hoTenNguoiDung;
    emit thongBaoDangNhap(QStringLiteral("Dang nhap thanh cong"), hoTenNguoiDung);
    QSqlDatabase::database(QLatin1String(kHistoryConnection), false).close();
    return true;
}

QStringList TaiKhoan::lastLogin()
{
    const QString name = QLatin1String(kHistoryConnection);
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
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select username,thoi_gian,ten from dang_nhap ORDER BY thoi_gian desc, id desc"))
            && q.next())
            result << q.value(0).toString() << q.value(2).toString();
    }
    db.close();
    return result;
}
