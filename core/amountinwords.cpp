#include "amountinwords.h"

#include <QStringList>

namespace {

const QStringList &digitWords()
{
    static const QStringList words = {
        QStringLiteral("không"), QStringLiteral("một"), QStringLiteral("hai"),
        QStringLiteral("ba"),    QStringLiteral("bốn"), QStringLiteral("năm"),
        QStringLiteral("sáu"),   QStringLiteral("bảy"), QStringLiteral("tám"),
        QStringLiteral("chín")};
    return words;
}

QString digit(int d)
{
    return QLatin1Char(' ') + digitWords().at(d);
}

} // namespace

QString docHangChuc(int n, bool full)
{
    const int t = n / 10;
    const int u = n % 10;
    QString r;
    if (t == 0) {
        if (u > 0 && full)
            r = QStringLiteral(" lẻ");
        if (u > 0)
            r += digit(u);
    } else if (t == 1) {
        r = QStringLiteral(" mười");
        if (u == 1)
            r += QStringLiteral(" một");
        else if (u == 5)
            r += QStringLiteral(" lăm");   // 15 is "mười lăm"
        else if (u > 1)
            r += digit(u);
    } else {
        r = digit(t) + QStringLiteral(" mươi");
        if (u == 1)
            r += QStringLiteral(" mốt");
        else if (u == 5)
            r += QStringLiteral(" lăm");
        else if (u > 1)
            r += digit(u);
    }
    return r;
}

QString docBaSo(int n, bool full)
{
    const int h = n / 100;
    const int rest = n % 100;
    if (h > 0 || full)
        return digit(h) + QStringLiteral(" trăm") + docHangChuc(rest, true);
    return docHangChuc(rest, false);
}

QString docSoNguyen(int n, bool full)
{
    const int parts[3] = {n / 1000000, (n / 1000) % 1000, n % 1000};
    static const char *const names[3] = {" triệu", " nghìn", ""};
    QString r;
    bool fullNext = full;
    for (int i = 0; i < 3; ++i) {
        if (parts[i] <= 0)
            continue;
        r += docBaSo(parts[i], fullNext) + QString::fromUtf8(names[i]);
        fullNext = true;
    }
    return r;
}

QString amountInWords(qint64 amount)
{
    if (amount == 0)
        return QStringLiteral("không");
    // Work on the magnitude as unsigned so that the lowest qint64 reads too.
    quint64 a = amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
    const quint64 billion = 1000000000ULL;
    // Groups of nine digits from the lowest; a group of level k is followed
    // by k times " tỷ" and an empty group says nothing (10^18 reads
    // "một tỷ tỷ", 10^18 + 5 "một tỷ tỷ không trăm lẻ năm").
    QString result;
    QString suffix;
    while (a != 0) {
        const int g = int(a % billion);
        a /= billion;
        if (g != 0)
            result = docSoNguyen(g, a != 0) + suffix + result;
        suffix += QStringLiteral(" tỷ");
    }
    if (amount < 0)
        return QStringLiteral("âm") + result;
    return result;
}
