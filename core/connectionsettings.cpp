/*
 * Reads and writes the connection settings file, keeps the password AES-enciphered under a key
 * hashed from a configurable key text, and opens the default MySQL connection from those settings.
 * read() and write() work on the file alone. openFromSettings() reads it, reuses or registers the
 * default QMYSQL connection, opens it through DQReconnect and keeps the handle in m_db for
 * close(). encryptSetting and decryptSetting both call deriveKey, so a password can be read back
 * only while keyText() yields the text it was written with.
 */
#include "connectionsettings.h"

#include <dqreconnect.h>

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QSqlError>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>

#include <string>

namespace {

const char kGroup[] = "Default";
const int kDefaultPort = 3306;

// Key material: SHA-256 over the ASCII bytes of the key text.
void deriveKey(CryptoPP::byte *key)
{
    // The key is rebuilt from keyText() on every call, so changing the key text leaves earlier
    // stored passwords unreadable.
    const std::string text = ConnectionSettings::keyText().toStdString();
    CryptoPP::SHA256 hash;
    CryptoPP::StringSource source(text, true,
        new CryptoPP::HashFilter(hash, new CryptoPP::ArraySink(key, CryptoPP::SHA256::DIGESTSIZE)));
}

// The file holds the enciphered password: readable by its owner only. It is
// made so before anything is written into it; a rewrite keeps the mode of
// the file it replaces, and the mode is set once more afterwards.
bool settingsFileForOwnerOnly(const QString &file)
{
    QFile f(file);
    // An existing file is left as it is; a missing one is created empty so that its mode can be
    // set before QSettings writes the password.
    if (!f.exists() && !f.open(QIODevice::WriteOnly))
        return false;
    f.close();
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

ConnectionSettings::ConnectionSettings() = default;

ConnectionSettings::~ConnectionSettings() = default;

QString ConnectionSettings::fileName()
{
    return QStringLiteral("connect.conf");
}

QString ConnectionSettings::defaultKeyText()
{
    return QStringLiteral("D328ABE337FA39FA1AE1AF7B01A5F5B302EB1687274B1D2D1D03352592A21D9774FC2");
}

QString ConnectionSettings::keyText()
{
    // qgetenv gives an empty array when the variable is unset, so an empty variable also falls
    // through to the stored setting.
    const QByteArray env = qgetenv("TORVO_CONNECT_KEY");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    QSettings store(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
    const QString stored = store.value(QStringLiteral("connect/keyText")).toString();
    return stored.isEmpty() ? defaultKeyText() : stored;
}

ConnectionSettings::Values ConnectionSettings::read(bool decipherPassword)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kGroup));
    Values v;
    v.host = settings.value(QStringLiteral("ip")).toString();
    v.user = settings.value(QStringLiteral("user")).toString();
    if (decipherPassword)
        v.password = decryptSetting(settings.value(QStringLiteral("pass")).toString());
    v.database = settings.value(QStringLiteral("db")).toString();
    bool ok = false;
    const int port = settings.value(QStringLiteral("port")).toInt(&ok);
    // A missing, non-numeric, zero or negative port falls back to 3306; for example "abc" sets ok
    // to false and gives 3306.
    v.port = ok && port > 0 ? port : kDefaultPort;
    settings.endGroup();
    return v;
}

bool ConnectionSettings::write(const QString &host, const QString &user, const QString &password,
                               const QString &database, int port)
{
    // The file is made owner-only before QSettings opens it, so the password is never written into
    // a file that others can read.
    if (!settingsFileForOwnerOnly(fileName())) {
        qDebug() << "Khong the ghi file" << fileName();
        return false;
    }
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QStringLiteral("ip"), host);
    settings.setValue(QStringLiteral("user"), user);
    // The test is isNull, not isEmpty: an empty but non-null password is enciphered and stored.
    if (!password.isNull())
        settings.setValue(QStringLiteral("pass"), encryptSetting(password));
    settings.setValue(QStringLiteral("db"), database);
    if (port > 0)
        settings.setValue(QStringLiteral("port"), port);
    settings.endGroup();
    // sync writes the file now, so status() reports this write, and the mode is then applied again
    // to the rewritten file.
    settings.sync();
    if (settings.status() != QSettings::NoError || !settingsFileForOwnerOnly(fileName())) {
        qDebug() << "Khong the ghi file" << fileName();
        return false;
    }
    return true;
}

bool ConnectionSettings::openFromSettings()
{
    const Values v = read();
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    // A second run (after the settings were saved again) reuses the
    // registered connection instead of replacing it under its users.
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).driverName() == QLatin1String("QMYSQL")) {
        // It is closed first so that the values set below take effect when DQReconnect opens it
        // again.
        m_db = QSqlDatabase::database(name, false);
        m_db.close();
    } else {
        // Called with no name, this registers the default connection that contains() checked for
        // above.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    }
    m_db.setHostName(v.host);
    m_db.setUserName(v.user);
    m_db.setPassword(v.password);
    m_db.setDatabaseName(v.database);
    m_db.setPort(v.port);
    if (DQReconnect::open(m_db))
        return true;
    qDebug() << "Khong the ket noi toi Server" << m_db.lastError().text();
    return false;
}

void ConnectionSettings::close()
{
    if (m_db.isOpen())
        m_db.close();
}

QString ConnectionSettings::encryptSetting(const QString &plainText)
{
    const std::string plain = plainText.toUtf8().toStdString();
    CryptoPP::byte key[CryptoPP::SHA256::DIGESTSIZE];
    deriveKey(key);
    // Both directions use this same all-zero IV, and the round trip depends on that.
    CryptoPP::byte iv[CryptoPP::AES::BLOCKSIZE] = {};
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption enc(key, sizeof key, iv);
    std::string out;
    // Padding fills the cipher text out to whole 16-byte blocks, and hex doubles its length: a
    // 5-byte password gives 16 bytes, which is 32 hex digits.
    CryptoPP::StringSource source(plain, true,
        new CryptoPP::StreamTransformationFilter(enc,
            new CryptoPP::HexEncoder(new CryptoPP::StringSink(out), true),
            CryptoPP::StreamTransformationFilter::DEFAULT_PADDING));
    // Hex digits are ASCII, so Latin-1 decoding keeps them exactly.
    return QString::fromLatin1(out.data(), int(out.size()));
}

QString ConnectionSettings::decryptSetting(const QString &hexText)
{
    const std::string hex = hexText.toUtf8().toStdString();
    CryptoPP::byte key[CryptoPP::SHA256::DIGESTSIZE];
    deriveKey(key);
    CryptoPP::byte iv[CryptoPP::AES::BLOCKSIZE] = {};
    std::string out;
    // A damaged block throws. The handlers below only log, and out keeps whatever was deciphered
    // before the fault.
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption dec(key, sizeof key, iv);
        CryptoPP::StringSource source(hex, true,
            new CryptoPP::HexDecoder(
                new CryptoPP::StreamTransformationFilter(dec, new CryptoPP::StringSink(out),
                    CryptoPP::StreamTransformationFilter::DEFAULT_PADDING)));
    } catch (const CryptoPP::Exception &e) {
        qDebug() << "Loi nek " << e.what();
    } catch (...) {
        qDebug() << "aa";
    }
    // Decoded as UTF-8 to match the toUtf8 in encryptSetting.
    return QString::fromUtf8(out.data(), int(out.size()));
}
