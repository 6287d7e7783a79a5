/*
 * Checks the shape of XML as it streams in and passes only checked bytes on to the XML reader.
 * XmlPartDevice pulls bytes from queued pieces or a source callback into a pending buffer and
 * feeds them to XmlShapeCheck. It then moves the prefix the check has passed into a ready buffer,
 * which readData copies from. Across feeds the check keeps the lengths of the tags still open. It
 * refuses a part nested deeper than its depth bound, or one whose tag, text run, comment or open
 * tags together run longer than its piece bound.
 */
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
    // Searches with memchr for the closing text's last byte and then compares the bytes before it.
    // For close "-->" and from at "<!-- a -->", the search starts two bytes in, so no match can
    // begin before from.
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

// Looks for the end of a comment, CDATA section or processing instruction only within m_maxPiece
// bytes. Returning p means the piece is not closed yet; feed then stops there and keeps the piece
// pending.
const char *XmlShapeCheck::pieceEnd(const char *p, const char *end, const char *close, int n, bool more)
{
    const char *until = end - p > m_maxPiece ? p + m_maxPiece : end;
    if (const char *found = xmlCheckFind(p, until, close, n))
        return found;
    if (until < end) {
        fail(PieceTooLong);
        return nullptr;
    }
    return more ? p : end; // not closed: more bytes decide, or the reader reports it
}

bool XmlShapeCheck::feed(const char *begin, const char *end, bool more, qint64 *used)
{
    if (used)
        *used = 0;
    // Once a problem has been recorded, every later feed refuses at once, so a refusal cannot be
    // lost.
    if (m_problem != None)
        return false;
    const char *p = begin;
    while (p < end) {
        if (*p != '<') {
            const char *lt = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
            const char *q = lt ? lt : end;
            if (q - p > m_maxPiece)
                return fail(PieceTooLong);
            // Text with no '<' after it is held back while more bytes may come, so a text run is
            // measured whole against m_maxPiece.
            if (!lt && more)
                break; // the text may go on
            p = q;
            continue;
        }
        const char *q;
        if (xmlCheckStartsWith(p, end, "<!--")) {
            q = pieceEnd(p, end, "-->", 3, more);
        } else if (xmlCheckStartsWith(p, end, "<![CDATA[")) {
            q = pieceEnd(p, end, "]]>", 3, more);
        } else if (xmlCheckStartsWith(p, end, "<?")) {
            q = pieceEnd(p, end, "?>", 2, more);
        } else {
            // A tag or a declaration: up to the '>' outside quoted values
            // (and, in a declaration, outside brackets). The beginning of a
            // comment or CDATA section cut short counts as a declaration
            // that is not closed.
            const bool declaration = xmlCheckStartsWith(p, end, "<!");
            const bool closing = xmlCheckStartsWith(p, end, "</");
            const char *until = end - p > m_maxPiece ? p + m_maxPiece : end;
            char quote = 0;
            int brackets = 0;
            // Brackets count a declaration's internal subset, so a '>' inside it does not end the
            // declaration.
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
            if (q >= end) {
                if (!more)
                    p = end; // not closed: the reader reports it
                break;       // else the tag may go on
            }
            ++q;
            const qint64 length = q - p;
            // A closing tag drops the last open tag's length; a stray one with nothing open
            // changes nothing.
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
                // m_openBytes bounds the open tags taken together, not just one tag.
                if (m_openBytes > m_maxPiece)
                    return fail(PieceTooLong);
            }
        }
        if (!q)
            return false;
        if (q == p)
            break; // a piece not closed yet
        p = q;
    }
    if (used)
        *used = more ? p - begin : end - begin;
    return true;
}

QString XmlShapeCheck::refusal(const QString &part) const
{
    // Builds the message for the recorded problem; with no problem it is empty.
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

XmlPartDevice::XmlPartDevice(int maxDepth, qint64 maxPiece, const Source &more)
    : m_check(maxDepth, maxPiece), m_more(more)
{
}

qint64 XmlPartDevice::bytesAvailable() const
{
    // Unread bytes of the checked prefix plus whatever QIODevice's own buffer holds.
    return m_ready.size() - m_readyAt + QIODevice::bytesAvailable();
}

bool XmlPartDevice::fill()
{
    // Bytes asked of the part at a time (more while a long piece is open).
    const qint64 step = qint64(256) << 10;
    while (!m_end) {
        bool more = true;
        if (!m_pieces.isEmpty()) {
            m_pending += m_pieces.takeFirst();
            more = !m_pieces.isEmpty() || m_more;
        } else if (m_more) {
            const int at = m_pending.size();
            // While a long piece stays pending, each request is at least as large as what is
            // pending. For example, 300 KiB pending asks for 300 KiB more rather than 256 KiB, so
            // the buffer doubles instead of growing one step at a time.
            const qint64 want = qMax(step, qint64(at));
            m_pending.resize(at + int(want));
            const qint64 n = m_more(m_pending.data() + at, want);
            // Trims the buffer back to the bytes actually read; a negative count adds none.
            m_pending.resize(at + int(qMax<qint64>(n, 0)));
            if (n < 0) {
                m_sourceFailed = true;
                m_end = true;
                return false;
            }
            // A count of zero means the source is done, so it is cleared and the next pass feeds
            // with more false.
            if (n == 0)
                m_more = Source();
            more = n > 0;
        } else {
            more = false;
        }
        qint64 used = 0;
        if (!m_check.feed(m_pending.constData(), m_pending.constData() + m_pending.size(), more, &used)) {
            m_end = true;
            return false;
        }
        // The check's passed prefix becomes readable, and the unchecked tail stays pending for the
        // next fill.
        m_ready = m_pending.left(int(used));
        m_pending.remove(0, int(used));
        m_readyAt = 0;
        if (!more)
            m_end = true;
        if (!m_ready.isEmpty())
            return true;
    }
    return false;
}

qint64 XmlPartDevice::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize) {
        // fill is tried only when nothing has been copied yet, so a read returns the bytes already
        // ready instead of waiting on the source.
        if (m_readyAt >= m_ready.size() && (done > 0 || !fill()))
            break;
        const qint64 n = qMin(maxSize - done, m_ready.size() - m_readyAt);
        memcpy(data + done, m_ready.constData() + m_readyAt, size_t(n));
        done += n;
        m_readyAt += n;
    }
    return done;
}

} // namespace QXlsx
