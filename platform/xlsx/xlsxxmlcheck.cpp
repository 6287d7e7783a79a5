#include "xlsxxmlcheck.h"
#include "xlsxlimits.h"

#include <cstring>

namespace QXlsx {

namespace {

bool xmlCheckStartsWith(const char *p, const char *end, const char *text)
{
    const size_t n = strlen(text);
    return size_t(end - p) >= n && memcmp(p, text, n) == 0;
}

// The first `close` (n bytes) in [from, until), or nullptr.
const char *xmlCheckFind(const char *from, const char *until, const char *close, int n)
{
    const char last = close[n - 1];
    const char *q = from + n - 1;
    while (q < until) {
        q = static_cast<const char *>(memchr(q, last, size_t(until - q)));
        if (!q)
            return nullptr;
        if (memcmp(q - (n - 1), close, size_t(n)) == 0)
            return q + 1;
        ++q;
    }
    return nullptr;
}

} // namespace

const char *XmlShapeCheck::pieceEnd(const char *p, const char *end, const char *close, int n)
{
    const char *until = end - p > m_maxPiece ? p + m_maxPiece : end;
    if (const char *found = xmlCheckFind(p, until, close, n))
        return found;
    if (until < end) {
        fail(PieceTooLong);
        return nullptr;
    }
    return end; // not closed: the reader reports it
}

bool XmlShapeCheck::feed(const char *begin, const char *end)
{
    if (m_problem != None)
        return false;
    const char *p = begin;
    while (p < end) {
        if (*p != '<') {
            const char *lt = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
            const char *q = lt ? lt : end;
            if (q - p > m_maxPiece)
                return fail(PieceTooLong);
            p = q;
            continue;
        }
        const char *q;
        if (xmlCheckStartsWith(p, end, "<!--")) {
            q = pieceEnd(p, end, "-->", 3);
        } else if (xmlCheckStartsWith(p, end, "<![CDATA[")) {
            q = pieceEnd(p, end, "]]>", 3);
        } else if (xmlCheckStartsWith(p, end, "<?")) {
            q = pieceEnd(p, end, "?>", 2);
        } else {
            // A tag or a declaration: up to the '>' outside quoted values
            // (and, in a declaration, outside brackets).
            const bool declaration = xmlCheckStartsWith(p, end, "<!");
            const bool closing = xmlCheckStartsWith(p, end, "</");
            const char *until = end - p > m_maxPiece ? p + m_maxPiece : end;
            char quote = 0;
            int brackets = 0;
            q = p + 1;
            while (q < until) {
                const char c = *q;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (declaration && c == '[') {
                    ++brackets;
                } else if (declaration && c == ']') {
                    --brackets;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
                ++q;
            }
            if (q >= until && until < end)
                return fail(PieceTooLong);
            if (q >= end)
                return true; // not closed: the reader reports it
            ++q;
            const qint64 length = q - p;
            if (closing) {
                if (!m_open.isEmpty()) {
                    m_openBytes -= m_open.last();
                    m_open.removeLast();
                }
            } else if (!declaration && q[-2] != '/') {
                if (m_open.size() >= m_maxDepth)
                    return fail(TooDeep);
                m_open.append(length);
                m_openBytes += length;
                if (m_openBytes > m_maxPiece)
                    return fail(PieceTooLong);
            }
        }
        if (!q)
            return false;
        p = q;
    }
    return true;
}

QString XmlShapeCheck::refusal(const QString &part) const
{
    switch (m_problem) {
    case TooDeep:
        return QStringLiteral("phần %1 lồng sâu hơn %2 cấp, quá giới hạn %2 cấp").arg(part, Limits::number(m_maxDepth));
    case PieceTooLong:
        return QStringLiteral("phần %1 có một thẻ hoặc một đoạn chữ dài hơn %2, quá giới hạn %2")
            .arg(part, Limits::mebibytes(m_maxPiece));
    case None:
        break;
    }
    return QString();
}

qint64 PiecesDevice::bytesAvailable() const
{
    qint64 n = 0;
    for (int i = m_piece; i < m_pieces.size(); ++i)
        n += m_pieces.at(i).size;
    return n - m_at + QIODevice::bytesAvailable();
}

qint64 PiecesDevice::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize && m_piece < m_pieces.size()) {
        const Piece &piece = m_pieces.at(m_piece);
        const qint64 n = qMin(maxSize - done, piece.size - m_at);
        memcpy(data + done, piece.data + m_at, size_t(n));
        done += n;
        m_at += n;
        if (m_at >= piece.size) {
            ++m_piece;
            m_at = 0;
        }
    }
    return done;
}

} // namespace QXlsx
