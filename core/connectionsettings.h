#pragma once

#include <QSqlDatabase>
#include <QString>

// The database connection settings of this installation, kept in the INI file
// "connect.conf" in the working directory (group "Default", keys "ip", "user",
// "pass", "db" and the optional "port"). The password is stored enciphered:
// AES-256-CBC, zero IV, key = SHA-256 of the key text, upper-case hex.
//
// The cipher only keeps the password out of plain sight in the file: anyone
// who has the key text can read it. The key text therefore comes from a
// setting (see keyText()) so that an installation can use its own; the
// default is the value every existing "connect.conf" was written with.
class ConnectionSettings
{
public:
    ConnectionSettings();
    ~ConnectionSettings();

    // Reads "connect.conf", configures the default QMYSQL connection (port
    // from "port", else 3306) and opens it talking utf8mb4. True when it is open.
    bool openFromSettings();

    // Closes the held database when it is open.
    void close();

    // The handle of the connection opened by openFromSettings() (invalid
    // before it ran).
    QSqlDatabase database() const { return m_db; }

    // The stored form of a password and back. Decrypting a damaged value
    // writes a debug line and yields what was deciphered before the fault.
    static QString encryptSetting(const QString &plainText);
    static QString decryptSetting(const QString &hexText);

    // The key text of the cipher: the environment variable
    // "TORVO_CONNECT_KEY" when set, else the value "connect/keyText" of the
    // application's settings store (organisation and application "Torvo"),
    // else the built-in default.
    static QString keyText();
    static QString defaultKeyText();

    // Name of the settings file, relative to the working directory.
    static QString fileName();

    // The stored values; an empty or missing key reads as empty text. The
    // password is deciphered only when asked for.
    struct Values {
        QString host;
        QString user;
        QString password; // plain
        QString database;
        int port = 3306;
    };
    static Values read(bool decipherPassword = true);

    // Writes host, user and database; the password only when it is not null
    // (a null password keeps the stored one); the port only when > 0. The
    // file is readable and writable by its owner only (0600), also after a
    // rewrite of a file that was readable by others. True when the file was
    // written.
    static bool write(const QString &host, const QString &user, const QString &password,
                      const QString &database, int port = 0);

private:
    QSqlDatabase m_db;
};
